#include "tools/zamo_list/zmo_file.h"

#include <filesystem>
#include <vector>

#include "list/question_list.h"
#include "platform/dos.h"
#include "platform/dos_search.h"

namespace zamolist {
namespace {

namespace fs = std::filesystem;

// The names in path's directory that are path's name in another case.
std::vector<fs::path> otherCases(const fs::path& path) {
    // A directory error goes to ec and ends the loop, so the result then holds only the names
    // found so far.
    std::vector<fs::path> found;
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string upper = dos::upperName(path.filename().string());
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != path.filename().string() && dos::upperName(name) == upper) {
            found.push_back(it->path());
        }
    }
    return found;
}

// Whether a name ends in .ZMO, in either case: a question file's, whatever
// its length.
bool hasQuestionExtension(const fs::path& path) {
    return dos::upperName(path.extension().string()) == ".ZMO";
}

// The name the program lists a host file by in its own directory (its 8.3
// name, or its alias), or "" when it lists none.
std::string dosNameOf(const fs::path& file) {
    constexpr char Drive = 'A';
    dos::mapDrive(Drive, file.parent_path().string());
    std::string found;
    dos::SearchRec rec;
    for (dos::findFirst(std::string(1, Drive) + ":\\*.*", 0x27, rec);
         dos::dosError() == 0 && found.empty(); dos::findNext(rec)) {
        if (dos::hostPath(std::string(1, Drive) + ":\\" + rec.name) == file.string()) {
            found = rec.name;
        }
    }
    dos::unmapDrive(Drive);
    return found;
}

// The list written through a symbolic link, as the program's F2 writes
// through one: the file the link leads to is replaced by the new list
// (written beside it, renamed over it once complete), and the link stays.
// Only a question file is written so: a link to another kind of file, to a
// folder or to nothing is refused, and what it leads to is left as it is.
bool saveThroughLink(const fs::path& link, const QuestionList& list, std::string& target,
                     std::string& reason) {
    const std::string shown = link.filename().string();
    std::error_code ec;
    const fs::path real = fs::canonical(link, ec);
    if (ec) {
        reason = shown +
                 " è un collegamento simbolico che non porta a nessun file: va tolto, o "
                 "scelto un altro nome";
        return false;
    }
    const fs::file_status status = fs::status(real, ec);
    if (ec || !fs::is_regular_file(status) || !hasQuestionExtension(real)) {
        const std::string what = fs::is_directory(status)       ? "alla cartella "
                                 : !fs::is_regular_file(status) ? "a "
                                                                : "al file ";
        reason = shown + " è un collegamento simbolico " + what + real.string() +
                 ", non a un file di domande .ZMO: quello non viene toccato (si scelga un altro "
                 "nome)";
        return false;
    }
    const std::string dosName = dosNameOf(real);
    std::string saved;
    if (dosName.empty()) {
        reason = "il file " + real.string() + ", a cui porta " + shown + ", non si raggiunge";
        return false;
    }
    if (!saveHostQuestionFile((real.parent_path() / dosName).string(), list, saved, reason)) {
        return false;
    }
    target = real.string();
    return true;
}

}  // namespace

bool loadQuestionFile(const std::string& path, QuestionList& list, ZmoFacts& facts,
                      std::string& reason) {
    return loadHostQuestionFile(path, list, facts, reason);
}

bool isListableName(const std::string& path) {
    const std::string name = dos::upperName(fs::path(path).filename().string());
    // The length test asks for at least one character before the extension.
    return dos::isShortName(name) && name.size() > 4 && name.substr(name.size() - 4) == ".ZMO";
}

bool saveQuestionFile(const std::string& path, const QuestionList& list, std::string& written,
                      std::string& reason, std::string* linkTarget) {
    const fs::path typed(path);
    std::error_code ec;
    const std::vector<fs::path> others = otherCases(typed);
    // The name itself, a link that leads nowhere included.
    const bool typedExists = fs::exists(fs::symlink_status(typed, ec));
    if ((typedExists && !others.empty()) || others.size() > 1) {
        // Names the program does not tell apart: which one it shows under
        // this name is not the user's choice, so none is replaced.
        const fs::path& second = typedExists ? others.front() : others[1];
        reason = "nella cartella ci sono sia " +
                 (typedExists ? typed : others.front()).filename().string() + " sia " +
                 second.filename().string() + ", che ZAMO non distingue: uno dei due va rinominato";
        return false;
    }
    // A link is written through, never replaced by the list nor renamed.
    const fs::path existing = typedExists ? typed : others.empty() ? fs::path() : others.front();
    if (!existing.empty() && fs::is_symlink(fs::symlink_status(existing, ec))) {
        std::string target;
        if (!saveThroughLink(existing, list, target, reason)) return false;
        written = existing.string();
        if (linkTarget) *linkTarget = target;
        return true;
    }
    std::string saved;
    if (!saveHostQuestionFile(path, list, saved, reason)) return false;
    written = path;
    if (fs::path(saved).filename() != typed.filename()) {
        fs::rename(saved, typed, ec);
        if (ec) {
            written = saved;
            reason = "scritto come " + fs::path(saved).filename().string() +
                     ", ma non si può rinominare in " + typed.filename().string();
            return false;
        }
    }
    return true;
}

}  // namespace zamolist
