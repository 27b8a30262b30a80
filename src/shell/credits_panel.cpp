// The hidden credits panel that the access code opens from any menu.
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/credit_texts.h"
#include "shell/credits.h"
#include "ui/colours.h"
#include "ui/screen.h"

void showCreditsPanel() {
    openBox(4, 4, 31, 9, charColour2, videoColour3);
    crt::gotoXY(1, 2);
    writeLineAt(3, panelLine(1));
    writeLineAt(10, panelLine(2));
    crt::writeLn();
    crt::textColor(charColour1);
    writeAt(7, crt::whereY(), panelLine(3), charColour1, videoColour3);
    // The key that closes the panel is left for whoever reads next.
    while (!crt::keyPressed()) {
    }
}
