/*
 * Shows facts about the disk and the system, one to a screen, and lets the user change directory
 * repeatedly. The menu at the end ties the screens together: each row names the function to run. A
 * simple screen clears the display through startScreen, asks for a drive where it needs one,
 * queries the dos layer and writes the answer, without waiting for a key itself. The directory
 * loop is different: it takes its drive from chooseWorkingDrive, leaves the browsing to
 * changeDirectory and keeps its own loop until Esc.
 */
#include "disk/disk_info.h"

#include <array>
#include <string>

#include "disk/drive_choice.h"
#include "disk/file_picker.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// In calendar order: monthName takes month 1 from index 0.
constexpr std::array<std::string_view, 12> Months = {
    "Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
    "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
constexpr std::array<std::string_view, 7> Weekdays = {"Domenica", "Lunedi",  "Martedi", "Mercoledi",
                                                      "Giovedi",  "Venerdi", "Sabato"};

// Every information screen: the whole screen white on red, the title on row
// 1, the answer from row 4.
void startScreen(std::string_view title) {
    // The window is set back to the full screen first, because clrScr clears only the current
    // window and positions count from its corner.
    crt::window(1, 1, 80, 25);
    crt::textColor(15);
    crt::textBackground(4);
    crt::clrScr();
    crt::writeLn(title);
    crt::writeLn();
    crt::writeLn();
}

}  // namespace

std::string_view monthName(int month) {
    // The range is tested before indexing, so 0 or 13 gives an empty name instead of a read
    // outside the table.
    return month >= 1 && month <= 12 ? Months[month - 1] : std::string_view{};
}

std::string_view weekdayName(int dayOfWeek) {
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? Weekdays[dayOfWeek] : std::string_view{};
}

void freeBytesScreen() {
    startScreen("                    *** BYTES LIBERI SU DISCO ***"_cp);
    // The drive is asked for before the label is written, so the answer follows the label on its
    // line. The number returned (1 = A, 3 = C) goes straight to the dos call.
    const int drive = askDriveLetter();
    crt::write("Bytes liberi:"_cp);
    crt::writeInt(dos::diskFree(drive));
    crt::writeLn();
}

void totalBytesScreen() {
    startScreen("                    *** BYTES TOTALI SU DISCO ***"_cp);
    const int drive = askDriveLetter();
    crt::write("Bytes totali:"_cp);
    crt::writeInt(dos::diskSize(drive));
    crt::writeLn();
}

void dosVersionScreen() {
    startScreen("                    *** VERSIONE DOS IN USO ***"_cp);
    // getDate, getTime and dosVersion hand back their results through these arguments.
    int major = 0, minor = 0;
    dos::dosVersion(major, minor);
    crt::write("Versione Dos Identificata: "_cp);
    crt::writeInt(major);
    crt::write('.');
    crt::writeInt(minor);
}

void dateScreen() {
    startScreen("                       *** DATA ATTUALE ***"_cp);
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    dos::getDate(year, month, day, dayOfWeek);
    crt::writeLn("La data rilevata e':"_cp);
    crt::write("   ");
    crt::writeInt(day);
    crt::write(' ');
    crt::write(monthName(month));
    crt::write(' ');
    crt::writeInt(year);
    crt::write(", ");
    crt::write(weekdayName(dayOfWeek));
}

void timeScreen() {
    startScreen("                        *** ORA ATTUALE ***"_cp);
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    dos::getTime(hours, minutes, seconds, hundredths);
    crt::writeLn("L'ora rilevata e':"_cp);
    crt::write("   ");
    crt::writeInt(hours);
    crt::write(':');
    crt::writeInt(minutes);
    crt::write(':');
    crt::writeInt(seconds);
}

void currentDirectoryScreen() {
    startScreen("              *** DIRECTORY ATTUALE DI UN DISCO ***"_cp);
    const int drive = askDriveLetter();
    crt::write("Directory Attuale:"_cp);
    crt::write(dos::currentDirectory(drive));
    crt::writeLn();
}

// The drive is chosen once; each turn then browses that same drive until Esc is pressed at the
// closing prompt. Esc inside the browser only ends that turn.
void changeDirectoryLoop() {
    const char letter = chooseWorkingDrive();
    std::uint8_t answer = 0;
    do {
        // Asked again at each turn, so browsing starts from where the last change led. The letter
        // becomes a drive number: 'C' - 'A' + 1 = 3.
        std::string path = dos::currentDirectory(letter - 'A' + 1);
        changeDirectory(path);
        // A small window for the prompt, black on white, so that clrScr wipes only these three
        // rows and the list stays visible around it.
        crt::window(12, 15, 67, 17);
        crt::textColor(0);
        crt::textBackground(15);
        crt::clrScr();
        crt::gotoXY(4, 2);
        crt::write("Premi un tasto per cambiare ancora, Esc per uscire"_cp);
        answer = crt::readKey();
        // Full screen and white on red again, whether another turn follows or the loop ends here.
        crt::window(1, 1, 80, 25);
        crt::textColor(15);
        crt::textBackground(4);
    } while (answer != key::Esc);
}

// Rows is static constexpr, so the table outlives the call and is built at compile time. The last
// row names no function: it is the way back.
void diskInfoMenu() {
    // The screens that ask for a drive letter show the cursor meanwhile.
    // clang-format off
    static constexpr MenuRow Rows[] = {
        {" Bytes Liberi su Disco"_cp, "Numero di bytes liberi su un disco"_cp,           freeBytesScreen,        RowShowsCursor},
        {" Bytes Totali su Disco"_cp, "Numero di bytes totali su un disco"_cp,           totalBytesScreen,       RowShowsCursor},
        {" Versione Dos"_cp,          "Numero della versione DOS in uso"_cp,             dosVersionScreen},
        {" Visualizza Data"_cp,       "Visualizza la data attuale"_cp,                   dateScreen},
        {" Visualizza Ora"_cp,        "Visualizza l'ora attuale"_cp,                     timeScreen},
        {" Directory Attuale"_cp,     "Visualizza la directory corrente di un disco"_cp, currentDirectoryScreen, RowShowsCursor},
        {" Cambia Dir. Attuale"_cp,   "Cambia la directory attuale di un disco"_cp,      changeDirectoryLoop},
        {" Ritorno Disco Menu"_cp,    "Ritorna al menù disco"_cp},
    };
    // clang-format on
    runMenuLoop({"║ D I S C O   V A R I E ║"_cp, {36, 10, 62, 21}, Rows, MenuHidesCursor});
}
