// A register in a fresh temporary folder, and a few calls that play games
// into it the way the live game will.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classroom/registro/registro.h"

namespace registro_test {

using namespace classroom::registro;

class RegistroFiles : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("zamo-registro-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& name = "registro.sqlite") const {
        return (dir / name).string();
    }
};

inline classroom::QuizQuestion question(int listNumber, const std::string& text, int right,
                                        std::array<std::string, 3> answers = {"a", "b", "c"}) {
    return {listNumber, text, answers, right};
}

// A pupil's answers to a game's questions: 0 for none, else the choice.
struct Played {
    std::string name;  // CP437
    std::vector<int> choices;
};

// Plays a whole game of the list's questions (all asked, in order), each
// right answer worth 100 points; returns the game's id.
inline Id playGame(Registro& r, std::optional<Id> classId, const std::string& listFile,
                   const std::string& startedAt, const std::vector<classroom::QuizQuestion>& qs,
                   const std::vector<Played>& pupils, int passPercent = 60) {
    const Id game =
        r.beginGame({classId, listFile, startedAt, {20, static_cast<int>(qs.size()), passPercent}});
    std::vector<Id> ids;
    for (const Played& p : pupils) {
        const JoinResult join = r.joinPupil(game, p.name, true);
        EXPECT_EQ(join.outcome, JoinOutcome::Joined) << p.name;
        ids.push_back(join.pupilId);
    }
    for (std::size_t k = 0; k < qs.size(); ++k) {
        r.recordQuestion(game, static_cast<int>(k + 1), qs[k]);
        for (std::size_t i = 0; i < pupils.size(); ++i) {
            const int choice = pupils[i].choices[k];
            if (choice == 0) continue;
            const bool right = choice == qs[k].correctAnswer;
            r.recordAnswer(
                {game, ids[i], static_cast<int>(k + 1), choice, right, right ? 100 : 0, 1500});
        }
    }
    r.endGame(game, startedAt);
    return game;
}

}  // namespace registro_test
