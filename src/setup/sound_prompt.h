// Asks before a game whether the speaker sounds.
#pragma once

void soundPrompt();
