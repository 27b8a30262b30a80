// What a connection's session asks of the server. The sessions do the
// network's work (HTTP, the WebSocket, the queue of what is to be sent); the
// server owns the class and decides.
#pragma once

#include <memory>
#include <string_view>

#include "classroom/classroom.h"
#include "classroom/server/routes.h"

namespace classroom::server {

class WebSocketSession;

class SessionHub {
  public:
    virtual ~SessionHub() = default;
    virtual Reply respond(std::string_view method, std::string_view target) = 0;
    // A page's WebSocket is open: the number the class knows it by.
    virtual ConnectionId opened(std::weak_ptr<WebSocketSession> session) = 0;
    virtual void received(ConnectionId id, std::string_view text) = 0;
    // Called once, when the session ends for whatever reason.
    virtual void closed(ConnectionId id) = 0;
};

}  // namespace classroom::server
