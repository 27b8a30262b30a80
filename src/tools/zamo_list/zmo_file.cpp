#include "tools/zamo_list/zmo_file.h"

#include <filesystem>
#include <vector>

#include "list/question_list.h"
#include "platform/dos.h"

namespace zamolist {
namespace {

namespace fs = std::filesystem;

// The names in path's directory that are path's name in another case.
std::vector<fs::path> otherCases(const fs::path& path) {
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

}  // namespace

bool loadQuestionFile(const std::string& path, ZmoFacts& facts, std::string& reason) {
    return loadHostQuestionFile(path, listInMemory, facts, reason);
}

bool isListableName(const std::string& path) {
    const std::string name = dos::upperName(fs::path(path).filename().string());
    return dos::isShortName(name) && name.size() > 4 && name.substr(name.size() - 4) == ".ZMO";
}

bool saveQuestionFile(const std::string& path, std::string& written, std::string& reason) {
    const fs::path typed(path);
    std::error_code ec;
    const std::vector<fs::path> others = otherCases(typed);
    const bool typedExists = fs::exists(typed, ec);
    if ((typedExists && !others.empty()) || others.size() > 1) {
        // Names the program does not tell apart: which one it shows under
        // this name is not the user's choice, so none is replaced.
        const fs::path& second = typedExists ? others.front() : others[1];
        reason = "nella cartella ci sono sia " +
                 (typedExists ? typed : others.front()).filename().string() + " sia " +
                 second.filename().string() + ", che ZAMO non distingue: uno dei due va rinominato";
        return false;
    }
    std::string saved;
    if (!saveHostQuestionFile(path, saved, reason)) return false;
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
