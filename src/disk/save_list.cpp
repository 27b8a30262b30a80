#include "disk/save_list.h"

#include <functional>

#include "disk/disk_utilities.h"
#include "list/last_saved.h"
#include "list/question_file.h"
#include "list/question_list.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "ui/colours.h"
#include "ui/io_error.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr std::string_view Extension = ".ZMO";

void abortedMessage() {
    crt::writeLn(" : Operazione abortita!"_cp);
}

// A name typed for a save, as the name entry left it.
struct TypedTarget {
    char answer = 'N';  // 'S': go on
    SplitName split;
    std::string typed;             // with its extension, as the warning shows it: "B:TEST.ZMO"
    bool existed = false;          // the user agreed to replace the file found there
    int cursorX = 1, cursorY = 1;  // below the typed line, where a warning goes
};

// Another program saved a file of the name while this list was written:
// "esiste gia'" is asked now, where it would have been asked at first.
bool replaceTakenName(const TypedTarget& target) {
    blockCursor();
    crt::gotoXY(target.cursorX, target.cursorY);
    const char answer = overwriteWarning(target.typed);
    hideCursor();
    if (answer == 'S') return true;
    abortedMessage();
    return false;
}

// Writes the header and questions 1..questionCount to target, every step with
// the I/O error idiom. The old file is replaced only by a complete new one:
// after Abort the unfinished file is dropped (the record file is abandoned
// when it goes out of scope unclosed). showProgress runs once, after the file
// was created. A name typed for a new file is taken only while it is free:
// when another program has taken it since (at the creation, or while the
// records were written), asked says whether to replace it.
void writeListFile(const std::string& target, dos::Creation creation,
                   const std::function<bool()>& asked, const std::function<void()>& showProgress) {
    bool progressShown = false;
    for (;;) {
        dos::RecordFile file;
        bool taken = false;
        if (!ioStep([&] { dos::assign(file, target); })) return;
        if (!ioStep([&] {
                dos::rewrite(file, sizeof(Question), creation);
                taken = dos::ioPending() == dos::FileExists;
                if (taken) dos::ioResult();  // asked below, not an I/O error
            })) {
            return;
        }
        if (taken) {
            if (!asked()) return;
            creation = dos::Creation::MayReplace;
            continue;
        }
        if (!progressShown) {
            showProgress();
            progressShown = true;
        }
        if (!writeListRecords(file, listInMemory, [](auto write) { return ioStep(write); })) return;
        // Only here does the new file take the old one's place; when that
        // fails (or a record was left out with Ignore) the old file stays and
        // the error is shown: Retry writes the whole file again.
        dos::close(file);
        if (dos::ioPending() == dos::FileExists) {
            dos::ioResult();
            if (!asked()) return;
            creation = dos::Creation::MayReplace;
            continue;
        }
        // Written whole: what is in memory is what the file holds.
        if (dos::ioPending() == 0) noteListAsInFile(listInMemory);
        if (ioErrorPrompt() != 2) return;
    }
}

// The box that stays on screen while the list is written: "SALVANDO: " and
// the path, centred for the box's own formula; a path too long for the screen
// is cut in its middle.
void progressBox(std::string_view label, const std::string& path, std::size_t maxPath, int centre,
                 int extra) {
    const std::string shown = shortenPath(path, maxPath);
    const int length = static_cast<int>(shown.size());
    const int x1 = (centre - length) / 2;
    openBox(x1, 20, x1 + extra + length, 22, charColour4, videoColour4);
    crt::gotoXY(3, 2);
    writeBright(std::string(label) + shown);
    crt::window(1, 1, 80, 25);
}

// The name entry of both commands; the answer 'S' means go on.
TypedTarget askTarget() {
    TypedTarget target;
    target.typed = enterFileName(Extension);
    if (target.typed == Extension) return target;
    target.split = splitFileName(target.typed);
    target.cursorX = crt::whereX();
    target.cursorY = crt::whereY();
    target.existed = fileExists(target.split.directory, target.split.bareName, "*.ZMO");
    target.answer = target.existed ? overwriteWarning(target.typed) : 'S';
    return target;
}

// A file found at the check is replaced as the user agreed; a name found
// free must still be free when the file takes it.
dos::Creation creationFor(const TypedTarget& target) {
    return target.existed ? dos::Creation::MayReplace : dos::Creation::NewNameOnly;
}

}  // namespace

std::string enterFileName(std::string_view extension) {
    extension = extension.substr(0, 30);
    crt::window(1, 1, 80, 25);
    crt::textColor(15);
    crt::textBackground(4);
    crt::clrScr();
    for (;;) {
        crt::writeLn("                  Inserisci il nome del file da salvare."_cp);
        crt::writeLn("                         N.B: Senza estensione!"_cp);
        crt::writeLn(
            "      (Si deve inserire davanti il drive (altrimenti uso A:) ma NON il path)"_cp);
        crt::writeLn(
            "            (Per cambiare il path del drive usare l'opzione in \"Varie\")"_cp);
        crt::writeLn("                ENTER (senza nessun nome) per abortire l'operazione"_cp);
        crt::writeLn();
        crt::writeLn();
        crt::write("      >"_cp);
        const std::string typed = crt::readLn(255);
        if (typed.empty()) return std::string(extension);
        const NameCheck check = checkFileName(typed);
        if (check == NameCheck::Accepted) return upCase(typed) + std::string(extension);
        // Every attempt stays on screen, one below the other.
        if (check == NameCheck::Refused) crt::writeLn("Nome file non accettabile!"_cp);
    }
}

char overwriteWarning(std::string_view name) {
    if (soundOn) crt::sound(2000);  // sounds on while the warning is written
    writeBright("ATTENZIONE!"_cp);
    crt::write(" Il nome \""_cp);
    crt::write(name);
    crt::writeLn("\" esiste gia' sul disco."_cp);
    crt::writeLn("Se si continuera' con l'operazione, il file esistente sara' cancellato"_cp);
    writeBright("CONTINUO ? (S/N)"_cp);
    beep(1500, 100);
    crt::noSound();
    for (;;) {
        const char answer = upCase(static_cast<char>(crt::readKey()));
        if (answer == 'S' || answer == 'N') return answer;
    }
}

SplitName splitFileName(std::string_view name) {
    SplitName split;
    if (name.size() >= 2 && name[1] == ':') {
        split.drive = std::string(name.substr(0, 2));
        split.bareName = std::string(name.substr(2));
    } else {
        split.drive = "A:";
        split.bareName = std::string(name);
    }
    // A name of 9 or 10 characters is stored under its first 8, as DOS does.
    const std::size_t dot = split.bareName.rfind('.');
    if (dot != std::string::npos && dot > 8) split.bareName.erase(8, dot - 8);
    split.directory = dos::currentDirectory(split.drive[0] - 'A' + 1);
    if (!split.directory.empty() && split.directory.back() == '\\') split.directory.pop_back();
    return split;
}

void saveList() {
    blockCursor();
    TypedTarget typed;
    const bool named = !listFileName.empty();
    if (!named) typed = askTarget();
    hideCursor();
    if (!named && typed.answer != 'S') {
        abortedMessage();
        return;
    }
    const std::string target =
        named ? listFileName : typed.split.directory + "\\" + typed.split.bareName;
    // A path longer than the list's name can hold is not kept (nor written: path not found).
    if (target.size() <= dos::MaxPathLength) listFileName = target;
    bool keptOther = false;
    writeListFile(
        target, named ? dos::Creation::MayReplace : creationFor(typed),
        [&] {
            // Left to the file another program saved there, the list has no file of its own.
            keptOther = !replaceTakenName(typed);
            return !keptOther;
        },
        [&] { progressBox("SALVANDO: "_cp, target, SaveBoxMaxPath, 66, 13); });
    if (keptOther) listFileName.clear();
}

void saveListAs() {
    blockCursor();
    const TypedTarget typed = askTarget();
    hideCursor();
    if (typed.answer != 'S') {
        abortedMessage();
        return;
    }
    const std::string target = typed.split.directory + "\\" + typed.split.bareName;
    writeListFile(
        target, creationFor(typed), [&] { return replaceTakenName(typed); },
        [&] { progressBox("SALVANDO NUOVO NOME: "_cp, target, SaveAsBoxMaxPath, 56, 24); });
}
