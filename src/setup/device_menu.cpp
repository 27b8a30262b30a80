#include "setup/device_menu.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "setup/devices.h"
#include "setup/joystick.h"
#include "setup/setup_menu.h"
#include "setup/sound_prompt.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// The three dialogs share one box; the title stands in its top border, the
// three lines on rows 3 to 5.
void openDialog(int paper, int titleColumn, std::string_view title) {
    openBox(10, 10, 70, 15, charColour1, paper);
    writeLineAt(titleColumn, title);
    crt::writeLn();
}

}  // namespace

void enableJoystick() {
    if (!joystickPresent()) {
        joystickOn = false;
        return;
    }
    openDialog(videoColour3, 22, "UTILIZZO JOYSTICK"_cp);
    writeLineAt(13, "Inserisci il JOYSTICK nella PORTA 1"_cp);
    writeLineAt(13, "e premi un tasto per la calibrazione"_cp);
    writeLineAt(13, "oppure Esc per non usare il joystick"_cp);
    const std::uint8_t answer = crt::readKey();  // one code: an arrow leaves its second
    const int sticks = joystickDetect();
    if (sticks != 1 || answer == key::Esc) {
        joystickOn = false;
        return;
    }
    openDialog(videoColour2, 20, "CALIBRAZIONE JOYSTICK"_cp);
    writeLineAt(9, "Metti il Joy in ALTO-SINISTRA e premi un tasto"_cp);
    crt::readKey();
    const bool originTaken = joystickSetOrigin(1);
    writeLineAt(9, "Metti il Joy in BASSO-DESTRA e premi un tasto"_cp);
    crt::readKey();
    const bool rangeTaken = joystickSetRange(1);
    // A stick that stopped answering, or corners that count alike, leave it off.
    joystickOn = originTaken && rangeTaken;
}

void enableMouse() {
    openDialog(videoColour3, 25, "UTILIZZO MOUSE"_cp);
    writeLineAt(13, "Inserisci il MOUSE nella PORTA SERIALE"_cp);
    writeLineAt(16, "e premi un tasto per utilizzarlo"_cp);
    writeLineAt(15, "oppure Esc per non usare il mouse"_cp);
    if (crt::readKey() == key::Esc) {
        mouseOn = false;
        return;
    }
    mouseOn = true;
    mouseReset();
    mouseSetRatio(8, 8);
    mouseSetPosition(0, 0);
}

void deviceMenu() {
    // The flags show behind their labels as they are at each pass.
    // clang-format off
    static constexpr MenuRow Rows[] = {
        {"  Joystick  "_cp,        "Utilizzo Joystick nella scelta delle opzioni dei menù"_cp, enableJoystick, RowPlain, &joystickOn},
        {"  Mouse     "_cp,        "Utilizzo Mouse nella scelta delle opzioni dei menù"_cp,    enableMouse,    RowPlain, &mouseOn},
        {"  Suono     "_cp,        "Abilita/Disabilita i Suoni nel proramma"_cp,               soundPrompt,    RowPlain, &soundOn},
        {" Ritorno SetUp Menu"_cp, "Ritorno menù Set-Up"_cp},
    };
    // clang-format on
    runMenuLoop({"║    D E V I C E    ║"_cp, SetUpBox, Rows});
}
