// A question file read into a quiz by the program's own reader: the header's
// answer time and questions per game, then the questions, each incomplete one
// (no text, an empty answer, no right answer) left out and named.
#pragma once

#include <string>

#include "classroom/quiz.h"

namespace classroom {

// false with an Italian reason when the file cannot be read or holds no
// complete question. The answer time is the header's whole seconds (at least
// 1); the questions per game are the header's, within 1..the complete ones.
bool loadQuiz(const std::string& path, Quiz& quiz, std::string& reason);

}  // namespace classroom
