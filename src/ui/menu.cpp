#include "ui/menu.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "setup/devices.h"
#include "shell/credits.h"
#include "ui/colours.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kAccessCode = "MERLO";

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

void drawEntry(const MenuPage& page, int selection, int width, int ink, int paper) {
    crt::gotoXY(3, selection + 3);
    crt::textColor(ink);
    crt::textBackground(paper);
    if (width >= 4) crt::write(std::string(width - 3, ' '));
    crt::gotoXY(3, selection + 3);
    crt::write(page.entries[selection - 1]);
}

}  // namespace

MenuPage makeMenuPage(std::initializer_list<std::pair<std::string_view, std::string_view>> items) {
    MenuPage page;
    int i = 0;
    for (const auto& [entry, help] : items) {
        if (i == MaxMenuEntries) break;
        page.entries[i] = std::string(entry.substr(0, 79));
        page.helps[i] = std::string(help.substr(0, 79));
        ++i;
    }
    return page;
}

void runMenu(const MenuPage& callerPage, int count, int width, int& selection) {
    const MenuPage page = callerPage;  // the engine works on its own copy
    int mouseAccumulator = 0;
    std::size_t codeIndex = 1;

    for (int i = 1; i <= count; ++i) {
        crt::gotoXY(3, i + 3);
        crt::writeLn(page.entries[i - 1]);
    }
    if (selection < 1 || selection > count) selection = 1;

    for (;;) {
        drawEntry(page, selection, width, videoColour4, charColour4);
        showHelpLine(page.helps[selection - 1]);

        bool keyboardReported = false, joystickReported = false, mouseReported = false;
        std::uint8_t keyCode = 0;
        std::string direction = "  ";
        MouseState mouse;
        // Busy polling, no pause of its own: keyboard, joystick, mouse, in this order.
        while (!keyboardReported && !joystickReported && !mouseReported) {
            if (crt::keyPressed()) {
                keyboardReported = true;
                keyCode = crt::readKey();
            }
            if (joystickOn) {
                direction = joystickPoll(1);
                joystickReported = direction[0] == 'N' || direction[0] == 'S' ||
                                   joystickButton(0) || joystickButton(1);
            }
            if (mouseOn) {
                mouse = mouseStatus();
                int dx = 0, dy = 0;
                mouseMotion(dx, dy);
                mouseAccumulator += dy;
                mouseReported = mouseAccumulator > 7 || mouseAccumulator < -7 || mouse.buttons != 0;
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
            } else if (upCase(static_cast<char>(keyCode)) == kAccessCode[codeIndex - 1]) {
                ++codeIndex;
                beep(1000, 100);
            } else {
                codeIndex = 1;
            }
            if (keyCode != key::Esc && keyCode != key::Enter) clickMove();
            if (codeIndex == kAccessCode.size() + 1) {
                showCreditsPanel();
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
        if (joystickReported) ends = joystickButton(0) || joystickButton(1);
        if (mouseReported) ends = mouse.buttons != 0;
        if (!ends) continue;

        if ((keyboardReported && keyCode == key::Esc) || (joystickReported && joystickButton(1)) ||
            (mouseReported && mouse.buttons == 2)) {
            selection = 0;
        }
        clickDone();
        return;
    }
}
