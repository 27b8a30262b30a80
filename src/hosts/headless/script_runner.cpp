#include "hosts/headless/script_runner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

#include "hosts/headless/screen_png.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "shell/program.h"

namespace headless {

// When a command is carried out:
//   Typing    at once: keys are typed ahead, as a user types ahead of the screen
//   Running   once the program has read every key; then it lets the program
//             run and is tested at every poll or wait
//   Snapshot  once the program has read every key and polls the keyboard
//             again with nothing waiting, so it sees the screen the keys made
enum class Timing { Typing, Running, Snapshot };

// What follows the numbers of a command.
enum class Rest { None, Text, Path, KeyNames, OptionalNumber };

struct NumberRule {
    const char* what;
    std::int64_t min, max;
};

class ScriptHost;

struct CommandRule {
    std::string_view name;
    const char* usage;
    Timing timing;
    std::array<NumberRule, 4> numbers;
    int numberCount;
    Rest rest;
    NumberRule optionalNumber;
    // Carries the command out; false when it waits for the program.
    bool (ScriptHost::*run)(const Command&);
    bool allowedAfterEnd;
};

namespace {

constexpr std::int64_t kCommandTimeoutMs = 120000;

// Splits "cmd a b REST": the words before REST, then REST as everything after
// the single blank that follows the last word taken.
struct Words {
    std::string_view line;
    std::size_t pos = 0;
    bool next(std::string_view& word) {
        if (pos >= line.size()) return false;
        const std::size_t blank = line.find(' ', pos);
        word = line.substr(pos,
                           blank == std::string_view::npos ? std::string_view::npos : blank - pos);
        pos = blank == std::string_view::npos ? line.size() : blank + 1;
        return true;
    }
    std::string_view rest() const {
        return pos >= line.size() ? std::string_view{} : line.substr(pos);
    }
};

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

bool screenContains(const std::string& needle) {
    for (int y = 1; y <= crt::kRows; ++y) {
        if (crt::rowText(y).find(needle) != std::string::npos) return true;
    }
    return false;
}

std::string screenUtf8() {
    std::string out;
    for (int y = 1; y <= crt::kRows; ++y) out += cp437::toUtf8(crt::rowText(y)) + "\n";
    return out;
}

}  // namespace

class ScriptHost final : public platform::Host {
  public:
    explicit ScriptHost(const std::vector<Command>& commands) : commands_(commands) {}

    void pump(platform::PumpEvent event) override {
        if (failed_ || done_) return;
        if (event == platform::PumpEvent::KeyboardPoll && hostinput::keyboardIdle())
            keysPending_ = false;
        advance();
    }
    // Under the real clock (for measurements) an idle program really sleeps,
    // but a wait of the script still ends on time.
    void waitForInput(int maxMs) override {
        if (pctime::isVirtual()) return;
        std::int64_t ms = maxMs;
        if (waiting_ == Waiting::Time)
            ms = std::clamp<std::int64_t>(until_ - pctime::nowMs(), 0, ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    bool canShowGraphics() const override { return true; }  // a VGA: every mode, as PNG

    // The program has ended: carry out what is left of the script.
    void afterProgramEnd(int exitCode) {
        ended_ = true;
        endCode_ = exitCode;
        if (failed_ || done_) return;
        if (waiting_ == Waiting::End) {
            if (expectedEndCode_ >= 0 && expectedEndCode_ != exitCode) {
                fail("the program ended with code " + std::to_string(exitCode) + ", not " +
                     std::to_string(expectedEndCode_));
                return;
            }
            waiting_ = Waiting::None;
            ++index_;
        } else if (waiting_ != Waiting::None) {
            fail("the program ended while waiting");
            return;
        }
        keysPending_ = false;
        advance();
        if (!failed_ && !done_) fail("the program ended before the script did");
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
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i] == 0 && i + 1 < c.keys.size()) {
                hostinput::typeAheadExtended(c.keys[++i]);
            } else {
                hostinput::typeAhead(c.keys[i]);
            }
        }
        keysPending_ = true;
        return done();
    }
    bool typeText(const Command& c) {
        for (const char ch : c.text) hostinput::typeAhead(static_cast<std::uint8_t>(ch));
        keysPending_ = true;
        return done();
    }
    bool wait(const Command& c) {
        waiting_ = Waiting::Time;
        until_ = pctime::nowMs() + c.numbers[0];
        return true;  // the loop looks at the wait at once
    }
    bool waitForText(const Command& c) {
        waiting_ = Waiting::Text;
        needle_ = c.text;
        until_ = pctime::nowMs() + kCommandTimeoutMs;
        seenGeneration_ = 0;
        return true;
    }
    bool waitForEnd(const Command& c) {
        expectedEndCode_ = c.hasOptionalNumber ? static_cast<int>(c.numbers.back()) : -1;
        if (ended_) {
            if (expectedEndCode_ >= 0 && expectedEndCode_ != endCode_)
                return failRecord("the program ended with code " + std::to_string(endCode_));
            return done();
        }
        waiting_ = Waiting::End;
        until_ = pctime::nowMs() + kCommandTimeoutMs;
        return true;
    }
    bool expectText(const Command& c) {
        const auto row = static_cast<int>(c.numbers[0]);
        const auto col = static_cast<std::size_t>(c.numbers[1]);
        const std::string have = crt::rowText(row).substr(col - 1, c.text.size());
        if (have != c.text) {
            return failRecord("expected \"" + cp437::toUtf8(c.text) + "\" at row " +
                              std::to_string(row) + " column " + std::to_string(col) +
                              ", the screen shows \"" + cp437::toUtf8(have) + "\"\n" +
                              screenUtf8());
        }
        return done();
    }
    bool expectColour(const Command& c) {
        const auto row = static_cast<int>(c.numbers[0]);
        const auto col = static_cast<int>(c.numbers[1]);
        const std::uint8_t attr = crt::cellAt(col, row).attr;
        const int ink = (attr & 0x0F) + (attr & 0x80 ? 128 : 0);
        const int paper = (attr >> 4) & 0x07;
        if (ink != c.numbers[2] || paper != c.numbers[3]) {
            return failRecord("expected ink " + std::to_string(c.numbers[2]) + " on paper " +
                              std::to_string(c.numbers[3]) + " at row " + std::to_string(row) +
                              " column " + std::to_string(col) + ", the screen has ink " +
                              std::to_string(ink) + " on paper " + std::to_string(paper));
        }
        return done();
    }
    bool writeScreen(const Command& c) {
        std::ofstream out(c.text, std::ios::binary);
        out << screenUtf8();
        return out ? done() : failRecord("cannot write " + c.text);
    }
    bool writePng(const Command& c) {
        return writeScreenPng(c.text) ? done() : failRecord("cannot write " + c.text);
    }
    bool writeTones(const Command& c) {
        std::ofstream out(c.text);
        for (const hostinput::Tone& t : hostinput::toneLog()) {
            const std::int64_t length = t.lengthMs >= 0 ? t.lengthMs : pctime::nowMs() - t.startMs;
            out << t.startMs << ' ' << t.hz << ' ' << length << '\n';
        }
        return out ? done() : failRecord("cannot write " + c.text);
    }
    bool moveMouse(const Command& c) {
        hostinput::moveMouse(static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1]));
        hostinput::setMouseButtons(static_cast<int>(c.numbers[2]));
        return done();
    }
    bool holdStick(const Command& c) {
        hostinput::connectStick(1, true);
        hostinput::setStickPosition(1, static_cast<int>(c.numbers[0]),
                                    static_cast<int>(c.numbers[1]));
        hostinput::setStickButtons(static_cast<int>(c.numbers[2]));
        return done();
    }
    bool checkTime(const Command& c) {
        const std::int64_t now = pctime::nowMs();
        if (now < c.numbers[0] || now > c.numbers[1])
            return failRecord("the program time is " + std::to_string(now) + " ms");
        return done();
    }
    // For measurements on the real clock: the moment, as the program's clock
    // has it, goes out at once.
    bool printTime(const Command& c) {
        std::printf("%lld %s\n", static_cast<long long>(pctime::nowMs()),
                    cp437::toUtf8(c.text).c_str());
        std::fflush(stdout);
        return done();
    }

  private:
    enum class Waiting { None, Time, Text, End };

    const Command& command() const { return commands_[index_]; }

    bool done() {
        ++index_;
        return true;
    }

    [[noreturn]] void failAndStop(const std::string& why) {
        fail(why);
        throw platform::StopProgram{1};
    }
    void fail(const std::string& why) {
        failed_ = true;
        message_ = "line " + std::to_string(command().line->number) + ": " + why + "\n  " +
                   command().line->text;
    }
    // A failed check: before the end the program is stopped at once.
    bool failRecord(const std::string& why) {
        if (ended_) {
            fail(why);
            return false;
        }
        failAndStop(why);
    }

    // Carries out commands for as long as the program need not run.
    void advance() {
        while (!failed_ && !done_) {
            if (waiting_ != Waiting::None && !stillWaiting()) {
                waiting_ = Waiting::None;
                ++index_;
                continue;
            }
            if (waiting_ != Waiting::None) return;
            if (index_ >= commands_.size()) {
                done_ = true;
                if (!ended_) throw platform::StopProgram{0};
                return;
            }
            const Command& c = command();
            if (ended_ && !c.rule->allowedAfterEnd) {
                fail("the program has ended");
                return;
            }
            if (!ended_) {
                if (c.rule->timing == Timing::Running && !hostinput::keyboardIdle()) return;
                if (c.rule->timing == Timing::Snapshot && keysPending_) return;
            }
            if (c.rule->timing == Timing::Running) keysPending_ = false;  // every key has been read
            if (!(this->*(c.rule->run))(c)) return;
        }
    }

    bool stillWaiting() {
        const std::int64_t now = pctime::nowMs();
        switch (waiting_) {
            case Waiting::Time:
                return now < until_;
            case Waiting::Text:
                if (crt::generation() != seenGeneration_) {
                    seenGeneration_ = crt::generation();
                    if (screenContains(needle_)) return false;
                }
                if (now >= until_) failAndStop("the text did not appear within 120 s");
                return true;
            case Waiting::End:
                if (now >= until_) failAndStop("the program did not end within 120 s");
                return true;
            case Waiting::None:
                return false;
        }
        return false;
    }

    const std::vector<Command>& commands_;
    std::size_t index_ = 0;
    Waiting waiting_ = Waiting::None;
    std::int64_t until_ = 0;
    std::string needle_;
    std::uint64_t seenGeneration_ = 0;
    int expectedEndCode_ = -1;
    bool keysPending_ = false;
    bool failed_ = false;
    bool done_ = false;
    bool ended_ = false;
    int endCode_ = 0;
    std::string message_;
};

namespace {

constexpr NumberRule kNoNumber{"", 0, 0};
constexpr NumberRule kRow{"ROW", 1, crt::kRows}, kColumn{"COL", 1, crt::kColumns};
constexpr NumberRule kMickeys{"a motion", INT16_MIN, INT16_MAX};
constexpr NumberRule kStickAxis{"a stick position", 0, 255};
constexpr NumberRule kTime{"a time", 0, kMaxTimeMs};

// One row a command: adding a command is adding a row.
const std::array<CommandRule, 14> kCommands = {{
    {"key",
     "key NAME...",
     Timing::Typing,
     {},
     0,
     Rest::KeyNames,
     kNoNumber,
     &ScriptHost::typeKeys,
     false},
    {"text",
     "text REST",
     Timing::Typing,
     {},
     0,
     Rest::Text,
     kNoNumber,
     &ScriptHost::typeText,
     false},
    {"wait",
     "wait MS",
     Timing::Running,
     {{{"MS", 0, kMaxWaitMs}}},
     1,
     Rest::None,
     kNoNumber,
     &ScriptHost::wait,
     false},
    {"until",
     "until REST",
     Timing::Running,
     {},
     0,
     Rest::Text,
     kNoNumber,
     &ScriptHost::waitForText,
     false},
    {"end",
     "end [CODE]",
     Timing::Running,
     {},
     0,
     Rest::OptionalNumber,
     {"CODE", 0, 255},
     &ScriptHost::waitForEnd,
     true},
    {"expect",
     "expect ROW COL REST",
     Timing::Snapshot,
     {{kRow, kColumn}},
     2,
     Rest::Text,
     kNoNumber,
     &ScriptHost::expectText,
     true},
    {"colour",
     "colour ROW COL INK PAPER",
     Timing::Snapshot,
     {{kRow, kColumn, {"INK", 0, 143}, {"PAPER", 0, 7}}},
     4,
     Rest::None,
     kNoNumber,
     &ScriptHost::expectColour,
     true},
    {"screen",
     "screen FILE",
     Timing::Snapshot,
     {},
     0,
     Rest::Path,
     kNoNumber,
     &ScriptHost::writeScreen,
     true},
    {"png",
     "png FILE",
     Timing::Snapshot,
     {},
     0,
     Rest::Path,
     kNoNumber,
     &ScriptHost::writePng,
     true},
    {"tones",
     "tones FILE",
     Timing::Snapshot,
     {},
     0,
     Rest::Path,
     kNoNumber,
     &ScriptHost::writeTones,
     true},
    {"mouse",
     "mouse DX DY BUTTONS",
     Timing::Snapshot,
     {{kMickeys, kMickeys, {"BUTTONS", 0, 7}}},
     3,
     Rest::None,
     kNoNumber,
     &ScriptHost::moveMouse,
     false},
    {"joystick",
     "joystick X Y BUTTONS",
     Timing::Snapshot,
     {{kStickAxis, kStickAxis, {"BUTTONS", 0, 15}}},
     3,
     Rest::None,
     kNoNumber,
     &ScriptHost::holdStick,
     false},
    {"time",
     "time LOW HIGH",
     Timing::Snapshot,
     {{kTime, kTime}},
     2,
     Rest::None,
     kNoNumber,
     &ScriptHost::checkTime,
     true},
    {"print",
     "print REST",
     Timing::Snapshot,
     {},
     0,
     Rest::Text,
     kNoNumber,
     &ScriptHost::printTime,
     true},
}};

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
        if (!value || *value < n.min || *value > n.max) return rangeError(n) + usage;
        c.numbers.push_back(*value);
    }
    const std::string_view rest = w.rest();
    switch (rule.rest) {
        case Rest::None:
            if (!rest.empty()) return "unexpected words after the command" + usage;
            break;
        case Rest::Text:
            c.text = cp437::fromUtf8(rest);
            break;
        case Rest::Path:
            if (rest.empty()) return "a file name is missing" + usage;
            c.text = std::string(rest);
            break;
        case Rest::KeyNames: {
            std::string_view name;
            while (w.next(name)) {
                if (name.empty()) continue;
                const std::optional<hostinput::NamedKey> k = hostinput::keyNamed(name);
                if (!k) return "unknown key " + std::string(name);
                if (k->extended) c.keys.push_back(0);
                c.keys.push_back(k->code);
            }
            break;
        }
        case Rest::OptionalNumber: {
            if (rest.empty()) break;
            const std::optional<std::int64_t> value = toNumber(rest);
            const NumberRule& n = rule.optionalNumber;
            if (!value || *value < n.min || *value > n.max) return rangeError(n) + usage;
            c.numbers.push_back(*value);
            c.hasOptionalNumber = true;
            break;
        }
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
        lines.push_back({++number, text});
    }
    return !in.bad();
}

bool parseScript(const std::vector<ScriptLine>& lines, std::vector<Command>& commands,
                 std::string& error) {
    for (const ScriptLine& line : lines) {
        if (line.text.empty() || line.text[0] == '#') continue;
        Words w{line.text};
        std::string_view name;
        w.next(name);
        const CommandRule* rule = nullptr;
        for (const CommandRule& s : kCommands) {
            if (s.name == name) rule = &s;
        }
        std::string why = rule ? std::string() : "unknown command";
        Command c;
        c.rule = rule;
        c.line = &line;
        if (rule) why = parseArguments(*rule, w, c);
        if (!why.empty()) {
            error = "line " + std::to_string(line.number) + ": bad command: " + why + "\n  " +
                    line.text;
            return false;
        }
        commands.push_back(std::move(c));
    }
    return true;
}

RunResult runScript(const std::vector<Command>& commands) {
    ScriptHost host(commands);
    platform::attachHost(&host);
    hostinput::recordTones(kMaxLoggedTones);
    hostinput::setMouseInstalled(true);
    hostinput::setGameAdapter(true);
    int exitCode = 0;
    bool ended = false;
    try {
        exitCode = zamoMain();
        ended = true;
    } catch (const platform::StopProgram&) {
    }
    if (ended) host.afterProgramEnd(exitCode);
    platform::attachHost(nullptr);
    return host.result();
}

}  // namespace headless
