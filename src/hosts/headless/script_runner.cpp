#include "hosts/headless/script_runner.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "hosts/headless/screen_png.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "shell/program.h"

namespace headless {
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
    bool nextInt(long& value) {
        std::string_view word;
        if (!next(word) || word.empty()) return false;
        const auto* end = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data(), end, value);
        return ec == std::errc() && ptr == end;
    }
    std::string_view rest() const {
        return pos >= line.size() ? std::string_view{} : line.substr(pos);
    }
};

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

class ScriptHost final : public platform::Host {
  public:
    explicit ScriptHost(const std::vector<ScriptLine>& lines) : lines_(lines) {}

    void pump(platform::PumpEvent event) override {
        if (failed_ || done_) return;
        if (event == platform::PumpEvent::KeyboardPoll && keyboard::empty()) keysPending_ = false;
        advance();
    }
    // Under the real clock (for measurements) an idle program really sleeps.
    void waitForInput(int maxMs) override {
        if (!pctime::isVirtual()) std::this_thread::sleep_for(std::chrono::milliseconds(maxMs));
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

  private:
    enum class Waiting { None, Time, Text, End };

    const ScriptLine& line() const { return lines_[index_]; }

    [[noreturn]] void failAndStop(const std::string& why) {
        fail(why);
        throw platform::StopProgram{1};
    }
    void fail(const std::string& why) {
        failed_ = true;
        message_ = "line " + std::to_string(line().number) + ": " + why + "\n  " + line().text;
    }

    // Carries out script lines for as long as the program need not run.
    void advance() {
        while (!failed_ && !done_) {
            if (waiting_ != Waiting::None && !stillWaiting()) {
                waiting_ = Waiting::None;
                ++index_;
                continue;
            }
            if (waiting_ != Waiting::None) return;
            if (index_ >= lines_.size()) {
                done_ = true;
                if (!ended_) throw platform::StopProgram{0};
                return;
            }
            const std::string_view text = line().text;
            if (text.empty() || text[0] == '#') {
                ++index_;
                continue;
            }
            // Snapshots wait until the program has read every key and polls
            // again with nothing waiting; commands that let it run start as soon
            // as the keys are read, since they are tested at every poll or wait.
            const bool typing = text.starts_with("key ") || text.starts_with("text ");
            const bool running = text.starts_with("until ") || text.starts_with("wait ") ||
                                 text == "end" || text.starts_with("end ");
            if (!ended_ && !typing && (running ? !keyboard::empty() : keysPending_)) return;
            if (running) keysPending_ = false;  // every key has been read
            if (!execute(text)) return;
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

    // Returns false when the command waits for the program.
    bool execute(std::string_view text) {
        Words w{text};
        std::string_view cmd;
        w.next(cmd);
        if (cmd == "key" || cmd == "text") {
            if (ended_) return failRecord("the program has ended");
            if (cmd == "key") {
                std::string_view name;
                while (w.next(name)) {
                    if (name.empty()) continue;
                    if (!keyboard::pushNamed(name))
                        return badLine("unknown key " + std::string(name));
                }
            } else {
                for (const char c : cp437::fromUtf8(w.rest()))
                    keyboard::push(static_cast<std::uint8_t>(c));
            }
            keysPending_ = true;
            ++index_;
            return true;
        }
        if (cmd == "wait" || cmd == "until" || cmd == "end") {
            if (ended_ && cmd != "end") return failRecord("the program has ended");
            if (cmd == "wait") {
                long ms = 0;
                if (!w.nextInt(ms) || ms < 0) return badLine("wait needs a number of ms");
                waiting_ = Waiting::Time;
                until_ = pctime::nowMs() + ms;
            } else if (cmd == "until") {
                waiting_ = Waiting::Text;
                needle_ = cp437::fromUtf8(w.rest());
                until_ = pctime::nowMs() + kCommandTimeoutMs;
                seenGeneration_ = 0;
            } else {
                long code = -1;
                if (!w.rest().empty() && (!w.nextInt(code) || code < 0))
                    return badLine("end takes an exit code");
                expectedEndCode_ = static_cast<int>(code);
                if (ended_) {
                    if (expectedEndCode_ >= 0 && expectedEndCode_ != endCode_) {
                        return failRecord("the program ended with code " +
                                          std::to_string(endCode_));
                    }
                    ++index_;
                    return true;
                }
                waiting_ = Waiting::End;
                until_ = pctime::nowMs() + kCommandTimeoutMs;
            }
            return true;  // the loop looks at the wait at once
        }
        if (cmd == "expect") {
            long row = 0, col = 0;
            if (!w.nextInt(row) || !w.nextInt(col) || row < 1 || row > crt::kRows || col < 1 ||
                col > crt::kColumns) {
                return badLine("expect needs ROW COL TEXT");
            }
            const std::string want = cp437::fromUtf8(w.rest());
            const std::string have =
                crt::rowText(static_cast<int>(row)).substr(col - 1, want.size());
            if (have != want) {
                return failRecord("expected \"" + cp437::toUtf8(want) + "\" at row " +
                                  std::to_string(row) + " column " + std::to_string(col) +
                                  ", the screen shows \"" + cp437::toUtf8(have) + "\"\n" +
                                  screenUtf8());
            }
        } else if (cmd == "screen") {
            std::ofstream out(std::string(w.rest()), std::ios::binary);
            out << screenUtf8();
            if (!out) return failRecord("cannot write " + std::string(w.rest()));
        } else if (cmd == "png") {
            if (!writeScreenPng(std::string(w.rest())))
                return failRecord("cannot write " + std::string(w.rest()));
        } else if (cmd == "tones") {
            std::ofstream out(std::string(w.rest()));
            for (const speaker::Tone& t : speaker::log()) {
                const std::int64_t length =
                    t.lengthMs >= 0 ? t.lengthMs : pctime::nowMs() - t.startMs;
                out << t.startMs << ' ' << t.hz << ' ' << length << '\n';
            }
            if (!out) return failRecord("cannot write " + std::string(w.rest()));
        } else if (cmd == "mouse") {
            long dx = 0, dy = 0, buttons = 0;
            if (!w.nextInt(dx) || !w.nextInt(dy) || !w.nextInt(buttons))
                return badLine("mouse needs DX DY BUTTONS");
            mousedev::move(static_cast<int>(dx), static_cast<int>(dy));
            mousedev::setButtons(static_cast<int>(buttons));
        } else if (cmd == "joystick") {
            long x = 0, y = 0, buttons = 0;
            if (!w.nextInt(x) || !w.nextInt(y) || !w.nextInt(buttons))
                return badLine("joystick needs X Y BUTTONS");
            gameport::state().x = static_cast<int>(x);
            gameport::state().y = static_cast<int>(y);
            gameport::state().buttons = static_cast<int>(buttons);
        } else if (cmd == "time") {
            // time LOW HIGH: the program's clock (ms since the start) lies within LOW..HIGH.
            long low = 0, high = 0;
            if (!w.nextInt(low) || !w.nextInt(high)) return badLine("time needs LOW HIGH");
            const std::int64_t now = pctime::nowMs();
            if (now < low || now > high) {
                return failRecord("the program time is " + std::to_string(now) + " ms");
            }
        } else {
            return badLine("unknown command");
        }
        ++index_;
        return true;
    }

    bool badLine(const std::string& why) { return failRecord("bad command: " + why); }
    bool failRecord(const std::string& why) {
        if (ended_) {
            fail(why);
            return false;
        }
        failAndStop(why);
    }

    const std::vector<ScriptLine>& lines_;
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

RunResult runScript(const std::vector<ScriptLine>& lines) {
    ScriptHost host(lines);
    platform::attachHost(&host);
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
