/*
 * Turns a request's method and target into a reply, without touching the network or changing the
 * class. route splits the target at the question mark, then tries the register's paths, the
 * addresses built on the spot and lastly the static files, and the first that fits answers. The
 * results are made from the game as it stands at that moment. commonHeaders is separate: route
 * does not add those headers, its caller does.
 */
#include "classroom/server/routes.h"

#include "classroom/classroom.h"
#include "classroom/results_csv.h"
#include "classroom/server/registro_routes.h"
#include "classroom/server/static_files.h"

namespace classroom::server {
namespace {

Reply plain(int status, std::string body) {
    return {status, "text/plain; charset=utf-8", std::move(body), {}};
}

// The value of one parameter of a query ("k=abc&x=1"), or empty.
std::string_view queryValue(std::string_view query, std::string_view name) {
    // For x in k=abc&x=1, the pair k=abc fails, six characters are dropped and x=1 gives 1. The
    // result is a view into the query, not decoded, and must not outlive it.
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
            pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return {};
}

// A file name as a header can carry it: letters, digits, . - _ and nothing
// else (a list's name may hold anything a file name can).
std::string headerSafe(std::string_view name) {
    // Each byte outside the list becomes an underscore, so "storia 2.csv" is offered as
    // storia_2.csv and no quote can close the file name early.
    std::string out;
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        out += plain ? c : '_';
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> commonHeaders() {
    // The policy starts from nothing and opens one kind of content at a time: a page with inline
    // script or style would not have it run, and the ws: and wss: sources let the pages open their
    // WebSocket.
    return {{"Cache-Control", "no-store"},
            {"X-Content-Type-Options", "nosniff"},
            {"Referrer-Policy", "no-referrer"},
            {"Content-Security-Policy",
             "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
             "font-src 'self'; connect-src 'self' ws: wss:; base-uri 'none'; "
             "form-action 'none'; frame-ancestors 'none'"}};
}

Reply route(std::string_view method, std::string_view target, const RouteContext& context) {
    if (method != "GET" && method != "HEAD") return plain(405, "Metodo non ammesso\n");
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    const std::string_view query =
        mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
    // Comes before the static files, so that paths under /registro/ never reach their lookup.
    if (auto reply = registroRoute(path, query, nullptr, context.room.secret())) return *reply;
    if (path == "/qr.svg") return {200, "image/svg+xml", context.qrSvg, {}};
    if (path == "/favicon.ico") return {204, "image/x-icon", "", {}};  // no icon, and no error
    if (path == "/risultati.csv") {
        if (!sameSecret(queryValue(query, "k"), context.room.secret()))
            return plain(403, "Solo lo schermo dell'insegnante scarica i risultati\n");
        return {200,
                "text/csv; charset=utf-8",
                resultsCsv(context.room.game()),
                {{"Content-Disposition",
                  "attachment; filename=\"" + headerSafe(context.resultsFileName) + "\""}}};
    }
    // Only the two short addresses are translated; other paths are looked up under their own name.
    const std::string_view page = path == "/"             ? "/alunno.html"
                                  : path == "/insegnante" ? "/insegnante.html"
                                                          : path;
    if (const StaticFile* file = findStaticFile(page)) {
        return {200, std::string(file->contentType), std::string(file->bytes), {}};
    }
    return plain(404, "Pagina non trovata\n");
}

}  // namespace classroom::server
