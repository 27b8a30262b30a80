// What the terminal is told: by default each kind of trouble from one
// address once a minute, then how many more times it came; with --verbose,
// everything as it comes.
#include <gtest/gtest.h>

#include <sstream>

#include "classroom/server/log.h"

namespace {

using classroom::server::Event;
using classroom::server::Log;

// Both tests log into a string stream and compare the whole text, so wording, order and line ends
// are all fixed here. Times are passed in by the caller, so nothing waits on a real clock. In the
// quiet mode repeats are held back and come out as a count on a flush; in the verbose mode each
// event is written when it is said.
TEST(ClassLog, TroubleIsSaidOnceAMinuteThenCounted) {
    std::ostringstream out;
    Log log(out, false);
    // The first, at 1000, is printed; the four from 1001 to 1004 are only counted.
    for (int i = 0; i < 5; ++i) log.say(Event::Idle, 10 + i, "10.0.0.2", {}, 1000 + i);
    log.say(Event::Idle, 20, "10.0.0.3", {}, 1100);
    // Same address but another kind of event, so it is printed at once. Connection 0 is written as
    // "una connessione", without a number.
    log.say(Event::TooMany, 0, "10.0.0.2", {}, 1200);
    log.say(Event::Joined, 21, "10.0.0.3", "Anna", 1300);  // verbose only
    EXPECT_EQ(out.str(),
              "zamo-classe: connessione 10 da 10.0.0.2: chiusa: non è entrata nella partita in "
              "tempo\n"
              "zamo-classe: connessione 20 da 10.0.0.3: chiusa: non è entrata nella partita in "
              "tempo\n"
              "zamo-classe: una connessione da 10.0.0.2: rifiutata: troppe connessioni da questo "
              "indirizzo non ancora in gioco\n");
    out.str("");
    // The hold runs from the first report at 1000, not from the last repeat at 1004: one
    // millisecond short of it nothing is written.
    log.flush(1000 + Log::HoldMs - 1);
    EXPECT_EQ(out.str(), "");
    log.flush(1000 + Log::HoldMs);
    EXPECT_EQ(out.str(),
              "zamo-classe: da 10.0.0.2, nello stesso minuto, ancora 4 volte: chiusa: non è "
              "entrata nella partita in tempo\n");
    // A minute later it is said again at once.
    out.str("");
    log.say(Event::PinLimit, 30, "10.0.0.2", "attesa di 2000 ms", 70000);
    log.say(Event::PinLimit, 31, "10.0.0.2", "attesa di 4000 ms", 70001);
    // The flag forces the held counts out whatever the time given. The repeat's own detail, 4000
    // ms, is not in the count line, and a count of one takes the singular "volta".
    log.flush(0, true);
    EXPECT_EQ(out.str(),
              "zamo-classe: connessione 30 da 10.0.0.2: ingresso rimandato: troppi PIN sbagliati "
              "da questo indirizzo (attesa di 2000 ms)\n"
              "zamo-classe: da 10.0.0.2, nello stesso minuto, ancora 1 volta: ingresso rimandato: "
              "troppi PIN sbagliati da questo indirizzo\n");
}

TEST(ClassLog, VerboseSaysEverythingAsItComes) {
    std::ostringstream out;
    Log log(out, true);
    log.say(Event::Opened, 7, "10.0.0.4", {}, 0);
    log.say(Event::Joined, 7, "10.0.0.4", "Anna", 1);
    log.say(Event::Idle, 8, "10.0.0.4", {}, 2);
    log.say(Event::Idle, 9, "10.0.0.4", {}, 3);
    // Adds nothing to the text, since no repeat was held back.
    log.flush(0, true);
    EXPECT_EQ(out.str(),
              "zamo-classe: connessione 7 da 10.0.0.4: aperta\n"
              "zamo-classe: connessione 7 da 10.0.0.4: entra (Anna)\n"
              "zamo-classe: connessione 8 da 10.0.0.4: chiusa: non è entrata nella partita in "
              "tempo\n"
              "zamo-classe: connessione 9 da 10.0.0.4: chiusa: non è entrata nella partita in "
              "tempo\n");
}

}  // namespace
