#include "ui/io_error.h"

#include "platform/dos.h"
#include "platform/host_input.h"
#include "test_support.h"

using IoErrorPrompt = FreshPc;

namespace {

// A step that fails: opening a file on drive C:, which has nothing behind it (15).
void failingStep() {
    dos::RecordFile f;
    dos::assign(f, "C:\\LISTA.ZMO");
    dos::reset(f, 350);
}

}  // namespace

TEST_F(IoErrorPrompt, NothingPendingReturnsAtOnce) {
    crt::gotoXY(7, 9);
    const crt::Screen before = crt::screen();
    const std::int64_t start = pctime::nowMs();
    EXPECT_EQ(ioErrorPrompt(), 0);
    EXPECT_EQ(crt::screen(), before);
    EXPECT_TRUE(hostinput::toneLog().empty());
    EXPECT_EQ(crt::whereX(), 7);
    EXPECT_EQ(crt::whereY(), 9);
    EXPECT_EQ(pctime::nowMs(), start);
}

TEST_F(IoErrorPrompt, ShowsTheCodeAndReadsTheAnswer) {
    struct Case {
        std::vector<std::string_view> keys;
        std::uint8_t result;
    };
    for (const Case& c : std::vector<Case>{{{"r"}, 2},
                                           {{"R"}, 2},
                                           {{"a"}, 1},
                                           {{"A"}, 1},
                                           {{"i"}, 0},
                                           {{"I"}, 0},
                                           {{"Esc", "Enter", "x", "Space", "Down", "i"}, 0}}) {
        crt::reset();
        resetTones();
        failingStep();
        std::string row25;
        StepHost host({[&] {
            row25 = cp437::toUtf8(crt::rowText(25));
            for (const auto k : c.keys) hostinput::typeAheadNamed(k);
        }});
        EXPECT_EQ(ioErrorPrompt(), c.result) << c.keys.back();
        EXPECT_TRUE(host.finished());
        EXPECT_TRUE(hostinput::keyboardIdle());
        EXPECT_EQ(row25,
                  "    ERRORE N. 15 !!!  [R]iprova, [A]bort, [I]gnora" + std::string(30, ' '));
        // Afterwards row 25 is a blank line, light grey on red.
        EXPECT_EQ(crt::rowText(25), std::string(80, ' '));
        for (int x : {1, 40, 80}) EXPECT_EQ(attrAt(x, 25), 0x47);
    }
}

TEST_F(IoErrorPrompt, ColoursAndTones) {
    soundOn = false;  // the prompt's tones sound all the same
    failingStep();
    StepHost host({[] {
        // "ERRORE N. 15 !!!" yellow blinking on red; the key letters bright white.
        EXPECT_EQ(attrAt(5, 25), 0xCE);
        EXPECT_EQ(attrAt(20, 25), 0xCE);
        EXPECT_EQ(attrAt(21, 25), 0x4F);  // "  [R]"
        EXPECT_EQ(attrAt(26, 25), 0x47);  // "iprova, "
        EXPECT_EQ(attrAt(34, 25), 0x4F);  // "[A]"
        EXPECT_EQ(attrAt(37, 25), 0x47);  // "bort, "
        EXPECT_EQ(attrAt(43, 25), 0x4F);  // "[I]"
        EXPECT_EQ(attrAt(46, 25), 0x47);  // "gnora"
        hostinput::typeAheadNamed("a");
    }});
    EXPECT_EQ(ioErrorPrompt(), 1);
    EXPECT_EQ(beeps(), (std::vector<Beep>{{500, 0}, {1000, 0}, {2000, 1000}}));
}

// Inside a box the caller finds its window, cursor and colours as they were.
TEST_F(IoErrorPrompt, PutsTheCallersWindowBack) {
    crt::window(10, 5, 40, 12);
    crt::textColor(14 + 128);
    crt::textBackground(1);
    crt::gotoXY(3, 4);
    const std::uint8_t attr = crt::textAttr();
    failingStep();
    keys({"i"});
    EXPECT_EQ(ioErrorPrompt(), 0);
    const crt::Rect win = crt::currentWindow();
    EXPECT_EQ((std::array{win.x1, win.y1, win.x2, win.y2}), (std::array{10, 5, 40, 12}));
    EXPECT_EQ(crt::whereX(), 3);
    EXPECT_EQ(crt::whereY(), 4);
    EXPECT_EQ(crt::textAttr(), attr);
    crt::write('Z');
    EXPECT_EQ(crt::cellAt(12, 8).ch, 'Z');
}

// Retry repeats the step, Abort leaves the command, Ignore goes on.
TEST_F(IoErrorPrompt, TheCallingIdiom) {
    struct Case {
        std::vector<std::string_view> keys;
        int steps;
        bool goOn;
    };
    for (const Case& c : std::vector<Case>{
             {{"r", "r", "r", "a"}, 4, false}, {{"r", "i"}, 2, true}, {{"a"}, 1, false}}) {
        hostinput::clearKeyboard();
        for (const auto k : c.keys) hostinput::typeAheadNamed(k);
        int steps = 0;
        EXPECT_EQ(ioStep([&] {
                      ++steps;
                      failingStep();
                  }),
                  c.goOn);
        EXPECT_EQ(steps, c.steps);
        EXPECT_TRUE(hostinput::keyboardIdle());
    }
    // A step that works asks nothing.
    int steps = 0;
    EXPECT_TRUE(ioStep([&] { ++steps; }));
    EXPECT_EQ(steps, 1);
}
