/*
 * Answers the register's addresses: the page itself to whoever asks, JSON or CSV data only to
 * requests that carry the teacher's secret. registroRoute sorts out foreign paths, checks the key,
 * then whether a register is open, and only then hands over to data. There the path picks a
 * report, and the query's parameters are decoded and checked before the register is read. Nothing
 * is kept between calls; the register belongs to the caller.
 */
#include "classroom/server/registro_routes.h"

#include "classroom/registro/export_csv.h"
#include "classroom/registro/reports.h"
#include "classroom/secrets.h"
#include "classroom/server/static_files.h"

namespace classroom::server {
namespace {

using registro::Id;

Reply plain(int status, std::string body) {
    return {status, "text/plain; charset=utf-8", std::move(body), {}};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of one parameter of a query, its %XX and + decoded; none when
// it is absent or badly encoded.
std::optional<std::string> parameter(std::string_view query, std::string_view name) {
    // Takes the pairs from the left and stops at the first whose name fits, so of k=1&k=2 only 1
    // counts. The name is compared as sent, undecoded. An empty value (k=) gives an empty text,
    // which callers can tell from none.
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
            pair[name.size()] == '=') {
            const std::string_view raw = pair.substr(name.size() + 1);
            std::string value;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '+') {
                    value += ' ';
                } else if (raw[i] != '%') {
                    value += raw[i];
                } else if (i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 &&
                           hexDigit(raw[i + 2]) >= 0) {
                    // For %41 this adds 4 * 16 + 1 = 65, the letter A; the jump of 2 and the
                    // loop's own step pass its three characters.
                    value += static_cast<char>(hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2]));
                    i += 2;
                } else {
                    return std::nullopt;
                }
            }
            return value;
        }
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::optional<Id> idParameter(std::string_view query, std::string_view name) {
    const std::optional<std::string> text = parameter(query, name);
    // Eighteen digits always fit a 64-bit number, whose limit has nineteen, so stoll cannot
    // overflow; digits alone also rule out signs, spaces and text it would throw on.
    if (!text || text->empty() || text->size() > 18 ||
        text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(*text);
}

Reply jsonReply(const nlohmann::json& value) {
    if (value.is_null()) return plain(404, "Non è nel registro\n");
    // Bytes that are not UTF-8 are replaced while writing; the library's default is to throw on
    // them.
    return {200,
            "application/json; charset=utf-8",
            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            {}};
}

// A class's name as a file name can carry it in a header.
std::string headerSafe(std::string_view name) {
    // Works byte by byte: "3 B" becomes 3_B, and an accented letter, two bytes in UTF-8, becomes
    // two underscores. A quote or line break would end the header's value early.
    std::string out;
    for (const char c : name) {
        const bool plainChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                               (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += plainChar ? c : '_';
    }
    return out;
}

Reply data(std::string_view path, std::string_view query, registro::Registro& store) {
    if (path == "/registro/classi.json") return jsonReply(registro::classesReport(store));
    if (path == "/registro/classe.json") {
        // With no id the report is that of the games of no class; id=abc is present but not a
        // number, and gets 400.
        if (!parameter(query, "id")) return jsonReply(registro::classReport(store, std::nullopt));
        const std::optional<Id> id = idParameter(query, "id");
        if (!id) return plain(400, "Classe non valida\n");
        return jsonReply(registro::classReport(store, *id));
    }
    if (path == "/registro/alunno.json") {
        const std::optional<Id> id = idParameter(query, "id");
        if (!id) return plain(400, "Alunno non valido\n");
        return jsonReply(registro::pupilReport(store, *id));
    }
    if (path == "/registro/domande.json") {
        const std::optional<std::string> list = parameter(query, "elenco");
        const std::optional<Id> classId = idParameter(query, "classe");
        // The class may be left out here, but one that is given and is not a number is refused
        // rather than ignored.
        if (!list || list->empty() || (parameter(query, "classe") && !classId))
            return plain(400, "Elenco non valido\n");
        return jsonReply(registro::questionsReport(store, classId, *list));
    }
    if (path == "/registro/voti.csv") {
        const std::optional<Id> classId = idParameter(query, "classe");
        if (!classId) return plain(400, "Classe non valida\n");
        const std::string name = store.className(*classId);
        if (name.empty()) return plain(404, "Non è nel registro\n");
        return {200,
                "text/csv; charset=utf-8",
                registro::classMarksCsv(store, *classId),
                {{"Content-Disposition",
                  "attachment; filename=\"voti-" + headerSafe(name) + ".csv\""}}};
    }
    return plain(404, "Pagina non trovata\n");
}

}  // namespace

std::optional<Reply> registroRoute(std::string_view path, std::string_view query,
                                   registro::Registro* store, std::string_view secret) {
    if (path == "/registro") {
        const StaticFile* page = findStaticFile("/registro.html");
        if (!page) return plain(404, "Pagina non trovata\n");
        return Reply{200, std::string(page->contentType), std::string(page->bytes), {}};
    }
    // The final slash matters: /registro.html is not taken here and goes back to the caller as
    // none.
    if (path.substr(0, 10) != "/registro/") return std::nullopt;
    const std::optional<std::string> key = parameter(query, "k");
    // The key is checked before the register, so without it the answer is 403 whether or not a
    // register is open.
    if (!key || !sameSecret(*key, secret))
        return plain(403, "Solo l'insegnante apre il registro\n");
    if (!store) return plain(503, "Il registro non è aperto\n");
    try {
        return data(path, query, *store);
    } catch (const registro::RegistroError& e) {
        return plain(500, std::string(e.what()) + "\n");
    }
}

}  // namespace classroom::server
