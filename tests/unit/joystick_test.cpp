// The joystick: compass regions, the calibration arithmetic and its clamps,
// and the readings through the game port.
#include "setup/joystick.h"

#include "platform/gameport.h"
#include "platform/host_input.h"
#include "test_support.h"

namespace {

// Counts of the game port for a stick at 0 and at 255 (three reads a count).
constexpr int TopLeftCount = 8;
// The two counts lie 367 apart, and that span is the divisor in the worked numbers below. A stick
// at 128 reads 8 + 128 × 367 / 255, about 192.
constexpr int BottomRightCount = 375;

// Calibrates without the port: the origin is written straight into the struct and the second
// corner is passed as counts. The origin has to be set first, because the scales come from the
// difference between the two corners. The check is an EXPECT because ASSERT needs a function that
// returns void.
JoystickCalibration calibrated(int mode, int columns = 80) {
    JoystickCalibration cal;
    cal.originX = cal.originY = TopLeftCount;
    EXPECT_TRUE(joystickCalibrateRange(cal, mode, columns, BottomRightCount, BottomRightCount));
    return cal;
}

TEST(JoystickCompass, RegionsOfAnEightyColumnTextScreen) {
    const JoystickCalibration cal = calibrated(3);
    struct Case {
        int x, y;
        const char* direction;
    };
    // Columns 26-54 and rows 8-16 are the middle bands.
    const Case cases[] = {
        {40, 12, "  "}, {26, 8, "  "},  {54, 16, "  "}, {26, 7, "N "}, {54, 1, "N "},
        {40, 17, "S "}, {26, 25, "S "}, {25, 8, " O"},  {1, 16, " O"}, {55, 8, " E"},
        {80, 16, " E"}, {55, 7, "NE"},  {80, 1, "NE"},  {25, 7, "NO"}, {1, 1, "NO"},
        {55, 17, "SE"}, {80, 25, "SE"}, {25, 17, "SO"}, {1, 25, "SO"},
    };
    // The coordinates go straight to the compass, past the scaling and the clamps, so the cases
    // can sit on either side of a band's edge: column 26 is still centred, column 25 is already "
    // O". The first character is the vertical part and the second the horizontal, with a blank for
    // a centred axis.
    for (const Case& c : cases)
        EXPECT_EQ(joystickCompass(cal, c.x, c.y), c.direction) << c.x << "," << c.y;
}

TEST(JoystickCompass, RegionsOfTheGraphicsModes) {
    struct Case {
        int mode, x, y;
        const char* direction;
    };
    // 320 wide: 106..213; 640 wide: 213..426; rows 66..132 in both.
    const Case cases[] = {
        {4, 160, 100, "  "}, {4, 105, 100, " O"}, {4, 214, 66, " E"}, {4, 106, 65, "N "},
        {4, 213, 133, "S "}, {6, 212, 66, " O"},  {6, 213, 65, "N "}, {6, 427, 133, "SE"},
        {6, 300, 132, "  "}, {5, 0, 0, "NO"},
    };
    // The bands follow the mode, so it is calibrated anew for each case: x = 213 is the last
    // centred pixel in mode 4 but the first in mode 6, where 212 already reads " O".
    for (const Case& c : cases) {
        EXPECT_EQ(joystickCompass(calibrated(c.mode), c.x, c.y), c.direction)
            << c.mode << ": " << c.x << "," << c.y;
    }
}

TEST(JoystickCalibration, RangesScalesAndClampsByVideoMode) {
    struct Case {
        int mode, columns;
        int count;  // the same on both axes
        int x, y;
    };
    const Case cases[] = {
        // Text: the corners are (1, 1) and (columns, 25); beyond them the clamps.
        {3, 80, TopLeftCount, 1, 1},
        {3, 80, BottomRightCount, 80, 25},
        {3, 80, 192, 41, 13},  // trunc(184 × 80 / 367) + 1, trunc(184 × 25 / 367) + 1
        {3, 80, 0, 1, 1},      // pushed past the top-left: negative, clamped
        {3, 80, 2000, 80, 25},
        {7, 80, BottomRightCount, 80, 25},
        {1, 40, BottomRightCount, 40, 25},
        {1, 40, 192, 21, 13},
        // Graphics: pixels from 0; the bottom clamp is 200, not 199.
        {4, 80, TopLeftCount, 0, 0},
        {4, 80, 0, 0, 0},  // trunc(-8 × 319 / 367) = -6: clamped to 0
        {4, 80, BottomRightCount, 319, 199},
        {5, 80, 2000, 319, 200},
        {6, 80, BottomRightCount, 639, 199},
        {6, 80, 2000, 639, 200},
    };
    for (const Case& c : cases) {
        // Text has offset 1, so count 375 gives 367 × 80 / 367 + 1 = 81, which the clamp brings
        // back to 80. Graphics has offset 0 and ranges one below the size, so the same count lands
        // on 319 and 199 unclamped, while count 2000 gives 1992 × 199 / 367, about 1080, and is
        // cut to 200.
        const JoystickCalibration cal = calibrated(c.mode, c.columns);
        EXPECT_EQ(joystickScreenX(cal, c.count), c.x) << "mode " << c.mode << " count " << c.count;
        EXPECT_EQ(joystickScreenY(cal, c.count), c.y) << "mode " << c.mode << " count " << c.count;
    }
    const JoystickCalibration text = calibrated(3);
    EXPECT_EQ(text.offset, 1);
    EXPECT_EQ(text.videoMode, 3);
    // The scale is the range over the span of counts, 375 - 8. It has to be a fraction: in whole
    // numbers 80 / 367 is 0 and the stick would never leave its origin.
    EXPECT_DOUBLE_EQ(text.scaleX, 80.0 / 367);
    const JoystickCalibration graphics = calibrated(6);
    EXPECT_EQ(graphics.offset, 0);
    EXPECT_EQ(graphics.rangeY, 199);
}

TEST(JoystickCalibration, AModeOutsideTheTableKeepsTheRangesItHad) {
    JoystickCalibration cal = calibrated(3);
    // Mode 0x12 brings no ranges of its own, so 80 and 25 stay from mode 3, yet the offset still
    // drops from 1 to 0.
    ASSERT_TRUE(joystickCalibrateRange(cal, 0x12, 80, BottomRightCount, BottomRightCount));
    EXPECT_EQ(cal.rangeX, 80);
    EXPECT_EQ(cal.rangeY, 25);
    EXPECT_EQ(cal.offset, 0);
    // -8 × 80 / 367 truncates to -1, and the lower clamp follows the new offset: 0, not 1.
    EXPECT_EQ(joystickScreenX(cal, 0), 0);
    EXPECT_EQ(joystickScreenY(cal, 2000), 25);  // its own range is the bottom
    // Never calibrated in a known mode: no range at all, the stick reads centred.
    JoystickCalibration fresh;
    fresh.originX = fresh.originY = TopLeftCount;
    ASSERT_TRUE(joystickCalibrateRange(fresh, 0x12, 80, BottomRightCount, BottomRightCount));
    // In mode 3 count 300 would be column 64 and row 20, well inside "SE". Without a range that
    // deflection is lost, and the compass must still give an answer.
    EXPECT_EQ(joystickCompass(fresh, joystickScreenX(fresh, 300), joystickScreenY(fresh, 300)),
              "  ");
}

TEST(JoystickCalibration, EqualCountsAtBothCornersAreRefused) {
    for (const auto& [x, y] : {std::pair{TopLeftCount, 200}, std::pair{200, TopLeftCount},
                               std::pair{TopLeftCount, TopLeftCount}}) {
        JoystickCalibration cal = calibrated(3);
        const JoystickCalibration before = cal;
        // Equal counts make the span zero, and the scale would divide by it; one such axis is
        // enough to refuse. Asking for mode 6 on a struct calibrated for mode 3 makes a partial
        // write visible, even where the other axis was usable.
        EXPECT_FALSE(joystickCalibrateRange(cal, 6, 80, x, y)) << x << "," << y;
        EXPECT_EQ(cal.rangeX, before.rangeX);
        EXPECT_EQ(cal.videoMode, before.videoMode);
        EXPECT_DOUBLE_EQ(cal.scaleY, before.scaleY);
    }
}

// --- through the game port ---------------------------------------------------

class JoystickPort : public FreshPc {
  protected:
    void SetUp() override {
        FreshPc::SetUp();
        // The calibration is a global: without this, the corners taken in one test would still
        // serve in the next.
        joystickCalibration = {};
        hostinput::setGameAdapter(true);
        hostinput::connectStick(1, true);
    }
    static void hold(int x, int y) { hostinput::setStickPosition(1, x, y); }
    // Takes the corners in the order the code needs, the origin first and then the range measured
    // from it. The stick has to be held in place before each call, which reads the port. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    static void calibrate() {
        hold(0, 0);
        ASSERT_TRUE(joystickSetOrigin(1));
        hold(255, 255);
        ASSERT_TRUE(joystickSetRange(1));
    }
};

TEST_F(JoystickPort, AxisCountsGrowWithDeflectionOnEitherStick) {
    hold(0, 255);
    // The axis is the first argument, 1 for x and 2 for y; the stick is the second.
    EXPECT_EQ(joystickAxis(1, 1), TopLeftCount);
    EXPECT_EQ(joystickAxis(2, 1), BottomRightCount);
    hostinput::connectStick(2, true);
    hostinput::setStickPosition(2, 128, 0);
    EXPECT_EQ(joystickAxis(1, 2), 192);
    EXPECT_EQ(joystickAxis(2, 2), TopLeftCount);
}

TEST_F(JoystickPort, CalibratedCornersAndCompass) {
    calibrate();
    EXPECT_EQ(joystickCalibration.originX, TopLeftCount);
    struct Case {
        int x, y;
        int screenX, screenY;
        const char* direction;
    };
    const Case cases[] = {
        {0, 0, 1, 1, "NO"},       {255, 255, 80, 25, "SE"}, {128, 128, 41, 13, "  "},
        {128, 255, 41, 25, "S "}, {128, 0, 41, 1, "N "},    {0, 128, 1, 13, " O"},
        {255, 128, 80, 13, " E"},
    };
    for (const Case& c : cases) {
        // From here the port, the calibration and the compass work together. Position 128 reads
        // 192, which becomes column 41 and row 13, inside the centred bands.
        hold(c.x, c.y);
        EXPECT_EQ(joystickX(1), c.screenX) << c.x << "," << c.y;
        EXPECT_EQ(joystickY(1), c.screenY) << c.x << "," << c.y;
        EXPECT_EQ(joystickPoll(1), c.direction) << c.x << "," << c.y;
    }
}

TEST_F(JoystickPort, AnUnpluggedStickIsBoundedAndReadsCentred) {
    calibrate();
    hold(255, 255);
    // The stick was left in the bottom-right corner, so a reading kept from before it was
    // unplugged would show as 80, 25 and "SE".
    hostinput::connectStick(1, false);
    EXPECT_EQ(joystickAxis(1, 1), NoAxisAnswer);
    EXPECT_EQ(joystickAxis(2, 1), NoAxisAnswer);
    // This centre is not a scaled count: a stick held at 128 gives column 41, an absent one 40.
    EXPECT_EQ(joystickX(1), 40);
    EXPECT_EQ(joystickY(1), 13);
    EXPECT_EQ(joystickPoll(1), "  ");
    // Nor can it be calibrated.
    EXPECT_FALSE(joystickSetOrigin(1));
    EXPECT_FALSE(joystickSetRange(1));
}

TEST_F(JoystickPort, AnOriginCountAboveEightBitsIsKeptWhole) {
    // Held at the bottom-right for the first corner: 375 does not fit in 8 bits.
    hold(255, 255);
    ASSERT_TRUE(joystickSetOrigin(1));
    // Cut to 8 bits the count would be 375 - 256 = 119.
    EXPECT_EQ(joystickCalibration.originX, BottomRightCount);
    hold(0, 0);
    ASSERT_TRUE(joystickSetRange(1));
    // A mirrored stick, but a consistent one.
    hold(255, 0);
    // The span is now 8 - 375 = -367. x reads 375, the origin itself, and gives column 1; y reads
    // 8, so the signs cancel and -367 × 25 / -367 + 1 = 26 is clamped to row 25.
    EXPECT_EQ(joystickX(1), 1);
    EXPECT_EQ(joystickY(1), 25);
}

TEST_F(JoystickPort, TheSameCornerTwiceIsRefused) {
    hold(0, 0);
    ASSERT_TRUE(joystickSetOrigin(1));
    // Both corners read 8, the zero span that joystickCalibrateRange refuses.
    EXPECT_FALSE(joystickSetRange(1));
}

TEST_F(JoystickPort, DetectionOfTheSticksThatAnswer) {
    struct Case {
        bool first, second;
        int result;
    };
    for (const Case c :
         {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 3}}) {
        hostinput::connectStick(1, c.first);
        hostinput::connectStick(2, c.second);
        const std::int64_t start = pctime::nowMs();
        // The result adds 1 for the first stick and 2 for the second, so it is not a count: the
        // second stick alone gives 2. The wait is the same 100 ms whether no stick answers or both
        // do.
        EXPECT_EQ(joystickDetect(), c.result) << c.first << c.second;
        EXPECT_EQ(pctime::nowMs() - start, 100);
    }
}

TEST_F(JoystickPort, ButtonsAreReadAfterAFiftyMillisecondPause) {
    hostinput::setStickButtons(0b10);
    const std::int64_t start = pctime::nowMs();
    // The argument is a bit number in the mask set above: 0b10 has bit 1 set and bit 0 clear. The
    // two calls wait 50 ms each, which makes up the 100 ms.
    EXPECT_FALSE(joystickButton(0));
    EXPECT_TRUE(joystickButton(1));
    EXPECT_EQ(pctime::nowMs() - start, 100);
    EXPECT_TRUE(joystickPresent());
    // Stick 1 is still connected; taking the adapter away is enough to lose the port.
    hostinput::setGameAdapter(false);
    EXPECT_FALSE(joystickPresent());
}

}  // namespace
