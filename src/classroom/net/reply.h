// What the server answers to an HTTP request.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace classroom::net {

struct Reply {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // besides the usual ones
    bool close = false;                                        // the connection ends with it
};

// A message for a page, shared by every page it goes to.
using Message = std::shared_ptr<const std::string>;

}  // namespace classroom::net
