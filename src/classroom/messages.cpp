/*
 * Turns a message's text into a typed request, or into a refusal that says why. parseMessage finds
 * the rule for the message's type and has checkField pass each field it names; only then does
 * makeRequest read the values, with no checks of its own.
 */
#include "classroom/messages.h"

#include <array>
#include <nlohmann/json.hpp>

namespace classroom {
namespace {

using nlohmann::json;

ParsedMessage refused(std::string problem) {
    return {false, {}, std::move(problem)};
}

// Returns the problem, or an empty string when the field is right. Both limits are themselves
// allowed.
std::string checkField(const json& message, const FieldRule& rule) {
    const auto it = message.find(rule.name);
    if (it == message.end()) return std::string("manca ") + rule.name;
    if (rule.kind == FieldKind::Text) {
        if (!it->is_string()) return std::string(rule.name) + " non è un testo";
        // The length is in bytes of UTF-8, so "è" counts as 2.
        const std::size_t size = it->get_ref<const std::string&>().size();
        if (static_cast<long>(size) < rule.low || static_cast<long>(size) > rule.high)
            return std::string(rule.name) + " non ha la lunghezza giusta";
    } else {
        // A number written as 3.0 is refused as well as the text "3".
        if (!it->is_number_integer()) return std::string(rule.name) + " non è un numero intero";
        const auto value = it->get<long long>();
        if (value < rule.low || value > rule.high)
            return std::string(rule.name) + " fuori dai limiti";
    }
    return {};
}

// Call it only on a message that passed its rule: at() and get() throw on a field that is missing
// or of another type.
Request makeRequest(RequestKind kind, const json& m) {
    const auto text = [&](const char* name) { return m.at(name).get<std::string>(); };
    const auto number = [&](const char* name) { return static_cast<int>(m.at(name).get<long>()); };
    switch (kind) {
        case RequestKind::Join:
            return JoinRequest{text("pin"), text("name")};
        case RequestKind::Rejoin:
            return RejoinRequest{text("token")};
        case RequestKind::Answer:
            return AnswerRequest{number("question"), number("choice")};
        default:
            // Only Remove names a player; the other commands carry 0.
            return TeacherRequest{kind, text("secret"),
                                  kind == RequestKind::Remove ? number("player") : 0};
    }
}

}  // namespace

ParsedMessage parseMessage(std::string_view text) {
    if (text.size() > MaxMessageBytes) return refused("troppo lungo");
    // With false the parser throws nothing and gives a discarded value for bad JSON.
    const json message = json::parse(text, nullptr, false);
    if (message.is_discarded()) return refused("non è JSON");
    if (!message.is_object()) return refused("non è un oggetto");
    const auto type = message.find("type");
    if (type == message.end() || !type->is_string()) return refused("manca type");
    const std::string& typeName = type->get_ref<const std::string&>();
    for (const RequestRule& rule : RequestRules) {
        if (typeName != rule.type) continue;
        // Starts at 1 for type itself, so an answer with question and choice must have exactly 3
        // fields.
        std::size_t expected = 1;
        for (const FieldRule& field : rule.fields) {
            // A rule with fewer fields than the array holds leaves the rest without a name.
            if (field.name == nullptr) continue;
            ++expected;
            if (std::string problem = checkField(message, field); !problem.empty())
                return refused(problem);
        }
        if (message.size() != expected) return refused("campi in più");
        return {true, makeRequest(rule.kind, message), {}};
    }
    return refused("type sconosciuto");
}

RequestKind kindOf(const Request& request) {
    if (std::holds_alternative<JoinRequest>(request)) return RequestKind::Join;
    if (std::holds_alternative<RejoinRequest>(request)) return RequestKind::Rejoin;
    if (std::holds_alternative<AnswerRequest>(request)) return RequestKind::Answer;
    // The teacher's commands share one struct, so the kind is read from it.
    return std::get<TeacherRequest>(request).command;
}

}  // namespace classroom
