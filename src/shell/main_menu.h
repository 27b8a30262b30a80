// The main menu "Z A M O   M E N U" on its random background.
#pragma once

void mainMenu();
