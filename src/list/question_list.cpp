#include "list/question_list.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp437.h"
#include "ui/colours.h"
#include "ui/screen.h"

std::array<Question, MaxQuestions + 1> questions{};
std::int16_t questionCount = 1;
std::int16_t askCount = 1;
std::uint16_t answerTime = 2000;
std::string listFileName;
std::string listDate = "Data: oggi";
std::string listCreator(programBanner.substr(0, 10));

void clearQuestion(Question& q) {
    // Blanks in every position, so a new list reaches the disk without stale memory.
    q.text.blank();
    for (PString<30>& answer : q.answers) answer.blank();
    q.correctAnswer = 0;
}

void clearList() {
    for (int n = 1; n <= MaxQuestions; ++n) clearQuestion(questions[n]);
    listFileName.clear();
    listDate = "Data: oggi";
    listCreator = std::string(programBanner.substr(0, 10));
}

void clearMemory() {
    const int x = crt::whereX();
    const int y = crt::whereY();
    openBox(10, 10, 50, 15, charColour1, videoColour3);
    writeAt(5, 3, "CANCELLAZIONE MEMORIA IN CORSO"_cp, charColour1, videoColour3);
    writeAt(15, 4, "ATTENDERE..."_cp, charColour1 + 128, videoColour3);
    questionCount = 1;
    askCount = 1;
    answerTime = 2000;
    clearList();
    writeAt(12, 4, "OPERAZIONE ESEGUITA"_cp, charColour1, videoColour3);
    crt::window(1, 1, 80, 25);
    crt::gotoXY(x, y);
}

int countChar(std::string_view text, char ch) {
    return static_cast<int>(std::count(text.begin(), text.end(), ch));
}
