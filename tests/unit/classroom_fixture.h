// A quiz of numbered questions and the class around it, for the classroom's
// tests: question n reads "Domanda n", its right answer is (n - 1) % 3 + 1.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "classroom/classroom.h"
#include "classroom/game.h"

namespace classroom_test {

using namespace classroom;

inline Quiz numberedQuiz(int questions, int askCount, int seconds) {
    Quiz quiz;
    quiz.listPath = "VERIFICA.ZMO";
    for (int n = 1; n <= questions; ++n) {
        quiz.questions.push_back(
            {n, "Domanda " + std::to_string(n), {"uno", "due", "tre"}, (n - 1) % 3 + 1});
    }
    quiz.askCount = askCount;
    quiz.answerSeconds = seconds;
    return quiz;
}

inline int rightChoice(const Game& game) {
    return game.currentQuestion().correctAnswer;
}

inline int wrongChoice(const Game& game) {
    return rightChoice(game) % 3 + 1;
}

inline PlayerId joinAs(Game& game, const std::string& name) {
    PlayerId id = 0;
    EXPECT_EQ(game.join(game.pin(), name, id), JoinResult::Joined) << name;
    return id;
}

inline nlohmann::json parsed(const std::string& text) {
    return nlohmann::json::parse(text);
}

}  // namespace classroom_test
