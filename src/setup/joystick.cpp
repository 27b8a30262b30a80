// The joystick on the game port.
#include "setup/joystick.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/gameport.h"

JoystickCalibration joystickCalibration;

namespace {

constexpr std::uint16_t GameAdapterBit = 1u << 12;

bool isTextMode(int mode) {
    return (mode >= 0 && mode <= 3) || mode == 7;
}
bool isGraphicsMode(int mode) {
    return mode >= 4 && mode <= 6;
}

// Any stick number other than 2 selects stick 1.
std::uint8_t axisBits(int stick) {
    return stick == 2 ? gameport::Stick2X | gameport::Stick2Y
                      : gameport::Stick1X | gameport::Stick1Y;
}

// A write to the game port starts the timers of all the axes, whatever value is written. Each axis
// bit then reads 1 until its timer runs out, which takes longer the higher the resistance at the
// stick's position.
void startTimers() {
    gameport::writePort(gameport::readPort());
}

// A calibration is the top-left corner, then the bottom-right one: refused at
// either, it leaves the whole record as it was before it began.
enum class CalibrationStep { None, OriginTaken, OriginRefused };
// OriginTaken means that recordBefore holds a record to go back to. joystickSetRange puts the step
// back to None on every path, so a refused corner has no effect on a later calibration.
CalibrationStep calibrationStep = CalibrationStep::None;
JoystickCalibration recordBefore;  // while the top-left corner is taken

// Where an axis that does not answer stands: the middle of its range.
int centreOf(int range, int offset) {
    // A range of 80 with offset 1 gives 40, and 319 with offset 0 gives 159; joystickCompass finds
    // both in its middle band.
    return (range + offset) / 2;
}

}  // namespace

bool joystickPresent() {
    return (bios::equipmentWord() & GameAdapterBit) != 0;
}

int joystickDetect() {
    int result = 0;
    startTimers();
    crt::delay(50);
    // Both bits of the stick must have fallen within the 50 ms; an axis with nothing connected
    // stays at 1.
    if ((gameport::readPort() & axisBits(1)) == 0) result = 1;
    startTimers();
    crt::delay(50);
    if ((gameport::readPort() & axisBits(2)) == 0) result = result == 1 ? 3 : 2;
    return result;
}

bool joystickButton(int button) {
    crt::delay(50);
    // A held button reads as 0.
    return (gameport::readPort() & (gameport::Button0 << button)) == 0;
}

// The count is in loop passes, not in time, so changing the loop body changes the count for a
// given stick position and with it the meaning of MaxAxisCount. The loop ends early only when both
// axes have fallen: if X falls after 300 passes and Y never does, it runs to the limit, axis 1
// still gives 300 and axis 2 gives NoAxisAnswer.
int joystickAxis(int axis, int stick) {
    const std::uint8_t bits = axisBits(stick);
    const std::uint8_t xBit = bits & (gameport::Stick1X | gameport::Stick2X);
    const std::uint8_t yBit = bits & (gameport::Stick1Y | gameport::Stick2Y);
    int countX = 0;
    int countY = 0;
    startTimers();
    for (int pass = 0; pass < MaxAxisCount; ++pass) {
        if (gameport::readPort() & xBit) ++countX;
        if (gameport::readPort() & yBit) ++countY;
        if ((gameport::readPort() & bits) == 0) break;
    }
    const int count = axis == 1 ? countX : countY;
    return count >= MaxAxisCount ? NoAxisAnswer : count;
}

bool joystickSetOrigin(int stick) {
    // A top-left corner still waiting for its second corner is undone first; otherwise
    // recordBefore would save that half-made calibration as the record to restore.
    if (calibrationStep == CalibrationStep::OriginTaken) joystickCalibration = recordBefore;
    const int x = joystickAxis(1, stick);
    const int y = joystickAxis(2, stick);
    if (x == NoAxisAnswer || y == NoAxisAnswer) {
        calibrationStep = CalibrationStep::OriginRefused;
        return false;
    }
    recordBefore = joystickCalibration;
    calibrationStep = CalibrationStep::OriginTaken;
    joystickCalibration.originX = static_cast<std::uint16_t>(x);
    joystickCalibration.originY = static_cast<std::uint16_t>(y);
    return true;
}

bool joystickSetRange(int stick) {
    const CalibrationStep step = calibrationStep;
    calibrationStep = CalibrationStep::None;  // the calibration ends here, taken or not
    if (step == CalibrationStep::OriginRefused) return false;
    const int mode = bios::videoMode();
    const int columns = bios::videoColumns();
    const int x = joystickAxis(1, stick);
    const int y = joystickAxis(2, stick);
    if (x != NoAxisAnswer && y != NoAxisAnswer &&
        joystickCalibrateRange(joystickCalibration, mode, columns, x, y)) {
        return true;
    }
    // joystickCalibrateRange changes nothing when it refuses, but the new origin is already in the
    // record and has to be taken back.
    if (step == CalibrationStep::OriginTaken) joystickCalibration = recordBefore;
    return false;
}

bool joystickCalibrateRange(JoystickCalibration& cal, int mode, int columns, int countX,
                            int countY) {
    // Equal counts at both corners would divide by zero: no calibration.
    if (countX == cal.originX || countY == cal.originY) return false;
    cal.offset = 0;
    cal.videoMode = static_cast<std::uint8_t>(mode);
    if (isTextMode(mode)) {
        cal.rangeX = static_cast<std::int16_t>(columns);
        cal.rangeY = 25;
        cal.offset = 1;
    } else if (mode == 4 || mode == 5) {
        cal.rangeX = 319;
        cal.rangeY = 199;
    } else if (mode == 6) {
        cal.rangeX = 639;
        cal.rangeY = 199;
    }  // any other mode keeps the ranges it had
    // With 80 columns, an origin count of 10 and a corner count of 330, the scale is 80 / 320 =
    // 0.25 columns per count.
    cal.scaleX = static_cast<double>(cal.rangeX) / (countX - cal.originX);
    cal.scaleY = static_cast<double>(cal.rangeY) / (countY - cal.originY);
    return true;
}

int joystickScreenX(const JoystickCalibration& cal, int count) {
    // The cast truncates towards zero.
    int x = static_cast<int>((count - cal.originX) * cal.scaleX) + cal.offset;
    if (isTextMode(cal.videoMode)) {
        if (x < 1) x = 1;
    } else if (x < 0) {
        x = 0;
    }
    // The offset can carry the far corner past the edge: at 0.25 columns per count, 320 counts
    // from the origin give 80 + 1 = 81, cut to 80.
    if (x > cal.rangeX) x = cal.rangeX;
    return x;
}

int joystickScreenY(const JoystickCalibration& cal, int count) {
    int y = static_cast<int>((count - cal.originY) * cal.scaleY) + cal.offset;
    if (isTextMode(cal.videoMode)) {
        if (y > 25) y = 25;
        if (y < 1) y = 1;
    } else {
        // 200, not rangeY (199), in the graphics modes of the table; another
        // mode stops at its own range.
        const int bottom = isGraphicsMode(cal.videoMode) ? 200 : cal.rangeY;
        if (y > bottom) y = bottom;
        if (y < 0) y = 0;
    }
    return y;
}

// Sorts the position into a grid of three by three fields. With 80 columns left is 26 and right is
// 54, and both limits still count as middle. N or S stands in the first cell and E or O in the
// second, which is why a single direction is padded with a blank.
std::string joystickCompass(const JoystickCalibration& cal, int x, int y) {
    const int left = cal.rangeX / 3;
    const int right = cal.rangeX - left;
    // A third and two thirds of the rows: 8 and 16 in text, 66 and 132 in
    // the graphics modes.
    const int top = cal.rangeY / 3;
    const int bottom = 2 * top;
    const bool middleX = left <= x && x <= right;
    const bool middleY = top <= y && y <= bottom;
    if (middleX && y < top) return "N ";
    if (middleX && y > bottom) return "S ";
    if (x < left && middleY) return " O";
    if (x > right && middleY) return " E";
    if (x > right && y < top) return "NE";
    if (x < left && y < top) return "NO";
    if (x > right && y > bottom) return "SE";
    if (x < left && y > bottom) return "SO";
    return "  ";
}

int joystickX(int stick) {
    const int count = joystickAxis(1, stick);
    // The -1 has to be caught before scaling, or a dead axis would pass for a real count on the
    // far side of the origin.
    if (count == NoAxisAnswer)
        return centreOf(joystickCalibration.rangeX, joystickCalibration.offset);
    return joystickScreenX(joystickCalibration, count);
}

int joystickY(int stick) {
    const int count = joystickAxis(2, stick);
    if (count == NoAxisAnswer)
        return centreOf(joystickCalibration.rangeY, joystickCalibration.offset);
    return joystickScreenY(joystickCalibration, count);
}

std::string joystickPoll(int stick) {
    const int x = joystickX(stick);
    const int y = joystickY(stick);
    return joystickCompass(joystickCalibration, x, y);
}
