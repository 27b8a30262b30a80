// ZAMO in a terminal: the PC's 80×25 screen drawn at the terminal's top-left,
// its keyboard and mouse read from the terminal's input.
//
//   open(error)       enter the terminal session (see tty.h); waits while the
//                     terminal is smaller than 80×25
//   attach            platform::attachHost(&host)
//   … the program runs; the platform calls pump() and waitForInput() …
//   close(keepText)   show the last frame, leave the terminal as found and,
//                     with keepText, write the final screen's text below the
//                     shell's, as the PC left it on the screen
//
// Frames: at most one every FrameMs, only the changed cells, in one write;
// the last frame is always out before the host sleeps. Blinking cells blink
// at the VGA rate. Graphics mode is shown as images where the terminal shows
// them (terminal_probe.h asks it at open; image_renderer.h draws), and then
// canShowGraphics() is true; elsewhere graphics mode cannot start. Mouse reporting is on once the
// program has reset its mouse driver. Keys are held as type-ahead and reach the program's keyboard
// buffer as it reads; so does a paste (at most MaxPasteKeys keys), but a key typed meanwhile drops
// the rest of the paste.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/speaker_sound.h"
#include "hosts/terminal/image_renderer.h"
#include "hosts/terminal/input_decoder.h"
#include "hosts/terminal/renderer.h"
#include "hosts/terminal/terminal_probe.h"
#include "platform/host.h"

namespace term {

struct TerminalOptions {
    ColourMode colours = ColourMode::Basic16;
    CursorStyle cursorStyle = CursorStyle::Decscusr;
    // Detect asks the terminal (not the Linux console, which shows no images).
    GraphicsRequest graphics = GraphicsRequest::Detect;
    // Whether the probe may ask kitty's question (GNU screen would show it
    // in its status line).
    bool askKitty = true;
    // Where the speaker's frequency goes (0 for silence); none: no sound.
    void (*setSpeakerHz)(int hz) = nullptr;
    // Opens the sound device, once, just after the first frame is out:
    // opening it takes longer than the whole start of the program. False:
    // no sound after all.
    bool (*startSpeaker)() = nullptr;
};

class TerminalHost final : public platform::Host {
  public:
    static constexpr int FrameMs = 16;     // about 60 frames a second
    static constexpr int ReadEveryMs = 2;  // input read by pump() at most this often
    static constexpr std::size_t MaxPasteKeys = 64 * 1024;
    // How long open() waits for the terminal's answers to the probe.
    static constexpr int ProbeTimeoutMs = 500;

    explicit TerminalHost(const TerminalOptions& options);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    bool open(std::string& error);
    void close(bool keepText);

    void pump(platform::PumpEvent event) override;
    void waitForInput(int maxMs) override;
    bool canShowGraphics() const override { return images_.has_value(); }

    // What the probe found (protocol None: no images).
    ImageSupport imageSupport() const { return images_ ? images_->support() : ImageSupport{}; }
    // Graphics frames presented so far, and the last one: its bytes and how
    // long it took to make them (scaling and encoding), in microseconds.
    struct ImageFrameStats {
        std::uint64_t frames = 0;
        std::size_t lastBytes = 0;
        int lastTiles = 0;
        std::int64_t lastMicros = 0;
        std::int64_t maxMicros = 0;
    };
    const ImageFrameStats& imageFrameStats() const { return imageStats_; }

    std::uint64_t bytesWritten() const { return bytesWritten_; }
    // Pasted keys dropped because a paste was longer than MaxPasteKeys.
    std::uint64_t pasteKeysDropped() const;

  private:
    std::int64_t nowMs() const;
    bool blinkOn(std::int64_t nowMs) const;
    bool frameDue(std::int64_t nowMs) const;
    void present(std::int64_t nowMs);
    void presentGraphics();
    void leaveGraphics();
    void probeImages();
    void takeReply(const TerminalReply& reply);
    void updateCell();
    bool readInput(int timeoutMs);
    void dispatch(const std::vector<InputEvent>& events);
    bool expireInput(std::int64_t nowMs);
    void paste(const InputEvent& e);
    void dropPaste();
    void syncMouseMode();
    void syncSpeaker();
    void startSpeakerOnce();
    void serviceWake();
    void waitForRoom();
    void send(const std::string& bytes);

    TerminalOptions options_;
    Renderer renderer_;
    InputDecoder decoder_;
    ProbeAnswers answers_;
    std::optional<ImageRenderer> images_;
    bool inGraphics_ = false;  // the terminal shows graphics mode's images
    ImageFrameStats imageStats_;
    bool open_ = false;
    std::int64_t startNs_ = 0;

    std::uint64_t presentedGeneration_ = 0;
    bool presentedBlink_ = true;
    bool hasBlink_ = false;
    bool needFrame_ = true;
    std::int64_t lastFrameMs_ = -FrameMs;
    std::int64_t lastReadMs_ = 0;

    bool mouseReporting_ = false;

    hosts::SpeakerSound speaker_;
    std::uint64_t openedGeneration_ = 0;  // the screen's generation when open() drew it
    std::uint64_t bytesWritten_ = 0;
    std::uint64_t pasteKeysDropped_ = 0;
    std::size_t pasteKeysHeld_ = 0;  // at most: the paste is the end of the type-ahead
};

}  // namespace term
