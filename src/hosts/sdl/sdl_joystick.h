// SDL's joysticks as the PC's game port (through host_input.h).
//
//   start()         the joystick subsystem up: the equipment word then reports
//                   a game adapter, whether or not a stick is plugged in
//   handle(event)   every SDL event; sticks plugged in take the first free
//                   port (stick 1, then 2), sticks pulled out leave theirs
//                   empty (its axes then never fall, as on a PC)
//   stop()
//
// Axes 0 and 1 of a stick are its across and down positions (0-255).
// Buttons: stick 1's buttons 0 and 1 are the port's buttons 0 and 1 (its 2 and
// 3, on a four-button stick, the port's 2 and 3); stick 2's buttons 0 and 1
// are the port's 2 and 3.
#pragma once

#include <SDL.h>

#include <array>

namespace sdlhost {

// An SDL axis value (-32768..32767) as a game port position (0..255).
int portPosition(int axisValue);

class JoystickPort {
  public:
    JoystickPort() = default;
    ~JoystickPort();
    JoystickPort(const JoystickPort&) = delete;
    JoystickPort& operator=(const JoystickPort&) = delete;

    bool start();
    void stop();
    // True when the event concerned a joystick (the port was brought up to date).
    bool handle(const SDL_Event& event);
    bool connected(int stick) const;

  private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void refresh();

    bool started_ = false;
    std::array<SDL_Joystick*, 2> sticks_{};
};

}  // namespace sdlhost
