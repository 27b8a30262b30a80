/*
 * Reads a script into numbered lines, parses them into commands by a table of rules, and runs the
 * commands against the program. Each command becomes one step of a queue host, driven by the
 * program's own pumps; the step calls the rule's member function and returns whether the command
 * is done. A failed check is recorded with its line, then stops the program by an exception or,
 * once the program has ended, stops the taking of further steps. Commands point to their lines and
 * steps refer to their commands, so both vectors must stay alive and unchanged until the run is
 * over.
 */
#include "hosts/headless/script_runner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "hosts/common/program_run.h"
#include "hosts/common/screen_text.h"
#include "hosts/headless/queue_host.h"
#include "hosts/headless/screen_grid.h"
#include "hosts/headless/screen_png.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_input.h"

namespace headless {

// What follows the numbers of a command.
enum class Rest { None, Text, Path, KeyNames, OptionalNumber, OnOff };

// Both min and max are allowed values; what names the number in the error message.
struct NumberRule {
    const char* what;
    std::int64_t min, max;
};

// Declared ahead because CommandRule holds a pointer to one of its member functions, while its own
// code reads the rule.
class ScriptRun;

// When a command is carried out is the queue host's moment (queue_host.h):
//   Now          keys are typed ahead at once, as a user types ahead of the screen
//   KeysRead     once the program has read every key; a command that waits
//                then lets the program run and is tested at every poll or wait
//   ScreenSeen   once the program has read every key and polls the keyboard
//                again with nothing waiting, so it sees the screen the keys made
struct CommandRule {
    std::string_view name;
    const char* usage;
    Moment moment;
    std::array<NumberRule, 4> numbers;
    // Only this many entries of numbers are read; the others are filler.
    int numberCount;
    Rest rest;
    // Read only when rest is OptionalNumber.
    NumberRule optionalNumber;
    // Carries the command out; false while it waits for the program.
    bool (ScriptRun::*run)(const Command&);
    // When false, reaching the command after the program's end is a failure of the script.
    bool allowedAfterEnd;
};

namespace {

// Counted in program time, so under the virtual clock it says nothing about how long a person
// waits.
constexpr std::int64_t CommandTimeoutMs = 120000;

// Splits "cmd a b REST": the words before REST, then REST as everything after
// the single blank that follows the last word taken.
struct Words {
    std::string_view line;
    std::size_t pos = 0;
    // In "wait 500" the first call gives "wait" and leaves pos at 5, the second gives "500" and
    // leaves it at 8, the end, and the third returns false. Two blanks in a row give an empty
    // word.
    bool next(std::string_view& word) {
        if (pos >= line.size()) return false;
        const std::size_t blank = line.find(' ', pos);
        word = line.substr(pos,
                           blank == std::string_view::npos ? std::string_view::npos : blank - pos);
        pos = blank == std::string_view::npos ? line.size() : blank + 1;
        return true;
    }
    // Further blanks belong to the rest: "text  a" with two blanks leaves " a".
    std::string_view rest() const {
        return pos >= line.size() ? std::string_view{} : line.substr(pos);
    }
};

// The whole word must be a number that fits: "12x" leaves ptr short of the end, and twenty nines
// overflow. Both give nullopt, as does a leading plus sign, which from_chars does not take.
std::optional<std::int64_t> toNumber(std::string_view word) {
    std::int64_t value = 0;
    const auto* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// "WHAT must be a number from MIN to MAX"
std::string rangeError(const NumberRule& n) {
    return std::string(n.what) + " must be a number from " + std::to_string(n.min) + " to " +
           std::to_string(n.max);
}

// The needle must lie within one row, so text broken over two rows is not found. An empty needle
// is found at once.
bool screenContains(const std::string& needle) {
    for (int y = 1; y <= crt::Rows; ++y) {
        if (crt::rowText(y).find(needle) != std::string::npos) return true;
    }
    return false;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    // An empty file puts the failure bit on whole, not on in, so it still counts as read, with an
    // empty text.
    whole << in.rdbuf();
    text = whole.str();
    return !in.bad();
}

bool writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// A script's run: each command a step of the queue host, taken at its
// command's moment.
class ScriptRun {
  public:
    ScriptRun(const std::vector<Command>& commands, std::string scriptDirectory)
        : scriptDirectory_(std::move(scriptDirectory)) {
        // The steps also hold this, so a ScriptRun must stay where it was built and not be copied
        // or moved.
        for (const Command& c : commands) host_.add(c.rule->moment, [this, &c] { return step(c); });
        // The script's end is enough to finish a run: the program need not end by itself.
        host_.setStopWhenDone(true);
    }

    QueueHost& host() { return host_; }

    // The program has ended by itself: carry out what is left of the script.
    void afterProgramEnd(int exitCode) {
        // Set before the remaining steps are taken, since step, waitForEnd and failRecord all
        // branch on it.
        ended_ = true;
        endCode_ = exitCode;
        // After a failure the rest is left alone, as a second one would overwrite message_.
        if (!failed_) host_.takeRestAfterEnd();  // a step that is not done has failed
    }

    RunResult result() const {
        RunResult r;
        r.exitCode = failed_ ? 1 : 0;
        r.message = message_;
        r.programEnded = ended_;
        r.programExitCode = endCode_;
        return r;
    }

    // --- the commands' actions (see the table below) ---------------------
    bool typeKeys(const Command& c) {
        // keys is a flat list in which 0 marks the next code as an extended key: 0, 72, 13 types
        // extended 72, then plain 13. A 0 in the last place has no code after it and is typed as
        // it is.
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i] == 0 && i + 1 < c.keys.size()) {
                hostinput::typeAheadExtended(c.keys[++i]);
            } else {
                hostinput::typeAhead(c.keys[i]);
            }
        }
        host_.noteKeysTyped();
        return true;
    }
    bool typeText(const Command& c) {
        // No conversion is needed here: the text became CP437 when it was parsed.
        for (const char ch : c.text) hostinput::typeAhead(static_cast<std::uint8_t>(ch));
        host_.noteKeysTyped();
        return true;
    }
    bool wait(const Command& c) {
        // The deadline is set on the first call alone, otherwise each new call would push it back.
        // "wait 500" begun at 2000 is done at 2500, and the host does not ask again before then;
        // "wait 0" is done in this same call.
        if (!waiting_) {
            waiting_ = true;
            until_ = pctime::nowMs() + c.numbers[0];
            host_.wakeAt(until_);
        }
        return pctime::nowMs() >= until_;
    }
    bool waitForText(const Command& c) {
        if (!waiting_) {
            waiting_ = true;
            until_ = pctime::nowMs() + CommandTimeoutMs;
            seenGeneration_ = 0;
        }
        // The rows are searched only when the generation has changed since the last search, so a
        // poll on an unchanged screen costs one comparison.
        if (crt::generation() != seenGeneration_) {
            seenGeneration_ = crt::generation();
            if (screenContains(c.text)) return true;
        }
        // Comes after the search, so a text that appears just as the time runs out still passes.
        if (pctime::nowMs() >= until_) failAndStop(c, "the text did not appear within 120 s");
        return false;
    }
    bool waitForEnd(const Command& c) {
        // "end" takes no other number, so the last one is the code; -1 means that whatever code
        // comes is accepted.
        const int expected = c.hasOptionalNumber ? static_cast<int>(c.numbers.back()) : -1;
        // While the program runs, the step can only wait or time out. The answer comes when
        // afterProgramEnd has the host offer the step again with ended_ set.
        if (ended_) {
            if (expected >= 0 && expected != endCode_) {
                return failRecord(c, "the program ended with code " + std::to_string(endCode_) +
                                         (waiting_ ? ", not " + std::to_string(expected) : ""));
            }
            return true;
        }
        if (!waiting_) {
            waiting_ = true;
            until_ = pctime::nowMs() + CommandTimeoutMs;
        }
        if (pctime::nowMs() >= until_) failAndStop(c, "the program did not end within 120 s");
        return false;
    }
    bool expectText(const Command& c) {
        const auto row = static_cast<int>(c.numbers[0]);
        const auto col = static_cast<std::size_t>(c.numbers[1]);
        // substr stops at the end of the row, so a text that would run past the last column comes
        // back shorter and cannot match.
        const std::string have = crt::rowText(row).substr(col - 1, c.text.size());
        if (have != c.text) {
            return failRecord(c, "expected \"" + cp437::toUtf8(c.text) + "\" at row " +
                                     std::to_string(row) + " column " + std::to_string(col) +
                                     ", the screen shows \"" + cp437::toUtf8(have) + "\"\n" +
                                     hosts::shownScreen());
        }
        return true;
    }
    bool expectColour(const Command& c) {
        const auto row = static_cast<int>(c.numbers[0]);
        const auto col = static_cast<int>(c.numbers[1]);
        const std::uint8_t attr = crt::cellAt(col, row).attr;
        // Blink counts as 128 on top of the ink: attribute 0x9E is ink 14 + 128 = 142 on paper 1.
        // That is why INK goes up to 143 in the table.
        const int ink = (attr & 0x0F) + (attr & 0x80 ? 128 : 0);
        const int paper = (attr >> 4) & 0x07;
        if (ink != c.numbers[2] || paper != c.numbers[3]) {
            return failRecord(c, "expected ink " + std::to_string(c.numbers[2]) + " on paper " +
                                     std::to_string(c.numbers[3]) + " at row " +
                                     std::to_string(row) + " column " + std::to_string(col) +
                                     ", the screen has ink " + std::to_string(ink) + " on paper " +
                                     std::to_string(paper));
        }
        return true;
    }
    bool compareText(const Command& c) { return compareGrid(c, compareTextGrid, textGrid); }
    bool compareColours(const Command& c) { return compareGrid(c, compareColourGrid, colourGrid); }
    bool writeScreen(const Command& c) {
        // The right side runs only when the write fails; failRecord then throws, or returns the
        // false that marks the step as not done.
        return writeWholeFile(c.text, hosts::shownScreen()) ||
               failRecord(c, "cannot write " + c.text);
    }
    bool writePng(const Command& c) {
        return writeScreenPng(c.text) || failRecord(c, "cannot write " + c.text);
    }
    bool writeTones(const Command& c) {
        std::ofstream out(c.text);
        for (const hostinput::Tone& t : hostinput::toneLog()) {
            // A tone with a negative length is measured up to now: begun at 1000 and written at
            // 1250, it is 250 ms long.
            const std::int64_t length = t.lengthMs >= 0 ? t.lengthMs : pctime::nowMs() - t.startMs;
            out << t.startMs << ' ' << t.hz << ' ' << length << '\n';
        }
        return out || failRecord(c, "cannot write " + c.text);
    }
    bool moveMouse(const Command& c) {
        hostinput::moveMouse(static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1]));
        hostinput::setMouseButtons(static_cast<int>(c.numbers[2]));
        return true;
    }
    bool holdStick(const Command& c) {
        // The command connects stick 1 itself, so a script needs no "plug 1" before it.
        hostinput::connectStick(1, true);
        hostinput::setStickPosition(1, static_cast<int>(c.numbers[0]),
                                    static_cast<int>(c.numbers[1]));
        hostinput::setStickButtons(static_cast<int>(c.numbers[2]));
        return true;
    }
    bool plugStick(const Command& c) {
        hostinput::connectStick(static_cast<int>(c.numbers[0]), true);
        return true;
    }
    bool unplugStick(const Command& c) {
        hostinput::connectStick(static_cast<int>(c.numbers[0]), false);
        return true;
    }
    bool setAdapter(const Command& c) {
        // parseArguments has turned "on" into 1 and "off" into 0.
        hostinput::setGameAdapter(c.numbers[0] == 1);
        return true;
    }
    bool checkTime(const Command& c) {
        const std::int64_t now = pctime::nowMs();
        // Both bounds are allowed: "time 100 200" passes at 100 and at 200.
        if (now < c.numbers[0] || now > c.numbers[1])
            return failRecord(c, "the program time is " + std::to_string(now) + " ms");
        return true;
    }
    // For measurements on the real clock: the moment, as the program's clock
    // has it, goes out at once.
    bool printTime(const Command& c) {
        std::printf("%lld %s\n", static_cast<long long>(pctime::nowMs()),
                    cp437::toUtf8(c.text).c_str());
        std::fflush(stdout);
        return true;
    }

  private:
    // One command as a step: it is done, or still waits for the program.
    bool step(const Command& c) {
        // A new command is told by its address. Only waiting_ is cleared: a command that waits
        // sets until_, and seenGeneration_ if it uses it, when it finds waiting_ false.
        if (current_ != &c) {
            current_ = &c;
            waiting_ = false;
        }
        // waiting_ tells a command that was cut off in its wait from one that never began.
        if (ended_ && !c.rule->allowedAfterEnd) {
            return failRecord(
                c, waiting_ ? "the program ended while waiting" : "the program has ended");
        }
        return (this->*(c.rule->run))(c);
    }

    // The whole screen against a grid file (its name relative to the
    // script's folder); on a difference the screen's own grid is written
    // beside the run, as NAME.actual, to look at or to take.
    bool compareGrid(const Command& c, std::string (*compare)(const std::string&),
                     std::string (*grid)()) {
        // For a script in "t", "compare sub/menu.txt" reads "t/sub/menu.txt"; a name that starts
        // with "/" is used as it stands.
        const std::string path = c.text[0] == '/' ? c.text : scriptDirectory_ + "/" + c.text;
        std::string expected;
        if (!readWholeFile(path, expected)) return failRecord(c, "cannot read " + path);
        const std::string differences = compare(expected);
        if (differences.empty()) return true;
        const std::size_t slash = c.text.find_last_of('/');
        // "sub/menu.txt" becomes "menu.txt.actual" in the working directory. Grids of the same
        // name in different folders therefore share one such file, and the later failure
        // overwrites it.
        const std::string actual =
            (slash == std::string::npos ? c.text : c.text.substr(slash + 1)) + ".actual";
        writeWholeFile(actual, grid());
        return failRecord(
            c, "the screen is not " + c.text + " (it is in " + actual + "):\n" + differences);
    }

    // The failure is recorded first, because nothing after the throw runs. QueueHost::take sees
    // the exception, marks the host as stopped and passes it on, so no later pump takes a step.
    [[noreturn]] void failAndStop(const Command& c, const std::string& why) {
        fail(c, why);
        throw platform::StopProgram{1};
    }
    void fail(const Command& c, const std::string& why) {
        failed_ = true;
        message_ = "line " + std::to_string(c.line->number) + ": " + why + "\n  " + c.line->text;
    }
    // A failed check: before the end the program is stopped at once.
    bool failRecord(const Command& c, const std::string& why) {
        // After the end there is no program left to stop. The false returned below instead makes
        // takeRestAfterEnd give up, so later commands are not carried out.
        if (!ended_) failAndStop(c, why);
        fail(c, why);
        return false;
    }

    QueueHost host_;
    std::string scriptDirectory_;
    // Compared by address only; null until the first step is taken.
    const Command* current_ = nullptr;
    bool waiting_ = false;  // the current command has begun its wait
    // A program time in milliseconds, with a meaning only while waiting_ is set.
    std::int64_t until_ = 0;
    std::uint64_t seenGeneration_ = 0;
    bool failed_ = false;
    bool ended_ = false;
    // Means something only once ended_ is set.
    int endCode_ = 0;
    std::string message_;
};

namespace {

// Fills the optionalNumber column of the rows that take none.
constexpr NumberRule NoNumber{"", 0, 0};
constexpr NumberRule Row{"ROW", 1, crt::Rows}, Column{"COL", 1, crt::Columns};
constexpr NumberRule Mickeys{"a motion", INT16_MIN, INT16_MAX};
constexpr NumberRule StickAxis{"a stick position", 0, 255};
constexpr NumberRule Time{"a time", 0, MaxTimeMs};
constexpr NumberRule Stick{"STICK", 1, 2};

// One row a command: adding a command is adding a row.
// clang-format off
const CommandRule Commands[] = {
    {"key", "key NAME...", Moment::Now, {}, 0, Rest::KeyNames, NoNumber, &ScriptRun::typeKeys, false},
    {"text", "text REST", Moment::Now, {}, 0, Rest::Text, NoNumber, &ScriptRun::typeText, false},
    {"wait", "wait MS", Moment::KeysRead, {{{"MS", 0, MaxWaitMs}}}, 1, Rest::None, NoNumber, &ScriptRun::wait, false},
    {"until", "until REST", Moment::KeysRead, {}, 0, Rest::Text, NoNumber, &ScriptRun::waitForText, false},
    {"end", "end [CODE]", Moment::KeysRead, {}, 0, Rest::OptionalNumber, {"CODE", 0, 255}, &ScriptRun::waitForEnd, true},
    {"expect", "expect ROW COL REST", Moment::ScreenSeen, {{Row, Column}}, 2, Rest::Text, NoNumber, &ScriptRun::expectText, true},
    {"colour", "colour ROW COL INK PAPER", Moment::ScreenSeen, {{Row, Column, {"INK", 0, 143}, {"PAPER", 0, 7}}}, 4, Rest::None, NoNumber, &ScriptRun::expectColour, true},
    {"compare", "compare FILE", Moment::ScreenSeen, {}, 0, Rest::Path, NoNumber, &ScriptRun::compareText, true},
    {"compare-colours", "compare-colours FILE", Moment::ScreenSeen, {}, 0, Rest::Path, NoNumber, &ScriptRun::compareColours, true},
    {"screen", "screen FILE", Moment::ScreenSeen, {}, 0, Rest::Path, NoNumber, &ScriptRun::writeScreen, true},
    {"png", "png FILE", Moment::ScreenSeen, {}, 0, Rest::Path, NoNumber, &ScriptRun::writePng, true},
    {"tones", "tones FILE", Moment::ScreenSeen, {}, 0, Rest::Path, NoNumber, &ScriptRun::writeTones, true},
    {"mouse", "mouse DX DY BUTTONS", Moment::ScreenSeen, {{Mickeys, Mickeys, {"BUTTONS", 0, 7}}}, 3, Rest::None, NoNumber, &ScriptRun::moveMouse, false},
    {"joystick", "joystick X Y BUTTONS", Moment::ScreenSeen, {{StickAxis, StickAxis, {"BUTTONS", 0, 15}}}, 3, Rest::None, NoNumber, &ScriptRun::holdStick, false},
    {"plug", "plug STICK", Moment::ScreenSeen, {{Stick}}, 1, Rest::None, NoNumber, &ScriptRun::plugStick, false},
    {"unplug", "unplug STICK", Moment::ScreenSeen, {{Stick}}, 1, Rest::None, NoNumber, &ScriptRun::unplugStick, false},
    {"adapter", "adapter on|off", Moment::ScreenSeen, {}, 0, Rest::OnOff, NoNumber, &ScriptRun::setAdapter, false},
    {"time", "time LOW HIGH", Moment::ScreenSeen, {{Time, Time}}, 2, Rest::None, NoNumber, &ScriptRun::checkTime, true},
    {"print", "print REST", Moment::ScreenSeen, {}, 0, Rest::Text, NoNumber, &ScriptRun::printTime, true},
};
// clang-format on

// The argument parser every row shares: the row says which numbers (with
// their ranges) and what rest it takes. Returns an error, or "" when the line
// is good.
std::string parseArguments(const CommandRule& rule, Words& w, Command& c) {
    const std::string usage = std::string(" (") + rule.usage + ")";
    for (int i = 0; i < rule.numberCount; ++i) {
        const NumberRule& n = rule.numbers[i];
        std::string_view word;
        std::optional<std::int64_t> value;
        if (w.next(word)) value = toNumber(word);
        // A missing word, a word that is no number and a number out of range all get this one
        // message.
        if (!value || *value < n.min || *value > n.max) return rangeError(n) + usage;
        c.numbers.push_back(*value);
    }
    const std::string_view rest = w.rest();
    switch (rule.rest) {
        case Rest::None:
            // next has already taken one blank after the last number, so "plug 1" may end in one
            // blank; a second one is refused here.
            if (!rest.empty()) return "unexpected words after the command" + usage;
            break;
        case Rest::Text:
            // Stored as the screen stores it, a byte a character, so it can be typed and compared
            // directly. An empty rest is accepted.
            c.text = cp437::fromUtf8(rest);
            break;
        case Rest::Path:
            if (rest.empty()) return "a file name is missing" + usage;
            c.text = std::string(rest);
            break;
        case Rest::KeyNames: {
            std::string_view name;
            while (w.next(name)) {
                // Extra blanks between key names do no harm, unlike those between numbers.
                if (name.empty()) continue;
                const std::optional<hostinput::NamedKey> k = hostinput::keyNamed(name);
                if (!k) return "unknown key " + std::string(name);
                // The mark that typeKeys looks for; it must stand right before the code.
                if (k->extended) c.keys.push_back(0);
                c.keys.push_back(k->code);
            }
            break;
        }
        case Rest::OptionalNumber: {
            if (rest.empty()) break;
            // The whole rest has to be the number, so "end 3 4" is refused.
            const std::optional<std::int64_t> value = toNumber(rest);
            const NumberRule& n = rule.optionalNumber;
            if (!value || *value < n.min || *value > n.max) return rangeError(n) + usage;
            c.numbers.push_back(*value);
            c.hasOptionalNumber = true;
            break;
        }
        case Rest::OnOff:
            if (rest != "on" && rest != "off") return "on or off is missing" + usage;
            c.numbers.push_back(rest == "on" ? 1 : 0);
            break;
    }
    return {};
}

}  // namespace

bool readScript(const std::string& path, std::vector<ScriptLine>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Every line is numbered, comments and empty ones too, so a message names the line an
        // editor shows.
        lines.push_back({++number, text});
    }
    return !in.bad();
}

bool parseScript(const std::vector<ScriptLine>& lines, std::vector<Command>& commands,
                 std::string& error) {
    for (const ScriptLine& line : lines) {
        // A line of blanks is not skipped, and neither is an indented one: its first word is
        // empty, which matches no command.
        if (line.text.empty() || line.text[0] == '#') continue;
        Words w{line.text};
        std::string_view name;
        w.next(name);
        const CommandRule* rule = nullptr;
        for (const CommandRule& s : Commands) {
            if (s.name == name) rule = &s;
        }
        std::string why = rule ? std::string() : "unknown command";
        Command c;
        c.rule = rule;
        c.line = &line;
        if (rule) why = parseArguments(*rule, w, c);
        if (!why.empty()) {
            // The commands before the bad line are already in the vector, so on false it holds
            // part of a script and must not be run.
            error = "line " + std::to_string(line.number) + ": bad command: " + why + "\n  " +
                    line.text;
            return false;
        }
        commands.push_back(std::move(c));
    }
    return true;
}

RunResult runScript(const std::vector<Command>& commands, const std::string& scriptDirectory) {
    ScriptRun run(commands, scriptDirectory);
    // Set up before the program starts, so that its first look already finds the mouse and the
    // game adapter. No stick is connected here; "joystick" and "plug" do that.
    hostinput::recordTones(MaxLoggedTones);
    hostinput::setMouseInstalled(true);
    hostinput::setGameAdapter(true);
    const hosts::ProgramEnd end = hosts::runProgram(run.host());
    // Only in this case are leftover steps carried out and the exit code kept; otherwise
    // programEnded stays false in the result.
    if (end.chosen) run.afterProgramEnd(end.exitCode);
    return run.result();
}

}  // namespace headless
