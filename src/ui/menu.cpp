#include "ui/menu.h"

#include <algorithm>
#include <array>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/colours.h"
#include "ui/menu_hooks.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr std::string_view AccessCode = "MERLO";

void clickMove() {
    beep(700, 10);
    beep(250, 15);
    beep(100, 5);
}

void clickDone() {
    beep(800, 10);
    beep(450, 15);
    beep(100, 5);
}

// The texts of one call, taken when it starts.
struct Page {
    // Labels are copies, so a state that changes during the call shows only at the next one. The
    // helps are views, and their texts must outlive the call.
    std::array<std::string, MaxMenuEntries> labels;
    std::array<std::string_view, MaxMenuEntries> helps;
};

void drawEntry(const Page& page, int selection, int width, int ink, int paper) {
    crt::gotoXY(3, selection + 3);
    crt::textColor(ink);
    crt::textBackground(paper);
    // Blanks run from column 3 to width - 1: a width of 30 gives 27 of them, up to column 29. The
    // guard keeps a negative count from becoming a huge string.
    if (width >= 4) crt::write(std::string(width - 3, ' '));
    crt::gotoXY(3, selection + 3);
    crt::write(page.labels[selection - 1]);
}

}  // namespace

std::string labelWithState(std::string_view label, bool on) {
    std::string text(label.substr(0, 79));
    text += on ? " (on)" : " (off)";
    // The second cut may shorten the state: a label of 75 characters with " (off)" comes to 81 and
    // ends in " (of".
    return text.substr(0, 79);
}

void runMenu(std::span<const MenuRow> rows, int width, int& selection) {
    const int count = static_cast<int>(std::min<std::size_t>(rows.size(), MaxMenuEntries));
    Page page;
    for (int i = 0; i < count; ++i) {
        const MenuRow& row = rows[i];
        page.labels[i] = row.state ? labelWithState(row.label, *row.state)
                                   : std::string(row.label.substr(0, 79));
        page.helps[i] = row.help.substr(0, 79);
    }
    const MenuDevices& devices = menuDevices();
    int mouseAccumulator = 0;
    std::size_t codeIndex = 1;

    for (int i = 1; i <= count; ++i) {
        crt::gotoXY(3, i + 3);
        crt::writeLn(page.labels[i - 1]);
    }
    if (selection < 1 || selection > count) selection = 1;

    for (;;) {
        drawEntry(page, selection, width, videoColour4, charColour4);
        showHelpLine(page.helps[selection - 1]);

        bool keyboardReported = false, joystickReported = false, mouseReported = false;
        std::uint8_t keyCode = 0;
        std::string direction = "  ";
        int mouseButtons = 0;
        // Busy polling, no pause of its own: keyboard, joystick, mouse, in this order.
        while (!keyboardReported && !joystickReported && !mouseReported) {
            if (crt::keyPressed()) {
                keyboardReported = true;
                keyCode = crt::readKey();
            }
            if (joystickOn) {
                direction = devices.joystickPoll(1);
                joystickReported = direction[0] == 'N' || direction[0] == 'S' ||
                                   devices.joystickButton(0) || devices.joystickButton(1);
            }
            if (mouseOn) {
                mouseButtons = devices.mouseButtons();
                mouseAccumulator += devices.mouseVerticalMotion();
                mouseReported = mouseAccumulator > 7 || mouseAccumulator < -7 || mouseButtons != 0;
            }
        }

        drawEntry(page, selection, width, charColour4, videoColour4);

        if (keyboardReported) {
            if (keyCode == 0) {
                keyCode = crt::readKey();
                if (keyCode == scan::Up) --selection;
                if (keyCode == scan::Down) ++selection;
            } else if (keyCode >= '1' && keyCode <= '1' + count - 1) {
                selection = keyCode - '0';
            } else if (upCase(static_cast<char>(keyCode)) == AccessCode[codeIndex - 1]) {
                ++codeIndex;
                beep(1000, 100);
            } else {
                codeIndex = 1;
            }
            if (keyCode != key::Esc && keyCode != key::Enter) clickMove();
            if (codeIndex == AccessCode.size() + 1) {
                openAccessCodePanel();
                keyCode = key::Enter;
                // A mouse or stick report of this pass may keep the menu open:
                // the code then starts again from its first letter.
                codeIndex = 1;
            }
        }
        if (joystickReported) {
            if (direction[0] == 'N') --selection;
            if (direction[0] == 'S') ++selection;
            clickMove();
        }
        if (mouseReported && mouseAccumulator != 0) {
            selection += mouseAccumulator / 8;  // truncates towards zero; the rest is lost
            clickMove();
            mouseAccumulator = 0;
        }
        if (selection > count) selection = 1;
        if (selection < 1) selection = count;

        // Each device that reported decides in turn; a later one overrides.
        bool ends = false;
        if (keyboardReported) ends = keyCode == key::Enter || keyCode == key::Esc;
        if (joystickReported) ends = devices.joystickButton(0) || devices.joystickButton(1);
        if (mouseReported) ends = mouseButtons != 0;
        if (!ends) continue;

        if ((keyboardReported && keyCode == key::Esc) ||
            (joystickReported && devices.joystickButton(1)) ||
            (mouseReported && mouseButtons == 2)) {
            selection = 0;
        }
        clickDone();
        return;
    }
}
