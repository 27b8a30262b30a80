// The joystick on the game port: the test for a game adapter, which stick
// answers, the timing of an axis, the calibration (top-left, then
// bottom-right), the position in screen units and its compass direction.
// The menus need only joystickPoll and joystickButton (setup/devices.h).
#pragma once

#include <cstdint>
#include <string>

#include "setup/devices.h"

// Filled by a calibration, read by every position reading.
struct JoystickCalibration {
    // Counts at the top-left position. Kept whole: a count above 255 (a fast
    // machine, or a stick held elsewhere) is not cut to its low 8 bits.
    std::uint16_t originX = 0;
    std::uint16_t originY = 0;
    std::uint8_t offset = 0;  // 1: text cells counted from 1; 0: pixels from 0
    double scaleX = 0;        // screen units per count
    double scaleY = 0;
    std::int16_t rangeX = 0;  // the largest screen coordinate
    std::int16_t rangeY = 0;
    std::uint8_t videoMode = 0;  // at calibration; chooses the clamps
    bool operator==(const JoystickCalibration&) const = default;
};
extern JoystickCalibration joystickCalibration;

// An axis still timing after this many counts has nothing behind it (a stick
// at full deflection counts about 375): the timing stops there.
inline constexpr int MaxAxisCount = 4000;
// What joystickAxis gives for an axis that did not answer within the bound.
inline constexpr int NoAxisAnswer = -1;

// 0 no stick answers, 1 the first alone, 2 the second alone, 3 both.
int joystickDetect();
// The count of axis 1 (across) or 2 (down) of stick 1 or 2; both axes are
// timed in every call. NoAxisAnswer when the axis did not fall in time.
int joystickAxis(int axis, int stick);
// A calibration, the top-left corner then the bottom-right one. Each false
// when the stick did not answer or, for the range, when an axis counts the
// same at both corners or the top-left corner was refused: the calibration
// is refused, and the whole record is as it was before its top-left corner.
bool joystickSetOrigin(int stick);
bool joystickSetRange(int stick);
// The position in screen units; the middle of the range for an axis that
// does not answer, so an unplugged stick reads as centred.
int joystickX(int stick);
int joystickY(int stick);

// The arithmetic on given counts and positions.
int joystickScreenX(const JoystickCalibration& cal, int count);
int joystickScreenY(const JoystickCalibration& cal, int count);
std::string joystickCompass(const JoystickCalibration& cal, int x, int y);
// Sets the ranges of the video mode (mode, columns as the video service
// reports them) and the scales from the bottom-right counts; false, with cal
// unchanged, when a count equals its origin.
bool joystickCalibrateRange(JoystickCalibration& cal, int mode, int columns, int countX,
                            int countY);
