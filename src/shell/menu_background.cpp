/*
 * Scatters symbols over a cleared screen and hands that drawing routine to the shared menu loop as
 * a callback, together with the caller's title, box and rows.
 */
#include "shell/menu_background.h"

#include <array>

#include "platform/console.h"
#include "platform/random.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace {

// Symbols scattered behind the main and create menus.
constexpr std::array<char, 8> backgroundSymbols = {'\x0F', '*',    '\xF8', '\xF9',
                                                   '\xFA', '\xE9', '\xED', '\xE8'};

// clearScreen in videoColour3 on videoColour2 and twenty random symbols.
void drawMenuBackground() {
    clearScreen(videoColour3, videoColour2);
    for (int i = 0; i < 20; ++i) {
        // The random part starts at 0, so columns run from 2 to 79 and rows from 2 to 24: the
        // symbols stay off the edges of an 80 by 25 screen.
        const int column = rng::random(78) + 2;
        const int row = rng::random(23) + 2;
        const char symbol = backgroundSymbols[rng::random(8)];
        crt::gotoXY(column, row);
        crt::write(symbol);
    }
}

}  // namespace

void runBackgroundMenu(std::string_view title, MenuBox box, std::span<const MenuRow> rows,
                       std::string_view backTarget) {
    rng::randomize();
    runMenuLoop({title, box, rows, MenuEscapeStays, drawMenuBackground, backTarget});
}
