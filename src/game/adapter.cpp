// The adapter choice and the in-game hot keys.
#include <string>

#include "game/game.h"
#include "game/game_screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graph/graph.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/screen.h"

int graphDriver = 0;
int graphMode = 0;

namespace {

template <int Driver, int Mode>
void useAdapter() {
    graphDriver = Driver;
    graphMode = Mode;
}

// Each help names the adapter: its label without the blanks, the digit and the hyphen.
// clang-format off
constexpr MenuRow Rows[] = {
    {"             1-CGA"_cp,           "Gioca con il video grafico settato per la scheda CGA"_cp,           useAdapter<graph::Cga, graph::CgaHi>},
    {"             2-Hercules Mono"_cp, "Gioca con il video grafico settato per la scheda Hercules Mono"_cp, useAdapter<graph::HercMono, graph::HercMonoHi>},
    {"             3-ATT400"_cp,        "Gioca con il video grafico settato per la scheda ATT400"_cp,        useAdapter<graph::Att400, graph::Att400Hi>},
    {"             4-VGA"_cp,           "Gioca con il video grafico settato per la scheda VGA"_cp,           useAdapter<graph::Vga, graph::VgaHi>},
};
// clang-format on

}  // namespace

void chooseAdapter() {
    do {
        openBox(2, 2, 47, 15, charColour4, videoColour4);
        graph::detectGraph(graphDriver, graphMode);
        if (graphDriver < 0) graphDriver = graph::GrNotDetected;
        crt::writeLn();
        writeLineAt(8, "Scegli la scheda grafica in uso..."_cp);
        writeAt(4, 8, "Tasti: Cursore Su e Giu per scegliere,"_cp, charColour4, videoColour4);
        crt::writeLn();
        writeLineAt(11, "Enter per confermare (Esc:Abort)"_cp);
        // The detected driver's code is the entry highlighted first: VGA's 9
        // is no entry, so the bar starts on entry 1.
        runMenu(Rows, 45, graphDriver);
        if (graphDriver <= 0) return;
        Rows[graphDriver - 1].action();
        // The choice is only proved here; the game starts graphics mode again.
        graph::initGraph(graphDriver, graphMode, " ");
        int result = graph::graphResult();
        // A damaged font file is said here as a damaged driver is: the game
        // would draw its stroked texts in the 8×8 font instead.
        if (result == graph::GrOk) result = loadGameFonts();
        if (result != graph::GrOk) {
            crt::write(std::string("Errore Grafico:"_cp) + graph::graphErrorMsg(result));
            crt::writeLn();
            graphDriver = -1;
            crt::delay(1500);
        }
        graph::closeGraph();
    } while (graphDriver < 0);
}

void gameHotKey(char key) {
    switch (key) {
        case 'S':
        case 's':
            soundOn = !soundOn;
            break;
        case 'V':
        case 'v':
            drawGameScreen();
            break;
        case 'G':
        case 'g':
            graph::closeGraph();
            chooseAdapter();
            drawGameScreen();
            break;
        default:
            break;
    }
}
