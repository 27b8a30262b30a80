#include "disk/load_list.h"

#include <string>

#include "disk/clear_memory.h"
#include "disk/disk_utilities.h"
#include "list/last_saved.h"
#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "ui/colours.h"
#include "ui/io_error.h"
#include "ui/screen.h"

namespace {

constexpr int Blink = 128;
constexpr int MarkWidth = 14;  // "◄──Selezionato" and its kin

// The drive choice and the picker; an empty name when the user left it.
std::string chooseFile(std::string& path) {
    const char drive = chooseWorkingDrive();
    path = dos::currentDirectory(drive - 'A' + 1);
    return pickFile(path, "*.ZMO"_cp);
}

void backOverMark() {
    crt::gotoXY(crt::whereX() - MarkWidth, crt::whereY());
}

void reportOutcome(ReadOutcome outcome) {
    crt::writeLn(outcome == ReadOutcome::Complete ? ":Elenco Domande Caricato!"_cp
                                                  : ":Elenco Domande Caricato In Parte!"_cp);
}

// Opens the file and reads it into the list, every step with the I/O error
// idiom. Abort ends at once without a message; so does Ignore after the file
// could not be opened, since nothing can be read from it.
void readInto(const std::string& fileName, HeaderUse use, int paper) {
    dos::RecordFile file;
    if (!ioStep([&] { dos::assign(file, fileName); })) return;
    if (!ioStep([&] { dos::reset(file, QuestionRecordSize); })) return;
    if (!file.isOpen()) return;
    const ReadOutcome outcome = readQuestionFile(file, use, promptedStep, listInMemory);
    if (outcome == ReadOutcome::Abandoned) return;
    crt::textColor(charColour1);
    crt::textBackground(paper);
    reportOutcome(outcome);
    dos::close(file);
}

}  // namespace

void loadList() {
    std::string path;
    const std::string name = chooseFile(path);
    if (name.empty()) {
        crt::writeLn(":Operazione abortita!"_cp);
        return;
    }
    crt::write("◄──Selezionato"_cp);
    backOverMark();
    clearMemory();
    // The list holds what the file gives and nothing else: a file that cannot
    // be opened, or whose header is abandoned, leaves no question to play
    // (not the cleared memory's blank one).
    questionCount = 0;
    crt::textBackground(videoColour2);
    crt::textColor(charColour1 + Blink);
    writeBright("◄──Caricando  "_cp);
    backOverMark();
    crt::textColor(charColour1);
    // Named before it is opened: the game follows even when reading is
    // abandoned. A path longer than the name can hold is not kept: the file
    // cannot be opened under it either (path not found).
    const std::string chosen = path + "\\" + name;
    listFileName = chosen.size() <= dos::MaxPathLength ? chosen : std::string();
    readInto(chosen, HeaderUse::Load, videoColour2);
    fitListToGame(listInMemory);
    noteListAsInFile(listInMemory);  // what the file gave is no change of the user's
}

void appendList() {
    std::string path;
    const std::string name = chooseFile(path);
    if (name.empty()) {
        crt::writeLn(":Operazione abortita!"_cp);
        return;
    }
    crt::textColor(charColour1 + Blink);
    crt::write("◄──Aggiungendo"_cp);
    backOverMark();
    crt::textColor(charColour1);
    readInto(path + "\\" + name, HeaderUse::Append, 4);
    fitListToGame(listInMemory);
}
