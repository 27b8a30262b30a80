/*
 * Splits the teacher's text into lines and turns each usable one into a list entry, in a single
 * pass. A line is taken apart from the outside in: the part before "->", then the extra-time mark
 * at the end, and what remains is checked as a pupil's name. A line that fails at one of these
 * steps adds a problem and no entry, and reading goes on with the next, so one call reports the
 * bad lines together. The caller therefore has to look at the problems as well as at the names.
 */
#include "classroom/registro/class_list.h"

#include <map>

#include "classroom/names.h"
#include "classroom/registro/name_match.h"

namespace classroom::registro {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The extra-time mark at the end of the text, taken off it; -1 for a mark
// that is not one of ours ("+30%").
int takeExtraTime(std::string_view& text) {
    const std::size_t plus = text.rfind('+');
    if (plus == std::string_view::npos || text.empty() || text.back() != '%') return 0;
    const std::string_view mark = text.substr(plus);
    // "Anna +50%" gives "Anna" and 50; "Anna+50%" has no blank before the plus, so it returns 0
    // and the whole text stays the name.
    if (plus > 0 && text[plus - 1] != ' ' && text[plus - 1] != '\t') return 0;  // part of a name
    text = trimmed(text.substr(0, plus));
    if (mark == "+50%") return 50;
    if (mark == "+100%") return 100;
    return -1;
}

std::string problemOf(NameProblem problem) {
    switch (problem) {
        case NameProblem::Empty:
            return "manca il nome";
        case NameProblem::TooLong:
            return "il nome è più lungo di " + std::to_string(MaxNameLength) + " caratteri";
        case NameProblem::BadCharacter:
            return "il nome ha un carattere che non si può scrivere";
        case NameProblem::None:
            break;
    }
    return {};
}

}  // namespace

std::vector<ListedName> readClassList(std::string_view text,
                                      std::vector<ClassListProblem>& problems) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<ListedName> names;
    std::map<std::string, int> lineOfKey;  // each name once
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline gives npos: substr took all the rest, and text is emptied
        // here so that the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and # lines are skipped, so the numbers match those of the
        // teacher's editor.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        auto problem = [&](const std::string& message) {
            problems.push_back({lineNumber, message});
        };
        std::string_view newName = line;
        std::optional<std::string> former;
        if (const std::size_t arrow = line.find("->"); arrow != std::string_view::npos) {
            std::string formerName;
            if (const NameProblem p = readPupilName(trimmed(line.substr(0, arrow)), formerName);
                p != NameProblem::None) {
                problem("prima di -> " + problemOf(p));
                continue;
            }
            former = formerName;
            newName = trimmed(line.substr(arrow + 2));
        }
        const int extra = takeExtraTime(newName);
        if (extra < 0) {
            problem("il tempo in più è +50% o +100%");
            continue;
        }
        ListedName entry{lineNumber, {}, extra, former};
        if (const NameProblem p = readPupilName(newName, entry.name); p != NameProblem::None) {
            problem(problemOf(p));
            continue;
        }
        const auto [at, fresh] = lineOfKey.emplace(nameKey(entry.name), lineNumber);
        if (!fresh) {
            problem("il nome è già alla riga " + std::to_string(at->second));
            continue;
        }
        names.push_back(std::move(entry));
    }
    return names;
}

}  // namespace classroom::registro
