/*
 * Draws boxes, a help line, tones and cursor shapes on the emulated PC, then reads back the
 * characters, attributes, current window, tone log and clock to check them. The tests share the
 * state of that emulated machine through the fixture. The animation test also attaches a host that
 * notes the window at each wait, so steps that are later painted over can still be compared.
 */
#include "ui/screen.h"

#include "test_support.h"

// Argument-dependent lookup searches crt, not the global namespace, so the templates behind
// EXPECT_EQ would not find this operator; the rectangle checks use EXPECT_TRUE with a plain ==
// instead.
bool operator==(const crt::Rect& a, const crt::Rect& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

namespace {

// Notes the window in force each time the program starts a wait.
class WindowRecorder final : public platform::Host {
  public:
    std::vector<crt::Rect> windows;
    // Equal neighbours are merged because one wait may pump several times, so two successive steps
    // with the same rectangle would count as one.
    void pump(platform::PumpEvent event) override {
        if (event != platform::PumpEvent::Delay) return;
        const crt::Rect w = crt::currentWindow();
        if (!windows.empty() && windows.back() == w) return;  // one note per wait
        windows.push_back(w);
    }
    void waitForInput(int) override {}
};

}  // namespace

using Screen = FreshPc;

TEST_F(Screen, OpenBoxAnimatesFromTheMiddle) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<crt::Rect> steps;
    };
    // The expected steps number (y2 - y1) / 2, each one row and (x2 - x1) / (y2 - y1) columns
    // inside the next, in whole numbers. For the first box that is 4 / 2 = 2 steps, inset by 11 /
    // 4 = 2 columns: 32, 34, 36.
    const std::vector<Case> cases = {
        {32, 10, 43, 14, {{36, 12, 39, 12}, {34, 11, 41, 13}}},
        {25, 10, 55, 16, {{40, 13, 40, 13}, {35, 12, 45, 14}, {30, 11, 50, 15}}},
        {10, 10, 50, 12, {{30, 11, 30, 11}}},  // three rows high: one step
        {10, 10, 50, 11, {}},                  // two rows high: drawn at once
    };
    for (const Case& c : cases) {
        platform::resetAll();
        pctime::useVirtualClock({});
        WindowRecorder recorder;
        platform::attachHost(&recorder);
        const std::int64_t start = pctime::nowMs();
        openBox(c.x1, c.y1, c.x2, c.y2, 0, 7);
        // The recorder dies with this iteration, so it is detached before the ASSERT, which may
        // return early.
        platform::attachHost(nullptr);
        ASSERT_EQ(recorder.windows.size(), c.steps.size()) << c.x1 << "," << c.y1;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_TRUE(recorder.windows[i] == c.steps[i]) << i;
        EXPECT_EQ(pctime::nowMs() - start, 20 * static_cast<std::int64_t>(c.steps.size()));
    }
}

TEST_F(Screen, OpenBoxDrawsFrameShadowAndLeavesTheWindowOnTheBox) {
    openBox(25, 10, 55, 16, charColour4, videoColour4);
    EXPECT_EQ(
        textAt(25, 10, 31), "┌" + std::string() + [] {
            // The line character takes several bytes in UTF-8, so the count-and-char string
            // constructor cannot repeat it.
            std::string s;
            for (int i = 0; i < 29; ++i) s += "─";
            return s;
        }() + "┐");
    EXPECT_EQ(textAt(25, 13, 1), "│");
    EXPECT_EQ(textAt(55, 13, 1), "│");
    EXPECT_EQ(textAt(25, 16, 1), "└");
    EXPECT_EQ(textAt(55, 16, 1), "┘");
    EXPECT_EQ(attrAt(30, 12), 0x70);  // black on white-as-light-grey
    // The shadow: two columns on the right, one row below, offset by 2 and 1.
    EXPECT_EQ(attrAt(56, 11) & 0x70, 0x00);
    EXPECT_EQ(attrAt(57, 17) & 0x70, 0x00);
    EXPECT_EQ(attrAt(26, 17), crt::NormalAttribute);  // shadow starts two columns in
    EXPECT_EQ(attrAt(58, 11), crt::NormalAttribute);
    const crt::Rect w = crt::currentWindow();
    // The window reaches row 17, one below the frame, giving the cursor somewhere to wrap after a
    // full line in row 16.
    EXPECT_TRUE((w == crt::Rect{25, 10, 55, 17}));
    EXPECT_EQ(crt::whereX(), 1);
    EXPECT_EQ(crt::whereY(), 1);
    // A full line written into the last frame row does not scroll the box.
    crt::gotoXY(1, 7);
    crt::write(std::string(31, '#'));
    EXPECT_EQ(textAt(25, 10, 1), "┌");
}

TEST_F(Screen, HelpLineIsCentredCutAndLeavesTheWindowAlone) {
    openBox(32, 10, 43, 14, 0, 7);
    crt::gotoXY(3, 2);
    showHelpLine("Ritorno al DOS");
    // Fourteen characters start at column (80 - 14) / 2 = 33.
    EXPECT_EQ(textAt(33, 25, 14), "Ritorno al DOS");
    EXPECT_EQ(textAt(32, 25, 1), " ");
    EXPECT_EQ(attrAt(1, 25), 0x70);
    EXPECT_EQ(attrAt(80, 25), 0x70);
    EXPECT_TRUE((crt::currentWindow() == crt::Rect{32, 10, 43, 15}));
    EXPECT_EQ(crt::whereX(), 3);
    EXPECT_EQ(crt::whereY(), 2);
    EXPECT_EQ(crt::textAttr(), 0x70);  // the help-line colours stay

    const std::string long85(85, 'x');
    showHelpLine(long85);
    EXPECT_EQ(textAt(1, 25, 80), std::string(79, 'x') + " ");

    crt::window(1, 1, 80, 25);
    crt::gotoXY(1, 25);
    crt::write("zzz");
    // An empty text still blanks the whole row, wiping the "zzz".
    showHelpLine("");
    EXPECT_EQ(textAt(1, 25, 80), std::string(80, ' '));
}

TEST_F(Screen, BeepSoundsOnlyWithSoundOn) {
    beep(150, 200);
    EXPECT_EQ(beeps(), (std::vector<Beep>{{150, 200}}));
    EXPECT_EQ(pctime::nowMs(), 200);
    soundOn = false;
    beep(150, 200);
    EXPECT_EQ(hostinput::toneLog().size(), 1u);
    EXPECT_EQ(pctime::nowMs(), 200);  // no wait either
}

TEST_F(Screen, ClearScreenAndCursorShapes) {
    // A small window is set first to show that the clearing reaches the whole screen and restores
    // the full window.
    crt::window(5, 5, 10, 10);
    clearScreen(videoColour3, videoColour2);
    EXPECT_EQ(attrAt(1, 1), 0x45);
    EXPECT_EQ(attrAt(80, 25), 0x45);
    EXPECT_TRUE((crt::currentWindow() == crt::Rect{1, 1, 80, 25}));
    hideCursor();
    EXPECT_EQ(bios::cursorType(), 0x1414);
    blockCursor();
    EXPECT_EQ(bios::cursorType(), 0x0007);
    normalCursor();
    EXPECT_EQ(bios::cursorType(), 0x0607);
}
