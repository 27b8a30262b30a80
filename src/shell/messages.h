// "Programma ZAMO caricato!" and its kin, with the blinking block.
#pragma once

#include <string_view>

void showProgramMessage(std::string_view text);
void showStartMessage();
void showEndMessage();
