// The PC's input devices as the program reads them and the hosts feed them:
// the keyboard buffer and its type-ahead, the mouse driver, the game port,
// and the speaker's tone log.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/gameport.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/speaker.h"

namespace {

// The devices are one shared state with no object to pass around, so it is reset before and after
// each test and no key, stick or tone reaches the next one. The virtual clock lets a test move
// time by itself, with advanceMs or delay.
class Devices : public testing::Test {
  protected:
    void SetUp() override {
        platform::resetAll();
        pctime::useVirtualClock({});
    }
    void TearDown() override { platform::resetAll(); }

    // Drains the keyboard the way the program does, one code per readKey. An extended key adds two
    // entries, a 0 and then its scan code, so the result can be longer than the number of
    // keystrokes.
    static std::vector<int> readAll() {
        std::vector<int> codes;
        while (crt::keyPressed()) codes.push_back(crt::readKey());
        return codes;
    }
};

// --- keyboard ------------------------------------------------------------

TEST_F(Devices, TheBufferHoldsFifteenKeystrokesAndLosesTheSixteenth) {
    // Fills the buffer with 'a' (i = 0) to 'o' (i = 14).
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(hostinput::pressKey('a' + i)) << i;
    EXPECT_FALSE(hostinput::pressKey('z'));
    // A full buffer refuses an extended key just as it does an ordinary one.
    EXPECT_FALSE(hostinput::pressExtendedKey(scan::Up));
    const std::vector<int> codes = readAll();
    ASSERT_EQ(codes.size(), 15u);
    // The last code is 'o', so the two refused keys left no trace and pushed nothing out.
    EXPECT_EQ(codes.back(), 'a' + 14);
}

TEST_F(Devices, AnExtendedKeyIsOneKeystrokeReadAsTwoCodes) {
    // The limit counts keystrokes, not codes: 14 ordinary keys and one extended key make 15
    // keystrokes but 14 + 2 = 16 codes.
    for (int i = 0; i < 14; ++i) hostinput::pressKey('x');
    EXPECT_TRUE(hostinput::pressExtendedKey(scan::Del));  // the fifteenth keystroke
    EXPECT_FALSE(hostinput::pressKey('y'));
    std::vector<int> codes = readAll();
    ASSERT_EQ(codes.size(), 16u);
    EXPECT_EQ(codes[14], 0);
    EXPECT_EQ(codes[15], scan::Del);
    // Half read, the key still counts as waiting.
    hostinput::pressExtendedKey(scan::Up);
    EXPECT_EQ(crt::readKey(), 0);
    // Between the two reads the scan code is still owed to the program, so the keyboard must not
    // count as idle yet.
    EXPECT_FALSE(hostinput::keyboardIdle());
    EXPECT_TRUE(crt::keyPressed());
    EXPECT_EQ(crt::readKey(), scan::Up);
    EXPECT_TRUE(hostinput::keyboardIdle());
}

TEST_F(Devices, TypeAheadIsNeverLostAndReachesTheBufferAsTheProgramReads) {
    // The codes run from 32 to 231 and then start again. None is 0, so a 0 among the codes read
    // can only announce the extended key.
    for (int i = 0; i < 1000; ++i) hostinput::typeAhead(static_cast<std::uint8_t>(i % 200 + 32));
    hostinput::typeAheadExtended(scan::F2);
    // 1000 ordinary keys and one extended key are waiting. They are counted as keystrokes here,
    // while readAll gets 1002 codes from them.
    EXPECT_EQ(hostinput::keysWaiting(), 1001u);
    EXPECT_TRUE(crt::keyPressed());
    // The buffer is full at once; a key pressed meanwhile is lost, as on a PC.
    EXPECT_FALSE(hostinput::pressKey('!'));
    const std::vector<int> codes = readAll();
    ASSERT_EQ(codes.size(), 1002u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(codes[i], i % 200 + 32) << i;
    EXPECT_EQ(codes[1000], 0);
    EXPECT_EQ(codes[1001], scan::F2);
}

TEST_F(Devices, DroppingTypeAheadTakesItsLastKeysAndNeverTheBuffer) {
    for (const char c : std::string("typed")) hostinput::typeAhead(c);
    EXPECT_TRUE(crt::keyPressed());  // the five keys are in the buffer now
    // Dropping works from the end of the type-ahead: 30 keys less 20 leaves ten 'p' behind
    // "typed", and the '!' added afterwards follows them.
    for (int i = 0; i < 30; ++i) hostinput::typeAhead('p');
    hostinput::dropTypeAhead(20);  // the last 20 of the 20 still held
    hostinput::typeAhead('!');
    std::string read;
    for (const int c : readAll()) read += static_cast<char>(c);
    EXPECT_EQ(read, "typed" + std::string(10, 'p') + "!");
    hostinput::typeAhead('a');
    hostinput::dropTypeAhead(100);  // more than is held: all of it
    // The program has not polled the keyboard since 'a' was typed ahead, so that key is still held
    // back and can be dropped.
    EXPECT_TRUE(hostinput::keyboardIdle());
}

// --- mouse driver ----------------------------------------------------------

TEST_F(Devices, WithNoMouseTheDriverIsNotInstalledAndReportsNothing) {
    // Motion and buttons fed in while no mouse is installed must not show up in any of the
    // driver's answers below.
    hostinput::moveMouse(40, 40);
    hostinput::setMouseButtons(1);
    EXPECT_FALSE(mousedriver::reset().installed);
    EXPECT_EQ(mousedriver::status().buttons, 0);
    const mousedriver::Motion m = mousedriver::motion();
    EXPECT_EQ(m.horizontal, 0);
    EXPECT_EQ(m.vertical, 0);
    // The program did call reset, but with no mouse installed that does not count as a reset of
    // the driver.
    EXPECT_FALSE(hostinput::mouseDriverReset());
}

TEST_F(Devices, MotionCountersAreClearedByEachReadingAndStopAtSixteenBits) {
    hostinput::setMouseInstalled(true, 2);
    const mousedriver::ResetAnswer answer = mousedriver::reset();
    EXPECT_TRUE(answer.installed);
    EXPECT_EQ(answer.buttons, 2);
    EXPECT_TRUE(hostinput::mouseDriverReset());
    hostinput::moveMouse(3, -9);
    hostinput::moveMouse(2, 1);
    mousedriver::Motion m = mousedriver::motion();
    // Movements add up between two readings: 3 + 2 = 5 across and -9 + 1 = -8 down.
    EXPECT_EQ(m.horizontal, 5);
    EXPECT_EQ(m.vertical, -8);
    m = mousedriver::motion();  // not moved since: nothing
    EXPECT_EQ(m.horizontal, 0);
    EXPECT_EQ(m.vertical, 0);
    // The five moves total 5368709115 across, more than 32 bits can hold, and -150000 down. The
    // counters must stop at the ends of the signed 16-bit range and neither wrap round nor
    // overflow on the way.
    for (int i = 0; i < 5; ++i) hostinput::moveMouse(INT32_MAX / 2, -30000);
    m = mousedriver::motion();
    EXPECT_EQ(m.horizontal, 32767);
    EXPECT_EQ(m.vertical, -32768);
}

TEST_F(Devices, ThePointerFollowsTheMotionAtTheRatioAndStaysOnTheScreen) {
    hostinput::setMouseInstalled(true);
    mousedriver::reset();
    EXPECT_EQ(mousedriver::status().x, 320);  // the centre after a reset
    EXPECT_EQ(mousedriver::status().y, 100);
    mousedriver::setRatio(8, 8);
    mousedriver::setPosition(0, 0);
    // At ratio 8 one mickey is one pixel, so from (0, 0) the pointer lands on (16, 24).
    hostinput::moveMouse(16, 24);
    EXPECT_EQ(mousedriver::status().x, 16);
    EXPECT_EQ(mousedriver::status().y, 24);
    mousedriver::setRatio(16, 16);  // twice the mickeys for the same travel
    // At ratio 16 it takes 16 mickeys to travel 8 pixels: 16 + 8 = 24 across and 24 + 8 = 32 down.
    hostinput::moveMouse(16, 16);
    EXPECT_EQ(mousedriver::status().x, 24);
    EXPECT_EQ(mousedriver::status().y, 32);
    hostinput::moveMouse(-30000, 30000);
    EXPECT_EQ(mousedriver::status().x, 0);
    EXPECT_EQ(mousedriver::status().y, 199);
    // Setting a position is held to the same bounds as motion, 0 to 639 across and 0 to 199 down.
    mousedriver::setPosition(1000, -5);
    EXPECT_EQ(mousedriver::status().x, 639);
    EXPECT_EQ(mousedriver::status().y, 0);
}

// --- game port -------------------------------------------------------------

// Reads the port until both axes of stick 1 have fallen (at most limit reads):
// how many reads each axis stayed up.
std::pair<int, int> timeStick1(int limit = 5000) {
    // The write starts the timing of the axes; without it there would be no fresh pulse to count.
    gameport::writePort(0);
    int x = 0, y = 0;
    for (int i = 0; i < limit; ++i) {
        const std::uint8_t v = gameport::readPort();
        x += (v & gameport::Stick1X) != 0;
        y += (v & gameport::Stick1Y) != 0;
        // The counts are taken before this check, so the read that finds both axes down adds
        // nothing. An axis that never falls keeps the loop going and comes back as limit.
        if (!(v & (gameport::Stick1X | gameport::Stick1Y))) break;
    }
    return {x, y};
}

TEST_F(Devices, AnAxisFallsLaterTheFurtherTheStickIsPushed) {
    EXPECT_EQ(bios::equipmentWord() & 0x1000, 0);
    hostinput::setGameAdapter(true);
    EXPECT_EQ(bios::equipmentWord() & 0x1000, 0x1000);
    hostinput::connectStick(1, true);
    // x = 0 is fully left and y = 255 is fully down, so a single timing gives one extreme of each
    // axis. The third timing below swaps the two.
    hostinput::setStickPosition(1, 0, 255);
    const auto [left, bottom] = timeStick1();
    hostinput::setStickPosition(1, 128, 128);
    const auto [centreX, centreY] = timeStick1();
    hostinput::setStickPosition(1, 255, 0);
    const auto [right, top] = timeStick1();
    EXPECT_LT(left, centreX);
    EXPECT_LT(centreX, right);
    EXPECT_LT(top, centreY);
    EXPECT_LT(centreY, bottom);
    // Both axes are sampled by the same reads, so equal positions must give exactly equal counts.
    EXPECT_EQ(centreX, centreY);
    // Even the lowest position keeps the axis up for at least one read.
    EXPECT_GT(left, 0);
}

TEST_F(Devices, AnAxisWithNoStickNeverFallsAndButtonsReadZeroWhilePressed) {
    hostinput::setGameAdapter(true);
    const auto [x, y] = timeStick1(3000);
    EXPECT_EQ(x, 3000);
    EXPECT_EQ(y, 3000);
    EXPECT_EQ(gameport::readPort() & 0xF0, 0xF0);  // no button pressed
    hostinput::setStickButtons(0b0101);            // buttons 0 and 2
    // The upper four bits are the buttons, and pressing one clears its bit: without bits 4 and 6,
    // 0xF0 becomes 0xA0.
    EXPECT_EQ(gameport::readPort() & 0xF0, 0xA0);
    hostinput::setGameAdapter(false);
    EXPECT_EQ(bios::equipmentWord() & 0x1000, 0);
}

TEST_F(Devices, AfterAPauseEveryConnectedAxisHasFallen) {
    hostinput::setGameAdapter(true);
    hostinput::connectStick(1, true);
    hostinput::setStickPosition(1, 255, 255);
    gameport::writePort(0);
    EXPECT_EQ(gameport::readPort() & 0x0F, 0x0F);  // still timing, the second stick for good
    // Even a stick pushed to the far end in both directions has timed out after 20 ms.
    crt::delay(20);
    // Bits 0 and 1, the axes of stick 1, are down. Bits 2 and 3 belong to the stick that is not
    // connected and stay up.
    EXPECT_EQ(gameport::readPort() & 0x0F, 0x0C);
    // A new start times again.
    gameport::writePort(0);
    EXPECT_EQ(gameport::readPort() & 0x03, 0x03);
}

// --- speaker ---------------------------------------------------------------

TEST_F(Devices, TonesAreLoggedOnlyForAHostThatAsksAndWithinItsBound) {
    for (int i = 0; i < 10; ++i) {
        crt::sound(100 + i);
        pctime::advanceMs(5);
    }
    crt::noSound();
    // Nobody has called recordTones yet, so the ten tones above were played but not kept.
    EXPECT_TRUE(hostinput::toneLog().empty());
    EXPECT_EQ(hostinput::speakerHz(), 0);
    hostinput::recordTones(3);
    for (int i = 0; i < 10; ++i) {
        crt::sound(200 + i);
        EXPECT_EQ(hostinput::speakerHz(), 200 + i);
        // A tone lasts until the next sound or noSound call, so each one here is 5 ms long.
        pctime::advanceMs(5);
    }
    crt::noSound();
    ASSERT_EQ(hostinput::toneLog().size(), 3u);  // the newest three
    // The tones ran from 200 to 209 Hz; with room for three, 207, 208 and 209 remain, oldest
    // first.
    EXPECT_EQ(hostinput::toneLog().front().hz, 207);
    EXPECT_EQ(hostinput::toneLog().back().hz, 209);
    EXPECT_EQ(hostinput::toneLog().back().lengthMs, 5);
}

}  // namespace
