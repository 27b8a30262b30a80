// The disk utilities as the rest of the program calls them: the drive choice,
// the file picker, the silent test for one file and the disk information menu.
#pragma once

#include <string>
#include <string_view>

// Probes the drives C..Z (A and B are always offered), lists those in working
// order and waits for the letter of one of them; returns it in upper case.
// There is no way out but a letter.
char chooseWorkingDrive();

// Lists the files of path that match pattern (e.g. "*.ZMO") and lets the user
// choose one: Enter gives its name (without path), Escape an empty name. Tab
// hands over to the directory browser, after which the (possibly new) path is
// listed again; path is left without a trailing "\". On return the list is
// still on the screen and the cursor stands right after the chosen name.
std::string pickFile(std::string& path, std::string_view pattern);

// Whether directory ("A:", "C:\GAMES"…; "\" appended when missing) holds a
// normal file matching pattern whose name equals name in upper case.
bool fileExists(std::string_view directory, std::string_view name, std::string_view pattern);

// "Disco Varie": the disk and system information screens.
void diskInfoMenu();
