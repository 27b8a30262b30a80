// The two yes/no boxes that guard the program's irreversible steps.
#pragma once

#include <string_view>

// "SEI / SICURO ? / [S/N]": true for yes.
bool confirmPrompt();
// "BACK◄≡≡ / TO <target>? / [s/n]": answer true for yes.
void backPrompt(bool& answer, std::string_view target);
