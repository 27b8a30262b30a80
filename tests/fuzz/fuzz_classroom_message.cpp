// Any bytes a page could send: the message reader ends, and what it takes is
// within its rules; the class then handles it (as a newcomer's, a pupil's
// and the teacher's screen's message) without fault, and all it sends back
// is JSON.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "classroom/classroom.h"
#include "classroom/messages.h"

namespace {

using namespace classroom;

Quiz smallQuiz() {
    Quiz quiz;
    quiz.listPath = "FUZZ.ZMO";
    quiz.questions.push_back({1,
                              "Domanda\xBA"
                              "due righe",
                              {"uno", "due", "tre"},
                              2});
    quiz.questions.push_back({2, "Altra", {"a", "b", "c"}, 1});
    quiz.askCount = 2;
    quiz.answerSeconds = 5;
    return quiz;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedMessage m = parseMessage(text);
    if (m.ok) {
        check(text.size() <= MaxMessageBytes);
        if (const auto* answer = std::get_if<AnswerRequest>(&m.request)) {
            check(answer->choice >= 1 && answer->choice <= 3);
            check(answer->question >= 1 && answer->question <= 180);
        }
        if (const auto* rejoin = std::get_if<RejoinRequest>(&m.request))
            check(rejoin->token.size() == 32);
    } else {
        check(!m.problem.empty());
    }
    SeededRandomness random(1);
    Classroom room(smallQuiz(), random);
    room.opened(1, "10.0.0.1");  // the teacher's screen
    room.opened(2, "10.0.0.2");  // a pupil
    room.opened(3, "10.0.0.3");  // a newcomer
    room.received(1, nlohmann::json({{"type", "hello"}, {"secret", room.secret()}}).dump(), 0);
    room.received(
        2, nlohmann::json({{"type", "join"}, {"pin", room.game().pin()}, {"name", "Anna"}}).dump(),
        0);
    room.received(1, nlohmann::json({{"type", "start"}, {"secret", room.secret()}}).dump(), 0);
    for (ConnectionId from = 1; from <= 3; ++from) {
        for (const Delivery& d : room.received(from, text, 100).messages) {
            // A view is built as it is sent.
            check(nlohmann::json::accept(d.kind == DeliveryKind::View ? room.view(d.to, 100)
                                                                      : d.text));
        }
    }
    room.tick(10000);
    return 0;
}
