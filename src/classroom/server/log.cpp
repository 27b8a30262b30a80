/*
 * Writes connection events to a stream, one line each, and thins out repeats unless verbose. say
 * prints the first event of a kind from an address and opens an entry for that pair in held_;
 * later ones inside HoldMs just raise its count. sayHeld tells the count, either when the same
 * pair comes again after the minute or when flush finds the entry old enough. So flush has to be
 * called now and then, and with all set at the end, or the last counts go untold.
 */
#include "classroom/server/log.h"

namespace classroom::server {
namespace {

// Leans on the order of Event: what stands before Opened is said by default, so the place a new
// value gets in the enum decides who sees it.
bool saidByDefault(Event event) {
    return event < Event::Opened;
}

const char* textOf(Event event) {
    switch (event) {
        case Event::Idle:
            return "chiusa: non è entrata nella partita in tempo";
        case Event::TooMany:
            return "rifiutata: troppe connessioni da questo indirizzo non ancora in gioco";
        case Event::ServerFull:
            return "rifiutata: il server ha tutte le connessioni che può tenere";
        case Event::JoinBurst:
            return "ingresso rimandato: troppi ingressi da questo indirizzo";
        case Event::PinLimit:
            return "ingresso rimandato: troppi PIN sbagliati da questo indirizzo";
        case Event::PinLimitTotal:
            return "ingresso rimandato: troppi PIN sbagliati in tutto";
        case Event::Origin:
            return "rifiutata: viene dalla pagina di un altro sito";
        case Event::Host:
            return "rifiutata: chiede un nome che non è di questo computer";
        case Event::Flood:
            return "troppi messaggi";
        case Event::FellBehind:
            return "interrotta: non legge più quello che le si manda";
        case Event::Failed:
            return "finita per un errore";
        case Event::GameFull:
            return "ingresso rifiutato: la partita è al completo";
        case Event::Opened:
            return "aperta";
        case Event::Joined:
            return "entra";
        case Event::Rejoined:
            return "torna";
        case Event::TeacherScreen:
            return "è lo schermo dell'insegnante";
        case Event::WrongPin:
            return "PIN sbagliato";
        case Event::Malformed:
            return "messaggio rifiutato";
        case Event::Closed:
            return "chiusa";
    }
    return "";
}

}  // namespace

void Log::say(Event event, std::uint64_t connection, std::string_view address,
              std::string_view detail, std::int64_t nowMs) {
    if (!verbose_ && !saidByDefault(event)) return;
    std::string text = textOf(event);
    if (!detail.empty()) text += " (" + std::string(detail) + ")";
    const std::string who = connection == 0 ? "una connessione da " + std::string(address)
                                            : "connessione " + std::to_string(connection) + " da " +
                                                  std::string(address);
    if (!verbose_) {
        // The key leaves out the connection and the detail: ten connections from one address share
        // one entry, and what told the held-back ones apart is not kept.
        const auto key = std::make_pair(event, std::string(address));
        const auto it = held_.find(key);
        if (it != held_.end() && nowMs - it->second.sinceMs < HoldMs) {
            ++it->second.more;
            return;
        }
        // With the same event at 0, 10, 59 and 60 s, the first is printed and the next two bring
        // more to 2; the fourth finds the minute over, so those two are told before it opens a new
        // entry.
        if (it != held_.end()) {
            sayHeld(key.second, it->second);
            held_.erase(it);
        }
        held_[key] = {nowMs, 0, textOf(event)};
    }
    out_ << "zamo-classe: " << who << ": " << text << '\n' << std::flush;
}

void Log::flush(std::int64_t nowMs, bool all) {
    for (auto it = held_.begin(); it != held_.end();) {
        if (all || nowMs - it->second.sinceMs >= HoldMs) {
            sayHeld(it->first.second, it->second);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

void Log::sayHeld(const std::string& address, const Held& held) {
    // Zero means the event came once, and say has printed it already.
    if (held.more == 0) return;
    out_ << "zamo-classe: da " << address << ", nello stesso minuto, ancora " << held.more
         << (held.more == 1 ? " volta: " : " volte: ") << held.text << '\n'
         << std::flush;
}

}  // namespace classroom::server
