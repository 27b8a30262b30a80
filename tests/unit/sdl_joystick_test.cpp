// SDL's joysticks as the game port, with SDL's virtual joysticks for sticks.
#include "hosts/sdl/sdl_joystick.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/gameport.h"
#include "platform/host.h"

namespace {

// Reads the port after starting its timers until an axis bit falls (or a
// limit): the count of reads grows with the stick's deflection.
int readsUntilFall(std::uint8_t bit, int limit = 5000) {
    gameport::writePort(0);
    for (int n = 1; n <= limit; ++n) {
        if (!(gameport::readPort() & bit)) return n;
    }
    return -1;  // never fell
}

class SdlJoystick : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::resetAll();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(port_.start()) << SDL_GetError();
    }
    void TearDown() override {
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        pumpEvents();
        for (SDL_Joystick* j : opened_) SDL_JoystickClose(j);
        port_.stop();
    }
    void pumpEvents() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            port_.handle(event);
    }
    // Plugs a virtual stick in; returns the handle that moves it.
    SDL_Joystick* plugIn(int buttons = 2) {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        opened_.push_back(j);
        pumpEvents();
        return j;
    }
    void unplug(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        pumpEvents();
    }
    sdlhost::JoystickPort port_;
    std::vector<SDL_Joystick*> opened_;
};

TEST_F(SdlJoystick, TheGameAdapterIsThereWithoutAStick) {
    EXPECT_NE(bios::equipmentWord() & (1u << 12), 0u);
    EXPECT_FALSE(port_.connected(1));
    // Nothing connected: the axes never fall; no button is pressed (bits read 1).
    EXPECT_EQ(readsUntilFall(gameport::Stick1X), -1);
    EXPECT_EQ(gameport::readPort() & 0xF0, 0xF0);
    port_.stop();
    EXPECT_EQ(bios::equipmentWord() & (1u << 12), 0u);
}

TEST_F(SdlJoystick, AStickMovesTheAxesAndPressesTheButtons) {
    SDL_Joystick* stick = plugIn();
    ASSERT_TRUE(port_.connected(1));
    EXPECT_FALSE(port_.connected(2));
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);  // full left
    SDL_JoystickSetVirtualAxis(stick, 1, 32767);   // full down
    SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
    pumpEvents();
    const int left = readsUntilFall(gameport::Stick1X);
    const int down = readsUntilFall(gameport::Stick1Y);
    EXPECT_GT(left, 0);
    EXPECT_GT(down, 10 * left);
    // Stick 2's axes have no stick behind them.
    EXPECT_EQ(readsUntilFall(gameport::Stick2X), -1);
    // Button 1 reads 0 while pressed; button 0 reads 1.
    EXPECT_EQ(gameport::readPort() & 0x30, 0x10);
    SDL_JoystickSetVirtualAxis(stick, 0, 0);
    SDL_JoystickSetVirtualButton(stick, 1, SDL_RELEASED);
    pumpEvents();
    const int centre = readsUntilFall(gameport::Stick1X);
    EXPECT_GT(centre, left);
    EXPECT_LT(centre, down);
    EXPECT_EQ(gameport::readPort() & 0x30, 0x30);
}

TEST_F(SdlJoystick, SticksComeAndGoWhileTheProgramRuns) {
    SDL_Joystick* first = plugIn();
    SDL_Joystick* second = plugIn();
    EXPECT_TRUE(port_.connected(1));
    EXPECT_TRUE(port_.connected(2));
    // The second stick's first button is the port's button 2.
    SDL_JoystickSetVirtualButton(second, 0, SDL_PRESSED);
    pumpEvents();
    EXPECT_EQ(gameport::readPort() & 0xF0, 0xB0);
    EXPECT_GT(readsUntilFall(gameport::Stick2Y), 0);

    // Stick 1 pulled out: its axes never fall again, stick 2 stays stick 2.
    unplug(first);
    EXPECT_FALSE(port_.connected(1));
    EXPECT_TRUE(port_.connected(2));
    EXPECT_EQ(readsUntilFall(gameport::Stick1X), -1);
    // Plugged in again, it is stick 1 once more.
    plugIn();
    EXPECT_TRUE(port_.connected(1));
    EXPECT_GT(readsUntilFall(gameport::Stick1X), 0);
}

TEST(SdlJoystickPosition, AxisValuesSpanThePortsRange) {
    EXPECT_EQ(sdlhost::portPosition(-32768), 0);
    EXPECT_EQ(sdlhost::portPosition(32767), 255);
    EXPECT_EQ(sdlhost::portPosition(0), 128);
    EXPECT_EQ(sdlhost::portPosition(-129), 127);
}

}  // namespace
