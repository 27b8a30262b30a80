#include "settings/settings_dialogs.h"

#include <algorithm>

#include "editor/editor.h"
#include "list/question_list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Dialog {
    std::string_view title;
    std::string_view line4;
    int column4;
    std::string_view line5;
    int column5;
    std::string line6;  // from column 6, or from the frame when it starts with "│"
    long current;       // shown after "Attuale:"
    long low, high;
};

// Draws the box, then asks until a number within the bounds or an empty line.
// Returns true with the accepted value.
bool runDialog(const Dialog& d, std::int32_t& accepted) {
    openBox(40, 10, 74, 20, charColour4, videoColour4);
    writeTitleBlock(d.title);
    writeLineAt(d.column4, d.line4);
    writeLineAt(d.column5, d.line5);
    const bool onFrame = d.line6.rfind("│"_cp, 0) == 0;
    writeLineAt(onFrame ? 1 : 6, d.line6);
    crt::gotoXY(1, 7);
    crt::write("│         Attuale:"_cp);
    crt::writeInt(d.current);
    for (;;) {
        std::string text;
        std::int32_t value = 0;
        int errorPos = 0;
        readNumber(text, value, errorPos);
        if (errorPos == 0 && value >= d.low && value <= d.high) {
            accepted = value;
            return true;
        }
        if (text.empty()) return false;  // an empty line or Esc leaves everything as it was
    }
}

// The input field: the typed line is echoed in the box's columns 16 to 34,
// left of its right frame; a longer line shows its end there.
constexpr int FieldColumn = 16;
constexpr int FieldCells = 19;
constexpr std::size_t TextLength = 30;  // what the number is read from

// The last cell stays free for the cursor, which stands after the line.
void showFieldLine(const std::string& line) {
    const std::size_t shown = std::min(line.size(), static_cast<std::size_t>(FieldCells - 1));
    const std::string tail = line.substr(line.size() - shown);
    crt::gotoXY(FieldColumn, 9);
    crt::write(tail + std::string(FieldCells - tail.size(), ' '));
    crt::gotoXY(FieldColumn + static_cast<int>(shown), 9);
}

// Line input with echo, Backspace and Enter. The whole line is kept, however
// long, so Backspace always takes back the last character typed. Esc gives
// the line up: it ends as an empty one, which leaves the dialog.
std::string readFieldLine() {
    std::string line;
    for (;;) {
        const std::uint8_t code = crt::readKey();
        if (code == 0) {
            crt::readKey();  // an extended key has no place in a line
            continue;
        }
        if (code == key::Esc) {
            line.clear();
            break;
        }
        if (code == key::Enter) break;
        if (code == key::Backspace) {
            if (line.empty()) continue;
            line.pop_back();
        } else if (code >= key::Space && code != 127) {
            line += static_cast<char>(code);
        } else {
            continue;
        }
        showFieldLine(line);
    }
    crt::writeLn();
    return line;
}

// Starts a new list, once confirmed: its size asked, then the editor on it.
void startNewList() {
    if (!confirmPrompt()) return;
    clearList(listInMemory);
    askQuestionCount();
    editQuestions();
}

std::string rangeLine(long high) {
    return std::string("│       (Numero tra 1 e "_cp) + std::to_string(high) + ")";
}

}  // namespace

void convertNumber(std::string_view text, std::int32_t& value, int& errorPos) {
    value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexDigit(text[i])
                                     : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0) break;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) {
            errorPos = static_cast<int>(i) + 1;
            return;
        }
        anyDigit = true;
    }
    if (!anyDigit || i < text.size()) {
        errorPos = static_cast<int>(i) + 1;
        return;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    errorPos = 0;
}

void readNumber(std::string& text, std::int32_t& value, int& errorPos) {
    crt::gotoXY(15, 9);
    crt::write(std::string("»"_cp) + std::string(19, ' '));
    crt::delay(100);
    blockCursor();
    crt::gotoXY(15, 9);
    crt::write('>');
    text = readFieldLine().substr(0, TextLength);
    hideCursor();
    convertNumber(text, value, errorPos);
}

void askAnswerTime() {
    std::int32_t seconds = 0;
    if (runDialog({"║  M O D I F I C A   T E M P O  ║"_cp, "Inserisci il tempo massimo di"_cp, 4,
                   "risposta per ogni domanda:"_cp, 5, std::string("(in SECONDI tra 1 a 99)"_cp),
                   answerTime / 100, 1, 99},
                  seconds)) {
        answerTime = static_cast<std::uint16_t>(seconds * 100);
    }
}

void askQuestionCount() {
    std::int32_t count = 0;
    if (runDialog({"║  N U M E R O   D O M A N D E  ║"_cp, "Inserisci il numero totale"_cp, 5,
                   "delle domande in elenco."_cp, 7, rangeLine(MaxQuestions), questionCount, 1,
                   MaxQuestions},
                  count)) {
        questionCount = static_cast<std::int16_t>(count);
        if (askCount > questionCount) askCount = questionCount;
    }
}

void askQuestionsPerGame() {
    std::int32_t count = 0;
    if (runDialog({"║  N . D O M .   D A   F A R E  ║"_cp, "Inserisci il numero delle domande"_cp,
                   2, "da fare all'utente in ogni gioco."_cp, 2, rangeLine(questionCount), askCount,
                   1, questionCount},
                  count)) {
        askCount = static_cast<std::int16_t>(count);
    }
}

void questionsMenu() {
    // clang-format off
    static constexpr MenuRow Rows[] = {
        {"  Edita Elenco Attuale"_cp, "Edita l'elenco di domande attualmente in memoria"_cp,                           editQuestions},
        {"  Crea  Elenco Nuovo"_cp,   "Crea un nuovo elenco di domande, cancellando quello attualmente in memoria"_cp, startNewList},
        {"  Ritorno Crea Menu"_cp,    "Ritorno al menù di creazione"_cp},
    };
    // clang-format on
    runMenuLoop({"║     D O M A N D E     ║"_cp, {36, 12, 62, 18}, Rows});
}
