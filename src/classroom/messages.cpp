#include "classroom/messages.h"

#include <array>
#include <nlohmann/json.hpp>

namespace classroom {
namespace {

using nlohmann::json;

enum class Kind { Text, Number };

struct FieldRule {
    const char* name;
    Kind kind;
    long low;   // a text's shortest length in bytes, or a number's least value
    long high;  // its longest, or its greatest
};

struct MessageRule {
    const char* type;
    std::array<FieldRule, 3> fields;  // the unused ones have no name
};

// clang-format off
constexpr MessageRule MessageRules[] = {
    // type        fields (name, kind, least, most)
    {"join",     {{{"pin", Kind::Text, 1, 16},      {"name", Kind::Text, 0, 64},  {}}}},
    {"rejoin",   {{{"token", Kind::Text, 32, 32},   {},                           {}}}},
    {"answer",   {{{"question", Kind::Number, 1, 180}, {"choice", Kind::Number, 1, 3}, {}}}},
    {"hello",    {{{"secret", Kind::Text, 1, 64},   {},                           {}}}},
    {"start",    {{{"secret", Kind::Text, 1, 64},   {},                           {}}}},
    {"next",     {{{"secret", Kind::Text, 1, 64},   {},                           {}}}},
    {"new-game", {{{"secret", Kind::Text, 1, 64},   {},                           {}}}},
    {"remove",   {{{"secret", Kind::Text, 1, 64},   {"player", Kind::Number, 1, 1000000}, {}}}},
};
// clang-format on

ParsedMessage refused(std::string problem) {
    return {false, {}, std::move(problem)};
}

std::string checkField(const json& message, const FieldRule& rule) {
    const auto it = message.find(rule.name);
    if (it == message.end()) return std::string("manca ") + rule.name;
    if (rule.kind == Kind::Text) {
        if (!it->is_string()) return std::string(rule.name) + " non è un testo";
        const std::size_t size = it->get_ref<const std::string&>().size();
        if (static_cast<long>(size) < rule.low || static_cast<long>(size) > rule.high)
            return std::string(rule.name) + " non ha la lunghezza giusta";
    } else {
        if (!it->is_number_integer()) return std::string(rule.name) + " non è un numero intero";
        const auto value = it->get<long long>();
        if (value < rule.low || value > rule.high)
            return std::string(rule.name) + " fuori dai limiti";
    }
    return {};
}

Request makeRequest(std::string_view type, const json& m) {
    const auto text = [&](const char* name) { return m.at(name).get<std::string>(); };
    const auto number = [&](const char* name) { return static_cast<int>(m.at(name).get<long>()); };
    if (type == "join") return JoinRequest{text("pin"), text("name")};
    if (type == "rejoin") return RejoinRequest{text("token")};
    if (type == "answer") return AnswerRequest{number("question"), number("choice")};
    const Command command = type == "hello"    ? Command::Hello
                            : type == "start"  ? Command::Start
                            : type == "next"   ? Command::Next
                            : type == "remove" ? Command::Remove
                                               : Command::NewGame;
    return TeacherRequest{command, text("secret"),
                          command == Command::Remove ? number("player") : 0};
}

}  // namespace

ParsedMessage parseMessage(std::string_view text) {
    if (text.size() > MaxMessageBytes) return refused("troppo lungo");
    const json message = json::parse(text, nullptr, false);
    if (message.is_discarded()) return refused("non è JSON");
    if (!message.is_object()) return refused("non è un oggetto");
    const auto type = message.find("type");
    if (type == message.end() || !type->is_string()) return refused("manca type");
    const std::string& typeName = type->get_ref<const std::string&>();
    for (const MessageRule& rule : MessageRules) {
        if (typeName != rule.type) continue;
        std::size_t expected = 1;
        for (const FieldRule& field : rule.fields) {
            if (field.name == nullptr) continue;
            ++expected;
            if (std::string problem = checkField(message, field); !problem.empty())
                return refused(problem);
        }
        if (message.size() != expected) return refused("campi in più");
        return {true, makeRequest(typeName, message), {}};
    }
    return refused("type sconosciuto");
}

}  // namespace classroom
