/*
 * Runs the full-screen question editor: it shows one question of the shared list, reads keys and
 * changes the record in place, so an edit is in memory at once and Esc has nothing to take back. A
 * turn of Editor::run marks the cell under the cursor, waits for an accepted key, acts on it
 * through the key table or inserts it as a character, and draws the question again. Extended keys
 * may push question, field or cursor out of range, and the corrections must follow before the
 * record is read again. showQuestion and drawEditCell must agree on the screen positions, since
 * one draws whole fields and the other single cells over them.
 */
#include "editor/editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "disk/load_list.h"
#include "disk/save_list.h"
#include "editor/text_ops.h"
#include "list/question_list.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t CtrlC = 3, CtrlE = 5, CtrlS = 19;

// One key press as two bytes. For a plain key scan stays 0, and the key table relies on that when
// it compares both.
struct Key {
    std::uint8_t code = 0;  // 0 for an extended key
    std::uint8_t scan = 0;
};

// Declared ahead because waitForKey asks for a binding, while the table itself needs the finished
// Editor for its member pointers.
struct EditorKey;
const EditorKey* boundKey(const Key& k);

// The editor's state for one run.
struct Editor {
    // Counts from 1. F9 and F10 may leave it one step outside the list until
    // correctAfterExtendedKey.
    int currentQuestion = 1;
    // 1 is the text, 2 to 4 are the answers (index editField - 2), 5 is the number of the correct
    // answer.
    int editField = 1;
    // Counts from 1 to length + 1; the last place is the empty cell after the text, where typing
    // appends.
    int cursorPos = 1;
    // Marks in the current question's text, kept so that enter can test the limit. It must be
    // counted again whenever the text or the question changes.
    int lineBreaks = 0;

    Question& question() { return questions[currentQuestion]; }
    int fieldLength() {
        if (editField == 1) return static_cast<int>(question().text.size());
        if (editField <= 4) return static_cast<int>(question().answers[editField - 2].size());
        return 0;
    }
    void countLineBreaks() { lineBreaks = countChar(question().text.view(), LineBreakMark); }

    // Reads until the key is bound or typable, with a beep for a rejected one. The second byte of
    // an extended key is taken at once, or it would come back as a key of its own.
    Key waitForKey() {
        Key k;
        bool rejected = false;
        do {
            if (rejected) beep(2000, 300);
            k.code = crt::readKey();
            k.scan = k.code == 0 ? crt::readKey() : 0;
            rejected = true;
        } while (!boundKey(k) && !(k.code != 0 && isTypable(k.code)));
        return k;
    }

    // The key click lasts as long as the cell takes to redraw.
    void click() {
        if (soundOn) crt::sound(100);
        // Field colours take the cursor's highlight off the cell before the key moves the cursor
        // or changes the text.
        drawEditCell(cursorPos, editField, videoColour1, charColour1, currentQuestion);
        if (soundOn) crt::sound(200);
        hideCursor();
        crt::noSound();
    }

    // Restores only the background and the key help; run draws the question itself after the
    // corrections.
    void redrawAfterDisk() {
        clearScreen(charColour1, videoColour2);
        showEditorKeys();
    }

    // The extended keys.
    void fieldUp() { --editField; }
    void fieldDown() { ++editField; }
    void cursorLeft() { --cursorPos; }
    void cursorRight() { ++cursorPos; }
    void cursorHome() { cursorPos = 1; }
    void cursorEnd() {
        if (editField <= 4) cursorPos = fieldLength() + 1;
    }
    void wordLeftKey() {
        if (editField == 1) wordLeft(question().text, cursorPos);
        if (editField >= 2 && editField <= 4)
            wordLeft(question().answers[editField - 2], cursorPos);
    }
    void wordRightKey() {
        if (editField == 1) wordRight(question().text, cursorPos);
        if (editField >= 2 && editField <= 4)
            wordRight(question().answers[editField - 2], cursorPos);
    }
    void previousQuestion() { stepQuestion(-1); }
    void nextQuestion() { stepQuestion(1); }
    // The new question is read only if it exists. At either end of the list field and cursor stay
    // as they are, and the corrections bring the number back with a beep.
    void stepQuestion(int step) {
        currentQuestion += step;
        if (currentQuestion >= 1 && currentQuestion <= questionCount) {
            countLineBreaks();
            cursorPos = 1;
            editField = 1;
        }
    }
    // F2, Ctrl+F2 and F3: the disk command, then the editor's screen again.
    template <void (*Command)()>
    void diskKey() {
        Command();
        redrawAfterDisk();
    }

    // The corrections after every extended key.
    void correctAfterExtendedKey() {
        // The question number is put right first, because fieldLength below reads that question.
        if (currentQuestion < 1) {
            currentQuestion = 1;
            beep(150, 200);
        }
        if (currentQuestion > questionCount) {
            currentQuestion = questionCount;
            beep(150, 200);
        }
        if (cursorPos < 1) cursorPos = 1;
        // Up from the text gives 0 and wraps to field 5; Down from 5 gives 6 and wraps to 1. This
        // comes before the cursor test, whose limit depends on the field.
        if (editField < 1) editField = 5;
        if (editField > 5) editField = 1;
        if (editField == 5) {
            cursorPos = 1;
        } else {
            // A move to a shorter field pulls the cursor in: from place 25 to an answer of 12
            // characters it lands on 13.
            cursorPos = std::min(cursorPos, fieldLength() + 1);
        }
    }

    void enter() {
        if (editField != 1) {
            beep(2000, 200);
        } else if (lineBreaks >= MaxLineBreaks) {
            beep(1000, 200);
        } else {
            insertChar(question().text, 255, LineBreakMark, cursorPos);
            cursorPos = std::min(cursorPos, MaxTextCursor);
            // A full text may have taken no mark, or lost one at its end.
            countLineBreaks();
        }
    }

    void typed(char ch) {
        if (editField == 1) {
            // No test for a full text: its last character makes room.
            insertChar(question().text, 255, ch, cursorPos);
            cursorPos = std::min(cursorPos, MaxTextCursor);
            countLineBreaks();  // a mark at the end of a full text may have gone
        } else if (editField <= 4) {
            PString<30>& answer = question().answers[editField - 2];
            if (answer.size() < 30) {
                insertChar(answer, 30, ch, cursorPos);
                cursorPos = std::min(cursorPos, MaxAnswerCursor);
            } else {
                beep(2000, 300);
            }
        } else if (ch >= '1' && ch <= '3') {
            // Stored as a number from 1 to 3, not as a character: '2' becomes 2.
            question().correctAnswer = static_cast<std::uint8_t>(ch - '0');
        } else {
            beep(2000, 300);
        }
    }

    void backspace() {
        if (editField == 1) deletePrevChar(question().text, cursorPos);
        if (editField >= 2 && editField <= 4)
            deletePrevChar(question().answers[editField - 2], cursorPos);
        cursorPos = std::max(cursorPos, 1);
        // Deleting a mark frees one for Enter.
        countLineBreaks();
    }

    enum class Block { Copy, Swap, Empty };
    // Makes one function without arguments per operation, so that the key table can hold it as a
    // plain member pointer.
    template <Block Operation>
    void blockKey() {
        blockOperation(Operation);
    }

    // The title on the box's top border and the prompts with the columns of
    // their numbers; emptying asks for one number only.
    struct BlockScreen {
        std::string_view title;
        int titleColumn;
        std::string_view prompt1;
        int column1;
        std::string_view prompt2;
        int column2;
    };
    // Indexed by Block, so the rows must keep the order of its values. A number stands one blank
    // after its prompt: the first prompt has 37 characters from column 20, which gives column 58.
    static constexpr BlockScreen BlockScreens[] = {
        {"COPIA: Destinazione ◄── Sorgente"_cp, 27, "Numero Domanda Da Copiare (sorgente):"_cp, 58,
         "Numero Domanda Su cui Copiare (destinaz):"_cp, 62},
        {"SPOSTA: Destinazione ◄──► Sorgente"_cp, 27, "Numero Domanda Uno (sorgente):"_cp, 51,
         "Numero Domanda Due (destinazione):"_cp, 55},
        {"ELIMINA: Sorgente"_cp, 30, "Numero Domanda Da Eliminare (sorgente):"_cp, 60, {}, 0},
    };

    void blockOperation(Block op) {
        openBox(16, 18, 68, 23, charColour1, videoColour3);
        beep(150, 100);
        // Back to the whole screen, so that the positions below count from its corner and not from
        // the box's.
        crt::window(1, 1, 80, 25);
        const BlockScreen& screen = BlockScreens[static_cast<int>(op)];
        writeAt(screen.titleColumn, 18, screen.title, charColour1, videoColour3);
        writeAt(20, 20, screen.prompt1, charColour2, videoColour3);
        // 0 means Esc; it skips the second prompt and leaves the list untouched.
        const int first = pickQuestionNumber(screen.column1, 20, currentQuestion);
        int second = 0;
        if (first != 0 && op != Block::Empty) {
            writeAt(20, 21, screen.prompt2, charColour2, videoColour3);
            second = pickQuestionNumber(screen.column2, 21, first);
        }
        if (first != 0 && (op == Block::Empty || second != 0)) {
            switch (op) {
                case Block::Copy:
                    questions[second] = questions[first];  // the whole record, byte for byte
                    currentQuestion = second;
                    break;
                case Block::Swap:
                    std::swap(questions[first], questions[second]);
                    // The editor follows the question that was first: after swapping 3 and 7, the
                    // old 3 stands at 7 and is shown.
                    currentQuestion = second;
                    break;
                case Block::Empty:
                    clearQuestion(questions[first]);
                    currentQuestion = first;
                    break;
            }
            countLineBreaks();
        }
        // Clearing the help rows 18 to 25 also wipes the box on rows 18 to 23. The question is
        // drawn again because the number prompts have shown others in its place.
        showEditorKeys();
        showQuestion(currentQuestion);
    }

    void run();
};

// Every key the editor takes besides the typable characters; any other key
// beeps and is read again. Each extended key is followed by the corrections.
struct EditorKey {
    std::uint8_t code;         // 0 for an extended key
    std::uint8_t scan;         // an extended key's second code
    void (Editor::*action)();  // none for Esc, which ends the editor
};

// clang-format off
constexpr EditorKey EditorKeys[] = {
    {0,              scan::Up,        &Editor::fieldUp},
    {0,              scan::Down,      &Editor::fieldDown},
    {0,              scan::Left,      &Editor::cursorLeft},
    {0,              scan::Right,     &Editor::cursorRight},
    {0,              scan::Home,      &Editor::cursorHome},
    {0,              scan::End,       &Editor::cursorEnd},
    {0,              scan::CtrlLeft,  &Editor::wordLeftKey},
    {0,              scan::CtrlRight, &Editor::wordRightKey},
    {0,              scan::F9,        &Editor::previousQuestion},
    {0,              scan::F10,       &Editor::nextQuestion},
    {0,              scan::F2,        &Editor::diskKey<saveList>},
    {0,              scan::CtrlF2,    &Editor::diskKey<saveListAs>},
    {0,              scan::F3,        &Editor::diskKey<appendList>},
    {key::Enter,     0,               &Editor::enter},
    {key::Backspace, 0,               &Editor::backspace},
    {CtrlC,          0,               &Editor::blockKey<Editor::Block::Copy>},
    {CtrlS,          0,               &Editor::blockKey<Editor::Block::Swap>},
    {CtrlE,          0,               &Editor::blockKey<Editor::Block::Empty>},
    {key::Esc,       0,               nullptr},
};
// clang-format on

const EditorKey* boundKey(const Key& k) {
    // Both bytes must match, so Ctrl+C (3, 0) is not taken for an extended key whose scan code is
    // 3.
    for (const EditorKey& bound : EditorKeys) {
        if (bound.code == k.code && bound.scan == k.scan) return &bound;
    }
    return nullptr;
}

void Editor::run() {
    // An empty list (a file without questions) opens as a list of one
    // blank question, as if its size had been set to 1.
    if (questionCount < 1) {
        questionCount = 1;
        // No more questions may be asked than the list now holds.
        if (askCount > questionCount) askCount = questionCount;
    }
    clearScreen(charColour1, videoColour2);
    currentQuestion = 1;
    countLineBreaks();
    cursorPos = 1;
    editField = 1;
    showQuestion(1);
    showEditorKeys();
    for (;;) {
        // Marks the cursor's cell and leaves the screen cursor on it; click undoes the colours
        // once a key is in.
        drawEditCell(cursorPos, editField, charColour2, videoColour2, currentQuestion);
        blockCursor();
        const Key k = waitForKey();
        click();
        const EditorKey* bound = boundKey(k);
        // Without a binding the key is typable, since waitForKey lets nothing else through.
        if (!bound) {
            typed(static_cast<char>(k.code));
        } else if (bound->action) {
            (this->*bound->action)();
        }
        // Must come before showQuestion, which uses currentQuestion as an index without testing
        // it.
        if (k.code == 0) correctAfterExtendedKey();
        showQuestion(currentQuestion);
        if (k.code == key::Esc) return;
    }
}

void labelColours() {
    crt::textColor(charColour1);
    crt::textBackground(videoColour2);
}

void fieldColours() {
    crt::textColor(videoColour1);
    crt::textBackground(charColour1);
}

// clrEol fills with the current background, so the caller sets the colours first.
void clearRow(int row) {
    crt::gotoXY(1, row);
    crt::clrEol();
}

}  // namespace

// Leaves out the control codes, 127, the line and block characters 179 to 223, and 255. In code
// page 437, 130 (é) can be typed and 196 (─) cannot.
bool isTypable(std::uint8_t code) {
    return (code >= 32 && code <= 126) || (code >= 128 && code <= 178) ||
           (code >= 224 && code <= 254);
}

// Draws all fields of a question, clearing their rows first so that nothing is left of a longer
// text. The number must be a valid index.
void showQuestion(int number) {
    const Question& q = questions[number];
    labelColours();
    clearRow(1);
    writeAt(3, 1, "DOMANDA NUMERO: "_cp, charColour1, videoColour2);
    fieldColours();
    crt::writeInt(number);
    crt::writeLn();

    labelColours();
    // Four rows hold the longest text: 7 columns of label and 255 characters make 262 cells, and
    // three rows have only 240.
    for (int row = 3; row <= 6; ++row) clearRow(row);
    writeAt(1, 3, "Testo: "_cp, charColour1, videoColour2);
    writeAt(8, 3, q.text.view(), videoColour1, charColour1);

    for (int i = 1; i <= 3; ++i) {
        // Set again on every pass, because the answer written before has left the field colours
        // on.
        labelColours();
        clearRow(i + 7);
        writeAt(1, i + 7, "Risposta "_cp, charColour1, videoColour2);
        // Nine characters of label, two for the number and two for the colon and blank put the
        // answer at column 14, where drawEditCell expects it.
        crt::writeInt(i, 2);
        crt::write(": "_cp);
        writeAt(14, i + 7, q.answers[i - 1].view(), videoColour1, charColour1);
    }

    labelColours();
    clearRow(11);
    writeAt(1, 11, "Risposta Corretta: "_cp, charColour1, videoColour2);
    fieldColours();
    crt::writeInt(q.correctAnswer);
    crt::writeLn();
}

void showEditorKeys() {
    labelColours();
    for (int row = 18; row <= 25; ++row) clearRow(row);
    const auto line = [](int column, int row, std::string_view text) {
        writeAt(column, row, text, charColour2, videoColour2);
    };
    line(12, 18, "Tasti: Cursore - sposta cursore (Home,End,Ctrl+Left/Right)"_cp);
    line(20, 19, "F9/F10 - domanda precedente/successiva"_cp);
    line(23, 20, "Esc - fine edit domande"_cp);
    line(17, 21, "Caratteri - inserimento nelle righe"_cp);
    line(23, 22, "Del - cancella carattere precedente su stringa"_cp);
    line(1, 23, "  Tasti Speciali: Enter (max:"_cp);
    // Continues right after the text just written, in the colours it left.
    crt::writeInt(MaxLineBreaks);
    crt::write(')');
    line(4, 24, "Tasti di Edit: Ctrl + (C)opia, (S)posta, (E)limina"_cp);
    // The last row gets no new line: the screen must not scroll.
    line(1, 25, "    Tasti di I/O: F2=Salva domande; ^F2=Salva come..; F3=Accoda a Dom Attuali"_cp);
}

void drawEditCell(int pos, int editField, int ink, int paper, int number) {
    const Question& q = questions[number];
    crt::textColor(ink);
    crt::textBackground(paper);
    int column = 0, row = 0;
    if (editField == 1) {
        // The text starts at column 8 of row 3 and wraps at 80: place 73 is column 80 of row 3,
        // place 74 is column 1 of row 4.
        column = (pos + 6) % 80 + 1;
        row = (pos + 6) / 80 + 3;
        crt::gotoXY(column, row);
        // Past the end there is no character to show, so a shaded cell stands for the empty place.
        crt::write(pos <= static_cast<int>(q.text.size()) ? q.text.at(pos) : "▒"_cp[0]);
    } else if (editField <= 4) {
        const PString<30>& answer = q.answers[editField - 2];
        column = pos + 13;
        row = editField + 6;
        crt::gotoXY(column, row);
        crt::write(pos <= static_cast<int>(answer.size()) ? answer.at(pos) : "░"_cp[0]);
    } else {
        column = pos + 19;
        row = 11;
        crt::gotoXY(column, row);
        crt::writeInt(q.correctAnswer);
    }
    // Writing moved the screen cursor on; it goes back onto the cell.
    crt::gotoXY(column, row);
}

// Lets the user leaf through the questions with F9 and F10, showing the one under choice. Returns
// its number on Enter or Space, 0 on Esc.
int pickQuestionNumber(int column, int row, int initial) {
    int number = initial;
    for (;;) {
        showQuestion(number);
        writeAt(column, row, "", charColour1, videoColour3);
        // Three places wide, so that going from 100 to 99 leaves no old digit behind.
        crt::writeInt(number, 3);
        std::uint8_t code = 0;
        do {
            code = crt::readKey();  // single codes: F9 is 0 then 67, and the 0 is ignored
        } while (code != key::Enter && code != key::Esc && code != key::Space && code != scan::F9 &&
                 code != scan::F10);
        if (code == scan::F9) --number;
        if (code == scan::F10) ++number;
        // Stops at both ends without wrapping. The inner max keeps the upper limit from falling
        // below 1, which std::clamp does not allow.
        number = std::clamp(number, 1, std::max<int>(questionCount, 1));
        if (code == key::Enter || code == key::Space) return number;
        if (code == key::Esc) return 0;
    }
}

// The state is new for every call, so editing starts at the text of question 1.
void editQuestions() {
    Editor editor;
    editor.run();
}
