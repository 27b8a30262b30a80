#include "ui/prompts.h"

#include "platform/host_input.h"
#include "test_support.h"

using Prompts = FreshPc;

TEST_F(Prompts, ConfirmAnswers) {
    struct Case {
        std::vector<std::string_view> keys;
        bool yes;
    };
    for (const Case& c :
         std::vector<Case>{{{"s"}, true},
                           {{"S"}, true},
                           {{"n"}, false},
                           {{"Esc"}, false},
                           {{"x", "Enter", "Space", "s"}, true},  // other keys change nothing
                           {{"q", "N"}, false}}) {
        hostinput::clearKeyboard();
        for (const auto k : c.keys) hostinput::typeAheadNamed(k);
        EXPECT_EQ(confirmPrompt(), c.yes) << c.keys.back();
        EXPECT_TRUE(hostinput::keyboardIdle());
        EXPECT_EQ(textAt(35, 13, 5), c.yes ? " Si  " : "   No");
    }
    // The box and its lines, box colours charColour1 on videoColour2.
    EXPECT_EQ(textAt(36, 11, 3), "SEI");
    EXPECT_EQ(textAt(34, 12, 8), "SICURO ?");
    EXPECT_EQ(attrAt(33, 11), 0x4F);
}

TEST_F(Prompts, BackPromptShowsItsTarget) {
    keys({"s"});
    bool answer = false;
    backPrompt(answer, "DOS ");
    EXPECT_TRUE(answer);
    EXPECT_EQ(textAt(38, 11, 7), "BACK◄≡≡");
    EXPECT_EQ(textAt(37, 12, 8), "TO DOS ?");
    EXPECT_EQ(textAt(38, 13, 5), " Si  ");
    EXPECT_EQ(attrAt(36, 11), 0x5F);
    keys({"n"});
    backPrompt(answer, "MAIN");
    EXPECT_FALSE(answer);
    EXPECT_EQ(textAt(37, 12, 8), "TO MAIN?");
}

TEST_F(Prompts, MouseButtons) {
    struct Case {
        bool mouse;
        int buttons;
        bool yes;
    };
    for (const Case c : {Case{true, 1, true}, Case{true, 2, false}, Case{true, 4, false},
                         Case{true, 3, false}, Case{false, 1, true}}) {
        mouseOn = c.mouse;
        hostinput::setMouseButtons(c.buttons);  // held already, as after the click that opened it
        hostinput::clearKeyboard();
        if (!c.mouse) keys({"s"});  // with the mouse off only a key answers
        EXPECT_EQ(confirmPrompt(), c.yes) << c.mouse << "/" << c.buttons;
    }
}

// An extended key is read whole and ignored: its second code is no letter
// (Del is 0, 83 = "S"; Ctrl+Left 0, 115 = "s"; Alt+F7 0, 110 = "n"; 0, 27 is
// no Escape).
TEST_F(Prompts, ExtendedKeysAreIgnored) {
    const std::uint8_t scanCodes[] = {scan::Del, scan::CtrlLeft, 110, 78, 27};
    for (const bool back : {false, true}) {
        for (const std::uint8_t code : scanCodes) {
            hostinput::clearKeyboard();
            hostinput::typeAheadExtended(code);
            hostinput::typeAheadExtended(code);
            keys({"n"});
            bool answer = true;
            if (back) {
                backPrompt(answer, "DOS ");
            } else {
                answer = confirmPrompt();
            }
            EXPECT_FALSE(answer) << "0, " << int(code);
            EXPECT_TRUE(hostinput::keyboardIdle()) << "0, " << int(code);
        }
    }
}
