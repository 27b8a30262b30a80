#include "setup/sound_prompt.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "ui/colours.h"
#include "ui/screen.h"

void soundPrompt() {
    openBox(10, 10, 70, 15, charColour1, videoColour3);
    writeLineAt(20, "UTILIZZO SUONO (SPEAKER)"_cp);
    crt::writeLn();
    writeLineAt(16, "Premi un tasto qualsiasi per"_cp);
    writeLineAt(16, "utilizzare lo speaker sonoro"_cp);
    writeLineAt(13, "oppure Esc per non usare il suono"_cp);
    // One key code: an extended key's 0 is consent, its scan code is left.
    soundOn = crt::readKey() != key::Esc;
}
