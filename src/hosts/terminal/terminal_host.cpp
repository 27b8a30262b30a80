#include "hosts/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "hosts/common/blink_clock.h"
#include "hosts/common/screen_text.h"
#include "hosts/terminal/tty.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graph/graph_view.h"
#include "platform/host_input.h"

namespace term {
namespace {

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool fits(tty::Size size) {
    // A terminal that does not tell its size is taken to be large enough.
    return size.columns == 0 || size.rows == 0 ||
           (size.columns >= crt::Columns && size.rows >= crt::Rows);
}

}  // namespace

TerminalHost::TerminalHost(const TerminalOptions& options)
    : options_(options),
      renderer_(options.colours, options.cursorStyle),
      startNs_(steadyNs()),
      speaker_(options.setSpeakerHz, options.startSpeaker) {}

TerminalHost::~TerminalHost() {
    close(false);
}

std::int64_t TerminalHost::nowMs() const {
    return (steadyNs() - startNs_) / 1'000'000;
}

bool TerminalHost::open(std::string& error) {
    if (open_) return true;
    if (!tty::begin(options_.cursorStyle, error)) return false;
    open_ = true;
    hostinput::setMouseInstalled(true);  // the terminal's mouse, when it has one
    probeImages();
    renderer_.invalidate();
    needFrame_ = true;
    if (!fits(tty::size())) waitForRoom();
    openedGeneration_ = crt::generation();
    present(nowMs());
    return true;
}

void TerminalHost::close(bool keepText) {
    if (!open_) return;
    // The PC's screen stays as the program left it when it ends: its rows up
    // to the last one written stay in sight below the shell's.
    std::vector<std::string> rows;
    for (int y = 1; y <= crt::Rows; ++y) rows.push_back(hosts::shownRow(y, true));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();

    if (tty::active()) {
        present(nowMs());
        if (keepText && options_.cursorStyle == CursorStyle::LinuxConsole) {
            // The Linux console has no second screen: what was drawn stays, and
            // the shell goes on below it.
            const int below = static_cast<int>(rows.size()) + 1;
            send(below <= crt::Rows ? "\x1b[0m\x1b[" + std::to_string(below) + "H"
                                    : std::string("\x1b[0m\x1b[25H\r\n"));
            keepText = false;
        }
    }
    speaker_.stop();
    tty::end();
    open_ = false;
    if (!keepText) return;
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    if (!text.empty()) tty::write(text);
}

// Asks the terminal what it shows besides text and waits for its answers
// (keys typed meanwhile are kept). Images are there only when it says so.
void TerminalHost::probeImages() {
    const GraphicsRequest request = options_.graphics;
    if (request == GraphicsRequest::None) return;
    if (request == GraphicsRequest::Detect && options_.cursorStyle == CursorStyle::LinuxConsole) {
        return;
    }
    try {
        send(probeQuery(request == GraphicsRequest::Detect && options_.askKitty));
        const std::int64_t deadline = nowMs() + ProbeTimeoutMs;
        for (std::int64_t now = nowMs(); !answers_.complete && now < deadline; now = nowMs()) {
            readInput(static_cast<int>(deadline - now));
        }
    } catch (const platform::StopProgram&) {
        return;  // the terminal is gone; the program's first read will end it
    }
    const tty::Size size = tty::size();
    const ImageSupport support = chooseImageSupport(request, answers_, size.columns, size.rows,
                                                    {size.pixelWidth, size.pixelHeight});
    if (support.protocol == ImageProtocol::None) return;
    images_.emplace(support);
    images_->setTerminalRows(size.rows);
    tty::setImageReset(ImageRenderer::resetBytes(support));
}

void TerminalHost::takeReply(const TerminalReply& reply) {
    answers_.take(reply);
    if (images_ && (reply.kind == TerminalReply::Kind::CellPixels ||
                    reply.kind == TerminalReply::Kind::TextAreaPixels)) {
        updateCell();
    }
}

// The cell size after a resize (a font change resizes too).
void TerminalHost::updateCell() {
    const tty::Size size = tty::size();
    const PixelSize cell =
        cellSizeOf(answers_, size.columns, size.rows, {size.pixelWidth, size.pixelHeight});
    if (!cell.known() || cell == images_->support().cell) return;
    images_->setCell(cell);
    needFrame_ = true;
}

// The terminal blinks its own cursor: the text's phase alone is ours.
bool TerminalHost::blinkOn(std::int64_t now) const {
    return hosts::blinkPhasesAt(now).textOn;
}

bool TerminalHost::frameDue(std::int64_t now) const {
    return needFrame_ || crt::generation() != presentedGeneration_ ||
           (hasBlink_ && blinkOn(now) != presentedBlink_);
}

void TerminalHost::send(const std::string& bytes) {
    if (bytes.empty()) return;
    bytesWritten_ += bytes.size();
    tty::write(bytes);
}

void TerminalHost::present(std::int64_t now) {
    if (images_ && bios::graphicsMode()) {
        presentGraphics();
        hasBlink_ = false;
        presentedGeneration_ = crt::generation();
        needFrame_ = false;
        lastFrameMs_ = now;
        startSpeakerOnce();
        return;
    }
    if (inGraphics_) leaveGraphics();
    Frame frame;
    frame.cells = crt::screen();
    frame.cursorX = crt::screenCursorX();
    frame.cursorY = crt::screenCursorY();
    frame.cursor = cursorShapeOf(bios::cursorType());
    frame.blinkOn = blinkOn(now);
    send(renderer_.render(frame));
    hasBlink_ = hosts::hasBlinkingCells(frame.cells);
    presentedGeneration_ = crt::generation();
    presentedBlink_ = frame.blinkOn;
    needFrame_ = false;
    lastFrameMs_ = now;
    startSpeakerOnce();
}

// After the first frame that shows something the program drew (the frame of
// open() shows the screen as it was).
void TerminalHost::startSpeakerOnce() {
    if (presentedGeneration_ == openedGeneration_ && !inGraphics_) return;
    speaker_.startOnce();
}

void TerminalHost::presentGraphics() {
    std::string bytes;
    if (!inGraphics_) {
        bytes = images_->enter();
        inGraphics_ = true;
    }
    FrameView frame;
    frame.width = graph::view::width();
    frame.height = graph::view::height();
    frame.pixels = graph::view::pixels();
    frame.paletteRgb = graph::view::paletteRgb();
    const std::int64_t startNs = steadyNs();
    const std::string images = images_->render(frame);
    const std::int64_t micros = (steadyNs() - startNs) / 1000;
    if (!images.empty()) {
        ++imageStats_.frames;
        imageStats_.lastBytes = images.size();
        imageStats_.lastTiles = images_->tilesSent();
        imageStats_.lastMicros = micros;
        imageStats_.maxMicros = std::max(imageStats_.maxMicros, micros);
    }
    send(bytes + images);
}

// Every image off the screen; the text screen is drawn anew over it.
void TerminalHost::leaveGraphics() {
    send(images_->leave());
    inGraphics_ = false;
    renderer_.invalidate();
}

namespace {
// SIGINT, SIGTERM or SIGHUP asked to end: the program ends here, at a poll,
// so that the launcher can keep its questions.
void endIfAsked() {
    if (const int sig = tty::endSignal()) throw platform::StopProgram{128 + sig};
}
}  // namespace

void TerminalHost::pump(platform::PumpEvent) {
    if (!open_) return;
    endIfAsked();
    if (tty::wakePending()) serviceWake();
    std::int64_t now = nowMs();
    if (now - lastReadMs_ >= ReadEveryMs) {
        readInput(0);
        now = nowMs();
    }
    expireInput(now);
    syncMouseMode();
    syncSpeaker();
    if (frameDue(now) && now - lastFrameMs_ >= FrameMs) present(now);
}

void TerminalHost::waitForInput(int maxMs) {
    if (!open_) return;
    const std::int64_t deadline = nowMs() + std::max(maxMs, 0);
    for (;;) {
        endIfAsked();
        if (tty::wakePending()) serviceWake();
        syncSpeaker();
        const std::int64_t now = nowMs();
        std::int64_t wakeAt = deadline;
        // The last frame goes out before sleeping (as soon as the frame rate allows).
        if (frameDue(now)) {
            if (now - lastFrameMs_ >= FrameMs) {
                present(now);
            } else {
                wakeAt = std::min(wakeAt, lastFrameMs_ + FrameMs);
            }
        }
        if (hasBlink_) wakeAt = std::min(wakeAt, hosts::nextBlinkChangeMs(now, false));
        if (const auto d = decoder_.deadlineMs()) wakeAt = std::min(wakeAt, *d);
        if (now >= deadline) return;
        const bool input =
            readInput(static_cast<int>(std::clamp<std::int64_t>(wakeAt - now, 0, maxMs)));
        if (expireInput(nowMs()) || input) return;
    }
}

bool TerminalHost::readInput(int timeoutMs) {
    pollfd fds[2] = {{tty::inputFd(), POLLIN, 0}, {tty::wakeFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeoutMs);
    const std::int64_t now = nowMs();
    lastReadMs_ = now;
    if (ready <= 0) return false;
    if (fds[1].revents & POLLIN) serviceWake();
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
    char buffer[4096];
    const ssize_t n = ::read(tty::inputFd(), buffer, sizeof buffer);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        throw platform::StopProgram{1};  // the terminal is gone
    }
    if (n < 0) return false;
    std::vector<InputEvent> events;
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), now, events);
    dispatch(events);
    return !events.empty();
}

bool TerminalHost::expireInput(std::int64_t now) {
    const auto deadline = decoder_.deadlineMs();
    if (!deadline || now < *deadline) return false;
    std::vector<InputEvent> events;
    decoder_.expire(now, events);
    dispatch(events);
    return !events.empty();
}

namespace {
// A key or a character typed, as type-ahead; how many keystrokes it made. A
// key that types a character (Shift and the keypad's 5) types a US
// keyboard's: the terminal sent no text for it.
std::size_t typeAhead(const InputEvent& e) {
    using hostinput::Into;
    if (e.kind == InputEvent::Kind::Text)
        return hostinput::typeCharacter(e.character, Into::TypeAhead);
    return hostinput::typePcKey(e.key, e.modifiers, 0, Into::TypeAhead);
}
}  // namespace

void TerminalHost::dispatch(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Key:
            case InputEvent::Kind::Text:
                if (e.pasted) {
                    paste(e);
                } else {
                    dropPaste();
                    typeAhead(e);
                }
                break;
            case InputEvent::Kind::Mouse:
                if (mouseReporting_) {
                    hostinput::moveMouse(e.dxMickeys, e.dyMickeys);
                    hostinput::reportMouseButtons(e.buttons);
                }
                break;
            case InputEvent::Kind::Reply:
                takeReply(e.reply);
                break;
        }
    }
}

// Keys reach the program as it reads them, held as type-ahead meanwhile, so
// none typed is lost. A paste is held after them, up to MaxPasteKeys keys in
// all; the rest is dropped, and said so once the terminal is left.
void TerminalHost::paste(const InputEvent& e) {
    if (hostinput::typeAheadKeys() >= MaxPasteKeys) {
        ++pasteKeysDropped_;
        return;
    }
    pasteKeysHeld_ += typeAhead(e);
}

// A key typed while a paste is still being fed stops it: what is left of the
// paste (the end of the type-ahead) is dropped.
void TerminalHost::dropPaste() {
    hostinput::dropTypeAhead(pasteKeysHeld_);
    pasteKeysHeld_ = 0;
}

std::uint64_t TerminalHost::pasteKeysDropped() const {
    return pasteKeysDropped_;
}

void TerminalHost::syncMouseMode() {
    const bool want = hostinput::mouseDriverReset();
    if (want == mouseReporting_) return;
    mouseReporting_ = want;
    tty::setMouseReporting(want);
    decoder_.resetMouse();
}

void TerminalHost::syncSpeaker() {
    speaker_.follow(hostinput::speakerHz());
}

void TerminalHost::serviceWake() {
    const tty::Wake wake = tty::takeWake();
    if (wake.resumed) tty::resume();
    if (wake.resized || wake.resumed) {
        renderer_.invalidate();
        needFrame_ = true;
        if (images_) {
            // The screen may have lost the images and their modes; a new
            // size may come with a new font.
            images_->invalidate();
            images_->setTerminalRows(tty::size().rows);
            inGraphics_ = false;
            if (answers_.cell.known() || answers_.textArea.known()) {
                answers_.cell = answers_.textArea = {};
                send("\x1b[16t\x1b[14t");
            } else {
                updateCell();
            }
        }
        if (!fits(tty::size())) waitForRoom();
    }
}

// The terminal is smaller than the PC's screen: say so and wait, the program
// frozen where it is, until the terminal is large enough again. What is typed
// meanwhile is dropped, and the speaker is silent.
void TerminalHost::waitForRoom() {
    speaker_.hush();
    if (inGraphics_) leaveGraphics();
    for (;;) {
        const tty::Size size = tty::size();
        if (fits(size)) break;
        std::string message = "\x1b[0m\x1b[H\x1b[2J\x1b[?25lZAMO: enlarge to 80×25\r\n(now ";
        message += std::to_string(size.columns) + "×" + std::to_string(size.rows) + ")";
        send(message);
        renderer_.invalidate();
        for (;;) {
            pollfd fds[2] = {{tty::inputFd(), POLLIN, 0}, {tty::wakeFd(), POLLIN, 0}};
            if (::poll(fds, 2, -1) <= 0) continue;
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = ::read(tty::inputFd(), buffer, sizeof buffer);
                if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                    throw platform::StopProgram{1};
                }
            }
            if (fds[1].revents & POLLIN) {
                const tty::Wake wake = tty::takeWake();
                endIfAsked();
                if (wake.resumed) tty::resume();
                if (wake.resized || wake.resumed) break;
            }
        }
    }
    renderer_.invalidate();
    needFrame_ = true;
    decoder_ = InputDecoder{};
    speaker_.unhush();
}

}  // namespace term
