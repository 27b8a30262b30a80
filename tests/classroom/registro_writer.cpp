// A small driver of the register for the tests that need another process:
//
//   registro_writer answers FILE CLASS COUNT
//       plays one game of CLASS and records COUNT answers, as fast as it can,
//       printing "ack N" the moment answer N is taken (N is also its
//       elapsed_ms, so that a test finds each one again), then "done"
//   registro_writer sample FILE
//       plays two games of class 3A (its list of names given first), with
//       names a spreadsheet could take for formulas
//   registro_writer route FILE SECRET TARGET
//       the server's reply to GET TARGET with the register FILE open: its
//       status and content type on a line each, then its body (for the
//       page's browser test, which serves the page through it)
//
// Exit codes: 0 done, 1 the register refused, 2 a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "classroom/registro/class_list.h"
#include "classroom/registro/registro.h"
#include "classroom/server/registro_routes.h"
#include "classroom/server/static_files.h"

namespace {

using namespace classroom::registro;

constexpr int PupilsAGame = 30;

classroom::QuizQuestion questionNumber(int n) {
    return {n, "Domanda " + std::to_string(n) + "?", {"uno", "due", "tre"}, 1 + n % 3};
}

int answers(const std::string& path, const std::string& className, long count) {
    Registro r(path);
    const Id classId = r.ensureClass(className);
    const Id game = r.beginGame({classId,
                                 "CARICO.ZMO",
                                 "2026-03-02 10:00:00",
                                 {20, static_cast<int>(count / PupilsAGame + 1), 60}});
    Id pupils[PupilsAGame];
    for (int i = 0; i < PupilsAGame; ++i) {
        pupils[i] = r.joinPupil(game, "Alunno " + std::to_string(i + 1), true).pupilId;
    }
    for (long n = 0; n < count; ++n) {
        const int question = static_cast<int>(n / PupilsAGame) + 1;
        if (n % PupilsAGame == 0) r.recordQuestion(game, question, questionNumber(question));
        const int choice = 1 + static_cast<int>(n % 3);
        r.recordAnswer({game, pupils[n % PupilsAGame], question, choice,
                        choice == questionNumber(question).correctAnswer, 100, n});
        std::printf("ack %ld\n", n);
        std::fflush(stdout);
    }
    r.endGame(game, "2026-03-02 10:30:00");
    std::printf("done\n");
    return 0;
}

int sample(const std::string& path) {
    Registro r(path);
    const Id classId = r.ensureClass("3A");
    std::vector<ClassListProblem> problems;
    r.applyClassList(
        classId, readClassList("Anna Rossi\nNicolò Bianchi +50%\n=1+1\n-Meno\nDario\n", problems));
    const classroom::QuizQuestion qs[] = {
        {1, "Capitale d'Italia?", {"Roma", "Milano", "Napoli"}, 1},
        {2, "2+2?", {"3", "4", "5"}, 2}};
    const char* names[] = {"Anna Rossi", "nicolo bianchi", "=1+1", "-meno"};
    const int choices[2][4][2] = {{{1, 2}, {1, 3}, {2, 3}, {1, 0}},
                                  {{1, 1}, {1, 2}, {1, 2}, {3, 3}}};
    const char* dates[] = {"2026-03-02 10:30:00", "2026-03-06 09:00:00"};
    for (int g = 0; g < 2; ++g) {
        const Id game = r.beginGame({classId, "/scuola/VERIFICA.ZMO", dates[g], {20, 2, 60}});
        Id ids[4];
        for (int p = 0; p < 4; ++p) ids[p] = r.joinPupil(game, names[p], false).pupilId;
        for (int q = 0; q < 2; ++q) {
            r.recordQuestion(game, q + 1, qs[q]);
            for (int p = 0; p < 4; ++p) {
                const int c = choices[g][p][q];
                if (c == 0) continue;
                const bool right = c == qs[q].correctAnswer;
                r.recordAnswer({game, ids[p], q + 1, c, right, right ? 1500 : 0, 4000});
            }
        }
        r.endGame(game, dates[g]);
    }
    return 0;
}

int route(const std::string& path, const std::string& secret, const std::string& target) {
    Registro r(path);
    const std::size_t mark = target.find('?');
    const std::string where = target.substr(0, mark);
    const std::string query = mark == std::string::npos ? "" : target.substr(mark + 1);
    std::optional<classroom::server::Reply> reply =
        classroom::server::registroRoute(where, query, &r, secret);
    if (!reply && where == "/favicon.ico")
        reply = classroom::server::Reply{204, "image/x-icon", "", {}};
    if (!reply) {
        const classroom::server::StaticFile* file = classroom::server::findStaticFile(where);
        reply = file ? classroom::server::Reply{200,
                                                std::string(file->contentType),
                                                std::string(file->bytes),
                                                {}}
                     : classroom::server::Reply{404, "text/plain", "", {}};
    }
    std::cout << reply->status << '\n' << reply->contentType << '\n' << reply->body << std::flush;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "answers" && argc == 5) return answers(argv[2], argv[3], std::atol(argv[4]));
        if (mode == "sample" && argc == 3) return sample(argv[2]);
        if (mode == "route" && argc == 5) return route(argv[2], argv[3], argv[4]);
    } catch (const RegistroError& e) {
        std::cerr << "registro_writer: " << e.what() << '\n';
        return 1;
    }
    std::cerr
        << "uso: registro_writer answers FILE CLASSE N | sample FILE | route FILE SECRET TARGET\n";
    return 2;
}
