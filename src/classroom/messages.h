// The messages the pages send, JSON objects of at most MaxMessageBytes: each
// read into its request, or refused with the reason. Only the fields its row
// of RequestRules (protocol.h) names, each of its kind and size, are
// accepted.
//
//   {"type":"join","pin":"482913","name":"Anna"}           a pupil comes in
//   {"type":"rejoin","token":"<32 hex digits>"}            and comes back
//   {"type":"answer","question":3,"choice":2}              answers question 3
//   {"type":"hello","secret":"..."}                        the teacher's screen
//   {"type":"start"|"next"|"new-game","secret":"..."}      the teacher's buttons
//   {"type":"remove","secret":"...","player":7}            takes a pupil out
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "classroom/protocol.h"
#include "classroom/wire.h"

namespace classroom {

struct JoinRequest {
    std::string pin;
    std::string name;  // UTF-8, as typed
};
struct RejoinRequest {
    std::string token;
};
struct AnswerRequest {
    int question = 0;  // 1..
    int choice = 0;    // 1..3
};
// A teacher's request is one of the kinds Hello, Start, Next, Remove, NewGame.
using Command = RequestKind;
struct TeacherRequest {
    Command command = Command::Hello;
    std::string secret;
    int player = 0;  // Remove only
};
using Request = std::variant<JoinRequest, RejoinRequest, AnswerRequest, TeacherRequest>;

struct ParsedMessage {
    bool ok = false;
    Request request;
    std::string problem;  // why it was refused: the server's log says it (--verbose)
};

ParsedMessage parseMessage(std::string_view text);
RequestKind kindOf(const Request& request);

}  // namespace classroom
