// What the server answers to each HTTP request, apart from the WebSocket:
//
//   /                     the pupil's page (alunno.html), with its script and style
//   /insegnante           the teacher's page; its secret travels in the
//                         address's fragment (#k=...), never to the server
//   /qr.svg               the QR code of the pupils' address
//   /risultati.csv?k=...  the results so far, only with the teacher's secret
//   /favicon.ico          nothing (204), which browsers ask for by themselves
//   anything else         404; a method other than GET or HEAD, 405
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classroom/net/reply.h"

namespace classroom {
class Classroom;
}

namespace classroom::server {

using net::Reply;

struct RouteContext {
    const Classroom& room;
    const std::string& qrSvg;
    const std::string& resultsFileName;  // the name the download is offered as
};

Reply route(std::string_view method, std::string_view target, const RouteContext& context);

// The headers every reply carries: nothing cached, nothing from elsewhere.
std::vector<std::pair<std::string, std::string>> commonHeaders();

}  // namespace classroom::server
