/*
 * Runs soundPrompt on one queued key at a time and checks the flag soundOn that it sets, the codes
 * it leaves unread and the box it leaves on the screen.
 */
#include "setup/sound_prompt.h"

#include "test_support.h"

namespace {

class SoundPrompt : public FreshPc {};

TEST_F(SoundPrompt, AsksInItsBoxAndAnyKeyButEscapeMeansSound) {
    struct Case {
        std::vector<std::string_view> keys;
        bool sound;
        std::size_t left;  // codes still waiting afterwards
    };
    for (const Case& c : {Case{{"Esc"}, false, 0}, Case{{"Enter"}, true, 0}, Case{{"n"}, true, 0},
                          // An extended key answers with its 0; its scan code waits.
                          Case{{"Up"}, true, 1}}) {
        hostinput::clearKeyboard();
        // Starting from the opposite value makes the case fail if the prompt does not set the
        // flag.
        soundOn = !c.sound;
        for (const std::string_view k : c.keys) ASSERT_TRUE(hostinput::typeAheadNamed(k));
        soundPrompt();
        EXPECT_EQ(soundOn, c.sound) << c.keys[0];
        EXPECT_EQ(hostinput::keyboardIdle(), c.left == 0) << c.keys[0];
    }
    // Read after the loop, so this is the box as the last case, Up, left it.
    EXPECT_EQ(textAt(29, 10, 24), "UTILIZZO SUONO (SPEAKER)");
    EXPECT_EQ(textAt(25, 12, 28), "Premi un tasto qualsiasi per");
    EXPECT_EQ(textAt(25, 13, 28), "utilizzare lo speaker sonoro");
    EXPECT_EQ(textAt(22, 14, 33), "oppure Esc per non usare il suono");
    EXPECT_EQ(attrAt(29, 10), charColour1 | (videoColour3 << 4));
}

}  // namespace
