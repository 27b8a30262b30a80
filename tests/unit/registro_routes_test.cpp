// The register's routes: the page for anyone, every piece of data only with
// the teacher's secret, the reports as JSON, the marks as a download.
#include "classroom/server/registro_routes.h"

#include <nlohmann/json.hpp>

#include "classroom/classroom.h"
#include "classroom/server/routes.h"
#include "registro_fixture.h"

namespace registro_test {
namespace {

using classroom::server::registroRoute;
using classroom::server::Reply;
using nlohmann::json;

constexpr std::string_view Secret = "0123456789abcdef0123456789abcdef";

class RegistroRoutes : public RegistroFiles {
  protected:
    std::unique_ptr<Registro> r;
    Id classId = 0;
    void SetUp() override {
        RegistroFiles::SetUp();
        r = std::make_unique<Registro>(file());
        // The blank and the quotes in the name are there on purpose: they have to survive the JSON
        // and must be replaced in the name of the download.
        classId = r->ensureClass("3A \"bis\"");
        playGame(*r, classId, "/scuola/STORIA E GEO.ZMO", "2026-03-02 10:30:00",
                 {question(1, "Anno?", 3, {"1291", "1392", "1492"})},
                 {{"Anna", {3}}, {"Bruno", {1}}});
    }
    // An empty optional from registroRoute means that the path is not one of the register's. That
    // is recorded as a failure, and a default Reply is returned so that the caller's checks can go
    // on without reading an empty optional.
    Reply get(const std::string& path, const std::string& query) {
        const std::optional<Reply> reply = registroRoute(path, query, r.get(), Secret);
        EXPECT_TRUE(reply) << path;
        return reply ? *reply : Reply{};
    }
    std::string k() const { return "k=" + std::string(Secret); }
};

TEST_F(RegistroRoutes, EveryPieceOfDataWantsTheSecret) {
    for (const char* path :
         {"/registro/classi.json", "/registro/classe.json", "/registro/alunno.json",
          "/registro/domande.json", "/registro/voti.csv", "/registro/altro"}) {
        EXPECT_EQ(get(path, "").status, 403) << path;
        // The right secret with one more character is refused, and so is the right secret under
        // another key. Even /registro/altro, which leads nowhere, answers 403, so the secret is
        // looked at before the path.
        EXPECT_EQ(get(path, "k=" + std::string(Secret) + "0").status, 403) << path;
        EXPECT_EQ(get(path, "x=" + std::string(Secret)).status, 403) << path;
    }
    // Without a register open, the secret alone brings no data.
    EXPECT_EQ(registroRoute("/registro/classi.json", k(), nullptr, Secret)->status, 503);
    // The page itself holds no data, and needs no secret to load.
    const Reply page = get("/registro", "");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("/registro.js"), std::string::npos);
    // An empty result hands the path on to the rest of the server, as for the page's script.
    // /registrox shows that beginning with the same letters is not enough to belong to the
    // register.
    EXPECT_FALSE(registroRoute("/registro.js", "", r.get(), Secret));
    EXPECT_FALSE(registroRoute("/registrox", "", r.get(), Secret));
}

TEST_F(RegistroRoutes, TheReportsComeAsJson) {
    const Reply classes = get("/registro/classi.json", k());
    ASSERT_EQ(classes.status, 200);
    EXPECT_EQ(classes.contentType, "application/json; charset=utf-8");
    EXPECT_EQ(json::parse(classes.body)["classi"][0]["nome"], "3A \"bis\"");

    const json cls =
        json::parse(get("/registro/classe.json", k() + "&id=" + std::to_string(classId)).body);
    ASSERT_EQ(cls["partite"].size(), 1u);
    // The pupil's id is taken from the class report, so this also proves that the ids given there
    // are the ones alunno.json accepts.
    const Id anna = cls["partite"][0]["giocatori"][0]["alunno"];
    EXPECT_EQ(json::parse(get("/registro/alunno.json", k() + "&id=" + std::to_string(anna))
                              .body)["partite"][0]["voto"]["testo"],
              "10");
    // The list's name travels encoded.
    const Reply questions =
        get("/registro/domande.json",
            k() + "&classe=" + std::to_string(classId) + "&elenco=STORIA%20E+GEO.ZMO");
    ASSERT_EQ(questions.status, 200);
    // One blank of the name was sent as %20 and the other as a plus sign. A list name that matches
    // no game gives no questions, so finding Bruno's wrong 1291 shows that both were decoded.
    EXPECT_EQ(json::parse(questions.body)["domande"][0]["sbagliataPiuScelta"]["testo"], "1291");
    // Without an id the class report is about games of no class, so it is empty here and not an
    // error.
    EXPECT_EQ(json::parse(get("/registro/classe.json", k()).body)["partite"].size(), 0u);

    // A value that is missing where it is needed or can't be read gives 400, and a well-formed one
    // that leads to nothing gives 404. The id of twenty nines is a number but doesn't fit in 64
    // bits, so it belongs with the unreadable ones.
    struct Bad {
        const char* path;
        std::string query;
        int status;
    } bad[] = {
        {"/registro/classe.json", "&id=x", 400},
        {"/registro/classe.json", "&id=-1", 400},
        {"/registro/classe.json", "&id=99", 404},
        {"/registro/alunno.json", "", 400},
        {"/registro/alunno.json", "&id=99999999999999999999", 400},
        {"/registro/alunno.json", "&id=99", 404},
        {"/registro/domande.json", "", 400},
        {"/registro/domande.json", "&elenco=%zz", 400},
        {"/registro/domande.json", "&elenco=A.ZMO&classe=tre", 400},
        {"/registro/voti.csv", "", 400},
        {"/registro/voti.csv", "&classe=99", 404},
        {"/registro/nulla.json", "", 404},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(get(b.path, k() + b.query).status, b.status) << b.path << b.query;
    }
}

TEST_F(RegistroRoutes, TheMarksDownloadUnderASafeName) {
    const Reply csv = get("/registro/voti.csv", k() + "&classe=" + std::to_string(classId));
    ASSERT_EQ(csv.status, 200);
    EXPECT_EQ(csv.contentType, "text/csv; charset=utf-8");
    // Eight bytes are the three of the byte order mark and the five of "nome;".
    EXPECT_EQ(csv.body.substr(0, 8), "\xEF\xBB\xBFnome;");
    EXPECT_NE(csv.body.find("\r\nAnna;10;100;10,00\r\n"), std::string::npos) << csv.body;
    ASSERT_EQ(csv.headers.size(), 1u);
    // The blank and both quotes each become an underscore, so 3A "bis" turns into 3A__bis_. A
    // quote left in place would end the file name early in the header.
    EXPECT_EQ(csv.headers[0].second, "attachment; filename=\"voti-3A__bis_.csv\"");
}

TEST(RegistroServerRoutes, TheServerAsksTheRegistersRoutesFirst) {
    classroom::SeededRandomness random(4);
    classroom::Quiz quiz;
    quiz.questions.push_back({1, "Uno?", {"a", "b", "c"}, 1});
    classroom::Classroom room(std::move(quiz), random);
    const std::string svg = "<svg/>", name = "VERIFICA.csv";
    // No register is given to this context, so the right secret gets as far as 503 while a wrong
    // one stops at 403. The page and its style sheet load all the same.
    const classroom::server::RouteContext context{room, svg, name};
    EXPECT_EQ(classroom::server::route("GET", "/registro", context).status, 200);
    EXPECT_EQ(classroom::server::route("GET", "/registro.css", context).status, 200);
    EXPECT_EQ(classroom::server::route("GET", "/registro/classi.json?k=0", context).status, 403);
    EXPECT_EQ(
        classroom::server::route("GET", "/registro/classi.json?k=" + room.secret(), context).status,
        503);
}

}  // namespace
}  // namespace registro_test
