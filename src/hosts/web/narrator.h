// What the page's screen reader says (a live region), from what the screen
// shows: nothing of the program is asked, only its screen is read.
//
//   text screen  a menu: its title (when it is new), the highlighted entry and
//                its help line, again as the highlight moves; a field the
//                cursor stands in (the editor's, a line input): the field with
//                its label, when the cursor comes to it; anything else new on
//                the screen (a prompt's question, a message, another
//                question's fields): the words that changed, from the top,
//                each with the label before it ("Risposta 1: Roma")
//   graphics     each text that is new on the screen, in the order it was
//                drawn (the question, the answers, the feedback, the counters),
//                a number with the label under its box ("Punti: 500"), but a
//                number that counts down (the time left) only when it is a
//                multiple of 5, and the same number twice at once only once
//
// Lines go on as a person reads them (screen_reading.h): a line break inside
// a text is no full stop, a word cut by the line's end is one word; box and
// arrow symbols are not read.
//
// It speaks when the screen has settled: at once when the program waits for
// input, otherwise once the screen has not changed for QuietMs (a question
// is typed a character at a time; it is said when it is whole).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graph/graph_view.h"

namespace web {

struct ShownScreen {
    bool graphics = false;
    std::uint64_t changes = 0;  // grows with every change of what follows
    // Text mode.
    const crt::Screen* screen = nullptr;
    int cursorColumn = 0, cursorRow = 0;  // 0: no cursor shown
    // Graphics mode.
    const std::vector<graph::view::TextItem>* texts = nullptr;
};

// What the platform's screen shows now.
ShownScreen shownScreen();

class Narrator {
  public:
    static constexpr int QuietMs = 300;

    // Each turn of the host. Returns what to say now (UTF-8), or "".
    std::string update(const ShownScreen& shown, bool programWaits, std::int64_t nowMs);

  private:
    std::string sayText(const ShownScreen& shown);
    std::string sayGraphics(const ShownScreen& shown);
    void forgetTextsGone(const ShownScreen& shown);

    bool pending_ = false;
    bool seenAny_ = false;
    bool seenGraphics_ = false;
    std::uint64_t seenChanges_ = 0;
    std::int64_t changedAtMs_ = 0;
    bool saidGraphics_ = false;

    // The text screen last said.
    bool saidScreen_ = false;
    crt::Screen screen_{};
    std::string menuTitle_;
    int menuTop_ = 0, menuLeft_ = 0, menuBar_ = 0;
    std::string menuEntry_;
    int fieldRow_ = 0;

    std::vector<graph::view::TextItem> texts_;  // the graphics texts last said
    // Of those, the ones shown ever since (a text drawn again after it was
    // cleared is new: the same answers for the next question).
    std::vector<graph::view::TextItem> present_;
    std::string lastSaid_;
};

}  // namespace web
