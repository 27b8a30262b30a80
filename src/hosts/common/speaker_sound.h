// The PC speaker as a host sounds it through an audio device: the frequency
// the program sets is followed; the device is opened once, when the host says
// (after the program's first frame, so opening it never holds up the first
// screen); a device that does not open leaves the speaker silent for good.
#pragma once

namespace hosts {

class SpeakerSound {
  public:
    using SetHz = void (*)(int hz);  // the device's frequency from now on (0: silent)
    using Start = bool (*)();        // opens the device; true when it opened

    SpeakerSound(SetHz setHz, Start start) : setHz_(setHz), start_(start) {}

    // Follows the speaker's frequency (0: silent).
    void follow(int hz);
    // Opens the device the first time it is called, and sounds the frequency
    // in force; later calls do nothing.
    void startOnce();
    // Silent while the program is held (the terminal too small), then the
    // frequency in force again.
    void hush();
    void unhush();
    // Silent as the host closes; the frequency is forgotten.
    void stop();

  private:
    SetHz setHz_;
    Start start_;
    bool started_ = false;
    int hz_ = 0;
};

}  // namespace hosts
