// The device dialogs: the joystick's presence test, detection and
// calibration boxes, the mouse's, and the labels of the device menu.
#include "setup/device_menu.h"

#include "platform/gameport.h"
#include "platform/host_input.h"
#include "platform/mouse.h"
#include "setup/joystick.h"
#include "test_support.h"
#include "ui/menu.h"

namespace {

TEST(DeviceLabel, FlagBehindTheTextWithinSeventyNineCharacters) {
    struct Case {
        std::string text;
        bool flag;
        std::string label;
    };
    // The state is added first and the whole is then cut at 79 characters. 76 characters plus "
    // (off)" would make 82, so only " (o" is left of it; a text of 90 loses the state altogether.
    const Case cases[] = {
        {"  Joystick  ", true, "  Joystick   (on)"},
        {"  Mouse     ", false, "  Mouse      (off)"},
        {"", true, " (on)"},
        {std::string(76, 'x'), false, std::string(76, 'x') + " (o"},
        {std::string(90, 'y'), true, std::string(79, 'y')},
    };
    for (const Case& c : cases) EXPECT_EQ(labelWithState(c.text, c.flag), c.label) << c.text;
}

// Starts each test with an empty calibration and a game adapter present. The tests feed the
// dialogs in two ways: keys typed ahead, or a StepHost whose steps look at the box on the screen
// and then type the key that leads to the next one.
class DeviceDialogs : public FreshPc {
  protected:
    void SetUp() override {
        // The base sets up the PC first, so that the adapter switched on below is not undone by
        // it.
        FreshPc::SetUp();
        joystickCalibration = {};
        hostinput::setGameAdapter(true);
    }
    static void hold(int x, int y) {
        hostinput::connectStick(1, true);
        hostinput::setStickPosition(1, x, y);
    }
};

TEST_F(DeviceDialogs, WithNoGameAdapterNothingIsShownAndTheJoystickIsOff) {
    hostinput::setGameAdapter(false);
    joystickOn = true;
    // The generation is compared to show that the dialog left the screen untouched.
    const std::uint64_t before = crt::generation();
    enableJoystick();
    EXPECT_FALSE(joystickOn);
    EXPECT_EQ(crt::generation(), before);
}

TEST_F(DeviceDialogs, CalibrationFromTheTwoCornersTurnsTheJoystickOn) {
    hold(128, 128);
    StepHost host(
        {[] {
             EXPECT_EQ(textAt(31, 10, 17), "UTILIZZO JOYSTICK");
             EXPECT_EQ(textAt(22, 12, 35), "Inserisci il JOYSTICK nella PORTA 1");
             EXPECT_EQ(textAt(22, 14, 36), "oppure Esc per non usare il joystick");
             EXPECT_EQ(attrAt(20, 12), 0x5F);  // charColour1 on videoColour3
             // The stick is moved before the key is typed, as the next prompt reads the top-left
             // corner from where it stands.
             hold(0, 0);
             hostinput::typeAhead(' ');
         },
         [] {
             EXPECT_EQ(textAt(29, 10, 21), "CALIBRAZIONE JOYSTICK");
             EXPECT_EQ(textAt(18, 12, 46), "Metti il Joy in ALTO-SINISTRA e premi un tasto");
             EXPECT_EQ(textAt(18, 13, 10), "          ");  // not yet
             EXPECT_EQ(attrAt(20, 12), 0x4F);              // on videoColour2
             hostinput::typeAhead(' ');
         },
         [] {
             EXPECT_EQ(textAt(18, 13, 45), "Metti il Joy in BASSO-DESTRA e premi un tasto");
             hold(255, 255);
             hostinput::typeAhead(' ');
         }});
    enableJoystick();
    EXPECT_TRUE(host.finished());
    EXPECT_TRUE(joystickOn);
    EXPECT_EQ(joystickCalibration.originX, 8);
    EXPECT_EQ(joystickCalibration.rangeX, 80);
    // Centred across and fully down, by the calibration just taken, reads as S with a blank for
    // the other direction.
    hold(128, 255);
    EXPECT_EQ(joystickPoll(1), "S ");
}

TEST_F(DeviceDialogs, WhatLeavesTheJoystickOff) {
    struct Case {
        std::string name;
        bool first, second;
        std::vector<std::string_view> keys;
        bool moveBetweenCorners;
    };
    const Case cases[] = {
        {"Esc at the first box", true, false, {"Esc"}, true},
        {"no stick answers", false, false, {"Enter"}, true},
        {"only the second stick", false, true, {"Enter"}, true},
        {"both sticks answer", true, true, {"Enter"}, true},
        {"the stick not moved between the corners", true, false, {"Enter", "a", "b"}, false},
    };
    for (const Case& c : cases) {
        // Set to true for each case, so that false afterwards is the dialog's doing.
        joystickOn = true;  // on and calibrated before
        hostinput::connectStick(1, c.first);
        hostinput::connectStick(2, c.second);
        // The stick stays at this place through both corners, so the last case offers no distance
        // between them.
        hostinput::setStickPosition(1, 0, 0);
        hostinput::clearKeyboard();
        for (const auto k : c.keys) hostinput::typeAheadNamed(k);
        enableJoystick();
        EXPECT_FALSE(joystickOn) << c.name;
        // Each case types exactly the keys its dialog should take. A key left over would mean that
        // the dialog ended too early: a missing stick ends it after Enter, an unmoved one only
        // after the third key.
        EXPECT_TRUE(hostinput::keyboardIdle()) << c.name;
    }
}

// A calibration refused at either corner keeps the whole record of the one
// before, its top-left counts too.
TEST_F(DeviceDialogs, ARefusedCalibrationKeepsTheEarlierOneWhole) {
    struct Case {
        std::string name;
        bool atTopLeft, atBottomRight;  // the stick plugged in at each corner
        int bottomRight;                // where it is held for the second corner
    };
    const Case cases[] = {
        {"the stick not moved between the corners", true, true, 64},
        {"the stick pulled out after the top-left corner", true, false, 255},
        {"the stick pulled out at the top-left corner only", false, true, 255},
    };
    for (const Case& c : cases) {
        // The earlier calibration runs from 0 to 200. The refused one starts at 64, so a top-left
        // corner stored too early would show as a different origin.
        hold(0, 0);
        ASSERT_TRUE(joystickSetOrigin(1));
        hold(200, 200);
        ASSERT_TRUE(joystickSetRange(1));
        const JoystickCalibration before = joystickCalibration;
        joystickOn = true;
        StepHost host({[] {
                           // The stick is plugged in here in every case, because the first box
                           // goes on only if it answers. It is pulled out in the later steps.
                           hold(64, 64);
                           hostinput::typeAhead(' ');
                       },
                       [&] {
                           hostinput::connectStick(1, c.atTopLeft);
                           hostinput::typeAhead(' ');
                       },
                       [&] {
                           hostinput::connectStick(1, c.atBottomRight);
                           hostinput::setStickPosition(1, c.bottomRight, c.bottomRight);
                           hostinput::typeAhead(' ');
                       }});
        enableJoystick();
        EXPECT_TRUE(host.finished()) << c.name;
        EXPECT_FALSE(joystickOn) << c.name;
        EXPECT_TRUE(joystickCalibration == before) << c.name;
        EXPECT_EQ(joystickCalibration.originX, before.originX) << c.name;
    }
}

// One key code a prompt: an arrow answers the first box with its 0 and the
// top-left corner with its scan code, at once.
TEST_F(DeviceDialogs, AnArrowKeyTakesTheTopLeftCornerAtOnce) {
    // The stick must be in the corner before the dialog opens: the arrow's second code answers the
    // top-left prompt, and no step gets a chance to move it in between.
    hold(0, 0);
    StepHost host({[] { hostinput::typeAheadNamed("Down"); },
                   [] {
                       // The second box already asks for the bottom-right.
                       EXPECT_EQ(textAt(18, 13, 28), "Metti il Joy in BASSO-DESTRA");
                       hold(255, 255);
                       hostinput::typeAhead(' ');
                   }});
    enableJoystick();
    EXPECT_TRUE(host.finished());
    EXPECT_TRUE(joystickOn);
}

TEST_F(DeviceDialogs, TheMouseDialog) {
    StepHost host({[] {
        EXPECT_EQ(textAt(34, 10, 14), "UTILIZZO MOUSE");
        EXPECT_EQ(textAt(22, 12, 38), "Inserisci il MOUSE nella PORTA SERIALE");
        EXPECT_EQ(textAt(25, 13, 32), "e premi un tasto per utilizzarlo");
        EXPECT_EQ(textAt(24, 14, 33), "oppure Esc per non usare il mouse");
        // Any key other than Esc accepts the mouse.
        hostinput::typeAhead('x');
    }});
    enableMouse();
    EXPECT_TRUE(host.finished());
    EXPECT_TRUE(mouseOn);
    // Reset, then the same ratio both ways and the pointer in the corner.
    EXPECT_TRUE(hostinput::mouseDriverReset());
    EXPECT_EQ(mousedriver::status().x, 0);
    EXPECT_EQ(mousedriver::status().y, 0);
    // Equal movement both ways must give equal steps, which shows the same ratio for the two axes.
    hostinput::moveMouse(8, 8);
    EXPECT_EQ(mousedriver::status().x, 8);
    EXPECT_EQ(mousedriver::status().y, 8);

    // The mouse is still on from the first dialog, so Esc has to switch it off and not just leave
    // it.
    keys({"Esc"});
    enableMouse();
    EXPECT_FALSE(mouseOn);
    // An extended key answers with its 0: the mouse is on, the scan code waits.
    keys({"F1"});
    enableMouse();
    EXPECT_TRUE(mouseOn);
    EXPECT_EQ(crt::readKey(), scan::F1);
}

TEST_F(DeviceDialogs, WithNoMouseServiceTheMouseReportsNothing) {
    hostinput::setMouseInstalled(false);
    keys({"Enter"});
    enableMouse();
    EXPECT_TRUE(mouseOn);  // no presence test, as in the dialog's text
    // The host moves the mouse and presses a button, but without the service neither may reach the
    // program.
    hostinput::moveMouse(0, 40);
    hostinput::setMouseButtons(1);
    EXPECT_EQ(mouseStatus().buttons, 0);
    // Started at 1 so that the zeros below prove that mouseMotion wrote both values.
    int dx = 1, dy = 1;
    mouseMotion(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

}  // namespace
