// The title screen at start-up: the logo in three shades, the version, the
// history lines and the blinking credit, then the box of the making times.
#include <array>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "shell/credit_texts.h"
#include "shell/credits.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace {

// "ZAMO" six rows high, darkest at the top; the blanks around the letters
// fill each line to its length.
constexpr std::array<std::string_view, 6> Logo = {
    " ▓▓▓▓▓▓▓▓    ▓▓    ▓▓      ▓▓  ▓▓▓▓▓▓      "_cp,
    "      ▓▓    ▓▓▓▓   ▓▓▓    ▓▓▓ ▓▓    ▓▓    "_cp,
    "     ▒▒    ▒▒  ▒▒  ▒▒▒▒  ▒▒▒▒ ▒▒    ▒▒   "_cp,
    "   ▒▒     ▒▒▒▒▒▒▒▒ ▒▒ ▒▒▒▒ ▒▒ ▒▒    ▒▒ "_cp,
    "  ░░      ░░    ░░ ░░  ░░  ░░ ░░    ░░"_cp,
    " ░░░░░░░░ ░░    ░░ ░░      ░░  ░░░░░░      "_cp,
};

constexpr std::array<std::string_view, 3> History = {
    "ZAMO nasce a scuola, per scrivere quiz a scelta multipla"_cp,
    "e giocarli in classe, contro il tempo che scorre veloce."_cp,
    "Pensato, scritto e provato in tante serate da:"_cp,
};
constexpr std::array<int, 3> HistoryColumns = {7, 7, 13};

// The room the box has for them.
static_assert(Logo[0].size() == 43 && Logo[1].size() == 42 && Logo[2].size() == 41 &&
              Logo[3].size() == 39 && Logo[4].size() == 38 && Logo[5].size() == 43);
static_assert(History[0].size() <= 56 && History[1].size() <= 56 && History[2].size() <= 46);

constexpr int Blinks = 21;     // of 1 s each
constexpr int LastWaits = 61;  // of 100 ms each

}  // namespace

void showTitleScreen() {
    clearScreen(charColour1, videoColour3);
    const std::string credit = creditLine();
    openBox(6, 3, 73, 22, charColour4, videoColour4);
    crt::writeLn();
    crt::writeLn();
    for (const std::string_view line : Logo) writeLineAt(13, line);
    writeLineAt(33, "V 5.0"_cp);
    crt::writeLn();
    writeLineAt(10, "Programma per la creazione e risoluzione di zamo"_cp);
    crt::writeLn();
    for (std::size_t i = 0; i < History.size(); ++i) writeLineAt(HistoryColumns[i], History[i]);
    writeAt(26, 19, "Idee? Scriveci!"_cp, charColour4, videoColour4);

    // A key ends the blinking after the blink under way, and is used up.
    int count = 0;
    do {
        writeAt(25, 17, credit, videoColour4, charColour4);
        crt::delay(500);
        writeAt(25, 17, credit, charColour4, videoColour4);
        crt::delay(500);
        ++count;
    } while (count < Blinks && !crt::keyPressed());
    if (crt::keyPressed()) crt::readKey();

    openBox(20, 11, 60, 14, charColour1, videoColour3);
    crt::writeLn();
    writeLineAt(9, "Tempo di Ideazione: 2 h circa"_cp);
    writeLineAt(4, "Tempo di Programmazione: 65 h 00 min"_cp);
    count = 0;
    do {
        ++count;
        crt::delay(100);
    } while (count < LastWaits && !crt::keyPressed());
    if (crt::keyPressed()) crt::readKey();
}
