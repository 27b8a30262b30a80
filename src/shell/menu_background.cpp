#include "shell/menu_background.h"

#include "platform/console.h"
#include "platform/random.h"
#include "ui/colours.h"
#include "ui/screen.h"

void drawMenuBackground() {
    clearScreen(videoColour3, videoColour2);
    for (int i = 0; i < 20; ++i) {
        const int column = rng::random(78) + 2;
        const int row = rng::random(23) + 2;
        const char symbol = backgroundSymbols[rng::random(8)];
        crt::gotoXY(column, row);
        crt::write(symbol);
    }
}

void runBackgroundMenu(std::string_view title, MenuBox box, std::span<const MenuRow> rows,
                       std::string_view backTarget) {
    rng::randomize();
    runMenuLoop({title, box, rows, MenuEscapeStays, drawMenuBackground, backTarget});
}
