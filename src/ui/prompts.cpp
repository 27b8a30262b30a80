#include "ui/prompts.h"

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "ui/colours.h"
#include "ui/menu_hooks.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

struct PromptBox {
    int x1, y1, x2, y2;
    int ink, paper;
};

// Both prompts: open the box, write three lines, wait for S, N, Escape or (with
// the mouse on) any button, then show the answer over the last line.
bool askYesNo(const PromptBox& box, int column1, std::string_view line1, int column2,
              const std::string& line2, std::string_view line3) {
    openBox(box.x1, box.y1, box.x2, box.y2, box.ink, box.paper);
    crt::writeLn();
    writeLineAt(column1, line1);
    writeLineAt(column2, line2);
    writeLineAt(4, line3);
    char keyPressed = 0;
    int buttons = 0;
    for (;;) {
        // The mouse is read before the keyboard.
        if (mouseOn) buttons = menuDevices().mouseButtons();
        if (crt::keyPressed()) {
            const std::uint8_t code = crt::readKey();
            // An extended key is one key, and none of the answers: its second
            // code is no letter.
            if (code == 0) crt::readKey();
            keyPressed = upCase(static_cast<char>(code));
        }
        if (keyPressed == key::Esc || keyPressed == 'N' || keyPressed == 'S') break;
        if (mouseOn && buttons > 0) break;
    }
    const bool yes = keyPressed == 'S' || (mouseOn && buttons == 1);
    crt::gotoXY(4, 4);
    crt::write(yes ? " Si  "_cp : "   No"_cp);
    return yes;
}

}  // namespace

bool confirmPrompt() {
    return askYesNo({32, 10, 43, 14, charColour1, videoColour2}, 5, "SEI"_cp, 3,
                    std::string("SICURO ?"_cp), "[S/N]"_cp);
}

void backPrompt(bool& answer, std::string_view target) {
    answer = askYesNo({35, 10, 46, 14, charColour1, videoColour3}, 4, "BACK◄≡≡"_cp, 3,
                      std::string("TO "_cp) + std::string(target) + "?", "[s/n]"_cp);
}
