// Which requests are the game's own. A request's Host must name this
// computer (one of its addresses or names, localhost, 127.x.y.z): a name of another
// site that has been made to lead here (DNS rebinding) is refused. A
// WebSocket's Origin, when there is one, must be the page's own (the
// address the request was made to): a page of another site opened in the
// teacher's browser cannot reach the game. Every browser sends an Origin
// with a WebSocket, so only a program can leave it out, and a program can
// write any Origin it likes: an Origin left out is let in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classroom::server {

// The name or address a Host header gives, lower case, without its port,
// the brackets of an IPv6 address or a final dot; empty when it is not one.
std::string hostName(std::string_view hostHeader);

bool isOwnHost(std::string_view hostHeader, const std::vector<std::string>& ownNames);
bool isOwnOrigin(std::optional<std::string_view> origin, std::string_view hostHeader);

}  // namespace classroom::server
