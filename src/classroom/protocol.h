// The classroom's vocabulary, one table each: the requests the pages send
// (each its "type", its fields, who may send it and in which phases, and the
// reason it is refused in the others) and the reasons a request is refused
// (each its code and the Italian text the pages show). The parser, the class
// and the views all read these tables; the pages get a refusal's text in the
// refusal itself.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace classroom {

enum class Phase { Lobby, Question, Reveal, Ranking, End };
inline constexpr int PhaseCount = 5;

// Why a request is refused.
enum class Reason {
    Malformed,       // not a message of the protocol
    Already,         // a pupil or a teacher's screen sent a newcomer's request
    NotJoined,       // a pupil's request from a connection that is nobody
    Secret,          // a teacher's request without the teacher's secret
    NotNow,          // a teacher's request in a phase that has no use for it
    Over,            // a join after the last question
    Closed,          // an answer with no question open
    Wait,            // a join told to come back later (retryMs)
    Pin,             // a join with another game's PIN
    NameEmpty,       // the join's name refused: none,
    NameLong,        //   too long,
    NameCharacters,  //   characters that cannot be shown,
    NameTaken,       //   another pupil's
    Full,            // a join when the game has all the pupils it takes
    Token,           // a return with a token that is nobody's
    OtherQuestion,   // an answer to a question no longer open
    Twice,           // a second answer to the open question
    Late,            // an answer after the time
    Choice,          // an answer that is not 1, 2 or 3
    NoPupils,        // "start" with nobody to play
    NoPlayer,        // "remove" of a pupil who is not in the game
};

struct ReasonRow {
    Reason reason;
    const char* code;  // the refusal's "reason"
    const char* text;  // what the page shows (UTF-8)
};
// clang-format off
inline constexpr std::array<ReasonRow, 21> Reasons = {{
    // reason                code               the page's text
    {Reason::Malformed,      "malformed",       "Messaggio non valido."},
    {Reason::Already,        "already",         "Sei già nella partita."},
    {Reason::NotJoined,      "not-joined",      "Non sei nella partita."},
    {Reason::Secret,         "secret",          "Serve la chiave dello schermo dell'insegnante."},
    {Reason::NotNow,         "phase",           "Non ora."},
    {Reason::Over,           "over",            "La partita è finita."},
    {Reason::Closed,         "closed",          "Troppo tardi: la domanda è chiusa."},
    {Reason::Wait,           "wait",            "Entrano in tanti: riprova fra poco."},
    {Reason::Pin,            "pin",             "Il PIN non è quello della partita."},
    {Reason::NameEmpty,      "name-empty",      "Scrivi il tuo nome."},
    {Reason::NameLong,       "name-long",       "Il nome è troppo lungo (al massimo 16 caratteri)."},
    {Reason::NameCharacters, "name-characters", "Il nome contiene caratteri che non si possono usare."},
    {Reason::NameTaken,      "name-taken",      "Questo nome c'è già: scegline un altro."},
    {Reason::Full,           "full",            "La partita è al completo."},
    {Reason::Token,          "token",           "Non sei più nella partita: entra di nuovo."},
    {Reason::OtherQuestion,  "other-question",  "Questa domanda non è più aperta."},
    {Reason::Twice,          "twice",           "Hai già risposto."},
    {Reason::Late,           "late",            "Troppo tardi: il tempo è scaduto."},
    {Reason::Choice,         "choice",          "Questa risposta non c'è."},
    {Reason::NoPupils,       "no-pupils",       "Nessun alunno è ancora entrato."},
    {Reason::NoPlayer,       "no-player",       "Questo alunno non è più nella partita."},
}};
// clang-format on

// Each table stands in its enumerator's order, so a row is found by its index.
constexpr bool reasonsInOrder() {
    for (std::size_t i = 0; i < Reasons.size(); ++i) {
        if (static_cast<std::size_t>(Reasons[i].reason) != i) return false;
    }
    return true;
}
static_assert(reasonsInOrder());

constexpr std::string_view reasonCode(Reason reason) {
    return Reasons[static_cast<std::size_t>(reason)].code;
}

constexpr std::string_view reasonText(Reason reason) {
    return Reasons[static_cast<std::size_t>(reason)].text;
}

enum class RequestKind { Join, Rejoin, Answer, Hello, Start, Next, Remove, NewGame };
// Who may send a request: a connection that is nobody yet (a page that has
// not joined), a pupil's connection, or anyone holding the teacher's secret.
enum class Sender { Newcomer, Pupil, Teacher };

enum class FieldKind { Text, Number };
struct FieldRule {
    const char* name = nullptr;  // none: the row has fewer fields
    FieldKind kind = FieldKind::Text;
    long low = 0;   // a text's shortest length in bytes, or a number's least value
    long high = 0;  // its longest, or its greatest
};

constexpr FieldRule textField(const char* name, long shortest, long longest) {
    return {name, FieldKind::Text, shortest, longest};
}
constexpr FieldRule numberField(const char* name, long least, long most) {
    return {name, FieldKind::Number, least, most};
}
inline constexpr FieldRule SecretField = textField("secret", 1, 64);

struct RequestRule {
    RequestKind kind;
    const char* type;  // the message's "type"
    Sender sender;
    std::array<bool, PhaseCount> phases;  // lobby, question, reveal, ranking, end
    Reason outOfPhase;                    // the reason given in any other phase
    std::array<FieldRule, 2> fields;      // besides "type"
};

// clang-format off
inline constexpr std::array<RequestRule, 8> RequestRules = {{
    // request             type        sent by           lobby  question reveal ranking end    refused as       fields
    {RequestKind::Join,    "join",     Sender::Newcomer, {true,  true,  true,  true,  false}, Reason::Over,   {textField("pin", 1, 16), textField("name", 0, 64)}},
    {RequestKind::Rejoin,  "rejoin",   Sender::Newcomer, {true,  true,  true,  true,  true},  Reason::NotNow, {textField("token", 32, 32)}},
    {RequestKind::Answer,  "answer",   Sender::Pupil,    {false, true,  false, false, false}, Reason::Closed, {numberField("question", 1, 180), numberField("choice", 1, 3)}},
    {RequestKind::Hello,   "hello",    Sender::Teacher,  {true,  true,  true,  true,  true},  Reason::NotNow, {SecretField}},
    {RequestKind::Start,   "start",    Sender::Teacher,  {true,  false, false, false, false}, Reason::NotNow, {SecretField}},
    {RequestKind::Next,    "next",     Sender::Teacher,  {false, false, true,  true,  false}, Reason::NotNow, {SecretField}},
    {RequestKind::Remove,  "remove",   Sender::Teacher,  {true,  true,  true,  true,  true},  Reason::NotNow, {SecretField, numberField("player", 1, 1000000)}},
    {RequestKind::NewGame, "new-game", Sender::Teacher,  {false, false, false, false, true},  Reason::NotNow, {SecretField}},
}};
// clang-format on

constexpr bool requestsInOrder() {
    for (std::size_t i = 0; i < RequestRules.size(); ++i) {
        if (static_cast<std::size_t>(RequestRules[i].kind) != i) return false;
    }
    return true;
}
static_assert(requestsInOrder());

constexpr const RequestRule& ruleFor(RequestKind kind) {
    return RequestRules[static_cast<std::size_t>(kind)];
}

}  // namespace classroom
