#include "ui/menu.h"

#include "platform/host_input.h"
#include "setup/joystick.h"
#include "test_support.h"
#include "ui/screen.h"

namespace {

const std::vector<Beep> Move = {{700, 10}, {250, 15}, {100, 5}};
const std::vector<Beep> Done = {{800, 10}, {450, 15}, {100, 5}};
const std::vector<Beep> Code = {{1000, 100}};

std::vector<Beep> join(std::initializer_list<std::vector<Beep>> parts) {
    std::vector<Beep> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

constexpr MenuRow ThreeRows[] = {
    {"          Gioca", "help one"},
    {"        Creazione", "help two"},
    {"          Fine", "help three"},
};

}  // namespace

class MenuEngine : public FreshPc {
  protected:
    int run(int selection) {
        openBox(25, 10, 55, 16, charColour4, videoColour4);
        resetTones();
        runMenu(ThreeRows, 30, selection);
        return selection;
    }
};

TEST_F(MenuEngine, KeySequences) {
    struct Case {
        std::vector<std::string_view> keys;
        int start;
        int result;
        std::vector<Beep> tones;
    };
    const std::vector<Case> cases = {
        {{"Enter"}, 1, 1, Done},
        {{"Down", "Enter"}, 1, 2, join({Move, Done})},
        {{"Up", "Enter"}, 1, 3, join({Move, Done})},    // wraps to the last
        {{"Down", "Enter"}, 3, 1, join({Move, Done})},  // and back to the first
        {{"3", "Enter"}, 1, 3, join({Move, Done})},     // a number only moves
        {{"4", "Enter"}, 1, 1, join({Move, Done})},     // not an entry: a plain key
        {{"Esc"}, 2, 0, Done},
        {{"Enter"}, 0, 1, Done},  // out of range starts on 1
        {{"Enter"}, 4, 1, Done},
        {{"Left", "PgDn", "Enter"}, 2, 2, join({Move, Move, Done})},  // other extended keys
    };
    for (const Case& c : cases) {
        hostinput::clearKeyboard();
        for (const std::string_view k : c.keys) hostinput::typeAheadNamed(k);
        EXPECT_EQ(run(c.start), c.result) << c.keys.front() << " from " << c.start;
        EXPECT_EQ(beeps(), c.tones) << c.keys.front() << " from " << c.start;
    }
}

TEST_F(MenuEngine, NumberKeysOfATwelveEntryMenu) {
    std::array<std::string, 12> labels;
    std::array<MenuRow, 12> rows;
    for (int i = 0; i < 12; ++i) {
        labels[i] = "entry " + std::to_string(i + 1);
        rows[i].label = labels[i];
    }
    const std::string keysInOrder = "123456789:;<";
    for (int i = 0; i < 12; ++i) {
        hostinput::typeAhead(keysInOrder[i]);
        keys({"Enter"});
        openBox(10, 2, 40, 18, charColour4, videoColour4);
        int selection = 1;
        runMenu(rows, 30, selection);
        EXPECT_EQ(selection, i + 1);
    }
}

TEST_F(MenuEngine, AccessCode) {
    struct Case {
        std::string keys;  // one code per character; D is Down, 2 selects entry 2
        int result;
        bool codeCompleted;
    };
    const std::vector<Case> cases = {
        {"MERLO", 1, true},    {"merlo", 1, true},
        {"MeRlO", 1, true},    {"MDERLO", 2, true},  // an arrow between letters keeps the progress
        {"ME2RLO", 2, true},                         // so does a number key
        {"MERxLOD", 2, false},                       // a wrong letter: start again
        {"MMERLOD", 2, false},  // the repeated M is a mismatch, not a new start
    };
    for (const Case& c : cases) {
        hostinput::clearKeyboard();
        for (const char ch : c.keys)
            ch == 'D' ? hostinput::typeAheadExtended(scan::Down) : hostinput::typeAhead(ch);
        if (!c.codeCompleted) keys({"Enter"});
        hostinput::typeAhead('z');  // the next screen's key, left waiting
        EXPECT_EQ(run(1), c.result) << c.keys;
        EXPECT_EQ(hostinput::keysWaiting(), 1u) << c.keys;  // the menu read nothing past its end
        int codeTones = 0;
        for (const Beep& b : beeps()) codeTones += b == Beep{1000, 100};
        EXPECT_GE(codeTones, c.codeCompleted ? 5 : 0) << c.keys;
    }
}

// The fifth letter comes in the same pass as a mouse move that ends nothing:
// the panel opens, the menu stays open, and the code starts again from its
// first letter (a number key or an arrow then is no sixth letter).
TEST_F(MenuEngine, AccessCodeCompletedInAPassThatGoesOn) {
    mouseOn = true;
    struct Case {
        std::string name;
        std::string_view after;  // the key after the code, then Enter
        int result;
        int codeTones;
    };
    const Case cases[] = {
        {"a number key only moves", "3", 3, 5},
        {"an arrow only moves", "Down", 3, 5},
        {"the first letter again", "m", 2, 6},
    };
    for (const Case& c : cases) {
        StepHost host({[] {
                           for (const char ch : std::string("MERL")) hostinput::typeAhead(ch);
                       },
                       [] {
                           hostinput::typeAhead('O');
                           hostinput::moveMouse(0, 8);  // one entry down, no button
                       },
                       [&c] { hostinput::typeAheadNamed(c.after); },
                       [] { hostinput::typeAheadNamed("Enter"); }});
        EXPECT_EQ(run(1), c.result) << c.name;
        EXPECT_TRUE(host.finished()) << c.name;
        int codeTones = 0;
        for (const Beep& b : beeps()) codeTones += b == Beep{1000, 100};
        EXPECT_EQ(codeTones, c.codeTones) << c.name;
    }
}

TEST_F(MenuEngine, SoundOffIsSilentButTheCodeStillWorks) {
    soundOn = false;
    for (const char ch : std::string("MERLO")) hostinput::typeAhead(ch);
    hostinput::typeAhead('z');  // closes the panel
    EXPECT_EQ(run(2), 2);
    EXPECT_TRUE(hostinput::toneLog().empty());
}

TEST_F(MenuEngine, HighlightAndHelpLine) {
    keys({"Down"});
    StepHost host({[] {
        // The bar covers columns 3..width-1 of the box: screen columns 27-53.
        EXPECT_EQ(crt::cellAt(27, 14).attr, 0x0F);
        EXPECT_EQ(crt::cellAt(53, 14).attr, 0x0F);
        EXPECT_EQ(crt::cellAt(54, 14).attr, 0x70);
        EXPECT_EQ(crt::cellAt(27, 13).attr, 0x70);
        EXPECT_EQ(cp437::toUtf8(crt::rowText(25).substr(35, 8)), "help two");
        hostinput::typeAheadNamed("Enter");
    }});
    EXPECT_EQ(run(1), 2);
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(crt::textAttr(), 0x70);  // box colours in force at the end
}

TEST_F(MenuEngine, Mouse) {
    mouseOn = true;
    struct Case {
        std::string name;
        std::vector<std::function<void()>> steps;
        int result;
    };
    const std::vector<Case> cases = {
        {"down 12 counts, then Enter",
         {[] { hostinput::moveMouse(0, 12); }, [] { hostinput::typeAheadNamed("Enter"); }},
         2},
        {"7 counts do not move",
         {[] { hostinput::moveMouse(0, 7); }, [] { hostinput::typeAheadNamed("Enter"); }},
         1},
        {"two slow moves of 4",
         {[] { hostinput::moveMouse(0, 4); }, [] { hostinput::moveMouse(0, 4); },
          [] { hostinput::typeAheadNamed("Enter"); }},
         2},
        {"16 counts up from 1 wrap to the last",
         {[] { hostinput::moveMouse(0, -16); }, [] { hostinput::typeAheadNamed("Enter"); }},
         3},
        {"right button cancels", {[] { hostinput::setMouseButtons(2); }}, 0},
        {"left button chooses",
         {[] { hostinput::typeAheadNamed("Down"); }, [] { hostinput::setMouseButtons(1); }},
         2},
        {"left and right choose", {[] { hostinput::setMouseButtons(3); }}, 1},
        {"key and button together: the mouse decides",
         {[] {
             hostinput::typeAheadNamed("Down");
             hostinput::setMouseButtons(1);
         }},
         2},
        {"Enter with no button: the mouse reported nothing",
         {[] { hostinput::typeAheadNamed("Enter"); }},
         1},
    };
    for (const Case& c : cases) {
        hostinput::setMouseInstalled(true);
        StepHost host(c.steps);
        EXPECT_EQ(run(1), c.result) << c.name;
        EXPECT_TRUE(host.finished()) << c.name;
    }
}

// A calibrated stick on the game port: the menu steps with it held north or
// south and ends with its buttons; several devices in one pass decide in
// the order keyboard, joystick, mouse.
TEST_F(MenuEngine, JoystickAndTheOrderOfDecisions) {
    auto hold = [](int x, int y, int buttons = 0) {
        hostinput::setStickPosition(1, x, y);
        hostinput::setStickButtons(buttons);
    };
    struct Case {
        std::string name;
        bool mouse;
        std::vector<std::function<void()>> steps;
        int result;
    };
    const std::vector<Case> cases = {
        {"held south for one pass",
         false,
         {[&] { hold(128, 255); }, [&] { hold(128, 128); },
          [] { hostinput::typeAheadNamed("Enter"); }},
         2},
        {"north from the first entry wraps to the last",
         false,
         {[&] { hold(128, 0); }, [&] { hold(128, 128); },
          [] { hostinput::typeAheadNamed("Enter"); }},
         3},
        {"east and west move nothing",
         false,
         {[&] { hold(255, 128); }, [&] { hold(0, 128); },
          [] { hostinput::typeAheadNamed("Enter"); }},
         1},
        {"the first button chooses", false, {[&] { hold(128, 128, 1); }}, 1},
        {"the second button cancels", false, {[&] { hold(128, 128, 2); }}, 0},
        {"Enter and the stick south: the stick keeps the menu open",
         false,
         {[&] {
              hostinput::typeAheadNamed("Enter");
              hold(128, 255);
          },
          [&] { hold(128, 128); }, [] { hostinput::typeAheadNamed("Enter"); }},
         2},
        // Whichever device ends the menu, Esc in the same pass cancels it.
        {"Esc and the first button",
         false,
         {[&] {
             hostinput::typeAheadNamed("Esc");
             hold(128, 128, 1);
         }},
         0},
        {"Enter and the second button",
         false,
         {[&] {
             hostinput::typeAheadNamed("Enter");
             hold(128, 128, 2);
         }},
         0},
        {"the first button and a mouse move: the mouse keeps it open",
         true,
         {[&] {
              hold(128, 128, 1);
              hostinput::moveMouse(0, 8);
          },
          [&] { hold(128, 128); }, [] { hostinput::typeAheadNamed("Enter"); }},
         2},
    };
    for (const Case& c : cases) {
        platform::resetAll();
        hostinput::setGameAdapter(true);
        hostinput::connectStick(1, true);
        hostinput::setMouseInstalled(true);
        hold(0, 0);
        ASSERT_TRUE(joystickSetOrigin(1));
        hold(255, 255);
        ASSERT_TRUE(joystickSetRange(1));
        hold(128, 128);
        joystickOn = true;
        mouseOn = c.mouse;
        StepHost host(c.steps);
        EXPECT_EQ(run(1), c.result) << c.name;
        EXPECT_TRUE(host.finished()) << c.name;
    }
    joystickOn = false;
}

// With the joystick on, a pass that finds nothing spends its two 50 ms
// button tests.
TEST_F(MenuEngine, AnIdleJoystickPassTakesAHundredMilliseconds) {
    hostinput::setGameAdapter(true);
    hostinput::connectStick(1, true);
    hostinput::setStickPosition(1, 0, 0);
    ASSERT_TRUE(joystickSetOrigin(1));
    hostinput::setStickPosition(1, 255, 255);
    ASSERT_TRUE(joystickSetRange(1));
    hostinput::setStickPosition(1, 128, 128);
    joystickOn = true;
    std::int64_t firstPollMs = -1;
    std::int64_t secondPollMs = -1;
    StepHost host({[&] { firstPollMs = pctime::nowMs(); }, [&] { secondPollMs = pctime::nowMs(); },
                   [] { hostinput::typeAheadNamed("Enter"); }});
    EXPECT_EQ(run(1), 1);
    joystickOn = false;
    // 100 ms of button tests, and 1 ms for the empty keyboard poll.
    EXPECT_EQ(secondPollMs - firstPollMs, 101);
}

namespace {

int actionsRun = 0;
std::uint16_t cursorInAction = 0;
void countAction() {
    ++actionsRun;
    cursorInAction = bios::cursorType();
}

// clang-format off
constexpr MenuRow LoopRows[] = {
    {"comes back",   "", countAction},
    {"leaves after", "", countAction, RowLeavesAfter},
    {"with cursor",  "", countAction, RowShowsCursor},
    {"asks back",    "", nullptr,     RowAsksBack},
    {"leaves",       ""},
};
// clang-format on

}  // namespace

// The rules for coming back to a menu after a choice. Every case ends with
// "5 Enter" typed ahead too: a menu that leaves when it should leaves them
// waiting, one that stays takes them and leaves by row 5.
TEST_F(MenuEngine, TheLoopComesBackOrLeavesByTheRowsFlags) {
    struct Case {
        std::string name;
        std::uint8_t menuFlags;
        std::vector<std::string_view> keys;
        int actions;
    };
    const Case cases[] = {
        {"a row with an action comes back", MenuPlain, {"1", "Enter", "Esc"}, 1},
        {"a row without one leaves", MenuPlain, {"5", "Enter"}, 0},
        {"a row that leaves after its action", MenuPlain, {"2", "Enter"}, 1},
        {"Escape leaves", MenuPlain, {"Esc"}, 0},
        {"Escape stays where the menu says so", MenuEscapeStays, {"Esc", "2", "Enter"}, 1},
        {"the back prompt answered no comes back", MenuPlain, {"4", "Enter", "n", "Esc"}, 0},
        {"answered yes it leaves", MenuPlain, {"4", "Enter", "s"}, 0},
    };
    for (const Case& c : cases) {
        actionsRun = 0;
        hostinput::clearKeyboard();
        for (const std::string_view k : c.keys) keys({k});
        keys({"5", "Enter"});
        runMenuLoop({"║ T ║", {25, 10, 55, 18}, LoopRows, c.menuFlags, nullptr, "DOS "});
        EXPECT_EQ(actionsRun, c.actions) << c.name;
        EXPECT_EQ(hostinput::keysWaiting(), 2u) << c.name;
    }
}

TEST_F(MenuEngine, TheLoopShowsAndHidesTheCursorWhereTheFlagsSay) {
    struct Case {
        std::string name;
        std::uint8_t menuFlags;
        std::string_view row;
        std::uint16_t inAction;
        std::uint16_t atEnd;
    };
    const Case cases[] = {
        {"a plain row keeps the cursor", MenuPlain, "1", bios::CursorUnderline,
         bios::CursorUnderline},
        {"a cursor row shows the block", MenuPlain, "3", bios::CursorBlock, bios::CursorBlock},
        {"a menu that hides it after a row", MenuHidesCursor, "3", bios::CursorBlock,
         bios::CursorHidden},
    };
    for (const Case& c : cases) {
        hostinput::clearKeyboard();
        normalCursor();
        keys({c.row, "Enter", "Esc"});
        runMenuLoop({"║ T ║", {25, 10, 55, 18}, LoopRows, c.menuFlags});
        EXPECT_EQ(cursorInAction, c.inAction) << c.name;
        EXPECT_EQ(bios::cursorType(), c.atEnd) << c.name;
    }
    // Escape alone hides it too.
    normalCursor();
    keys({"Esc"});
    runMenuLoop({"║ T ║", {25, 10, 55, 18}, LoopRows, MenuHidesCursor});
    EXPECT_EQ(bios::cursorType(), bios::CursorHidden);
}
