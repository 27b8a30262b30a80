// zamo-classe: the whole class plays one question list together, live, each
// pupil on a phone, tablet or computer of the school's network; the teacher's
// screen on the projector runs the game.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <boost/asio/signal_set.hpp>
#include <iostream>
#include <string>

#include "classroom/classroom.h"
#include "classroom/qr_code.h"
#include "classroom/quiz_source.h"
#include "classroom/server/addresses.h"
#include "classroom/server/browser.h"
#include "classroom/server/registro_command.h"
#include "classroom/server/server.h"
#include "platform/cp437.h"

namespace {

using namespace classroom;

constexpr int ExitTrouble = 1;
constexpr int ExitUsage = 2;
constexpr unsigned short DefaultPort = 8080;

int usageError(const std::string& message) {
    std::cerr << "zamo-classe: " << message << "\nzamo-classe --help spiega come si usa.\n";
    return ExitUsage;
}

// A number of the command line: digits only, within low..high.
bool readNumber(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 5) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

std::string joined(const std::vector<int>& numbers) {
    std::string out;
    for (const int n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

void printQr(const QrCode& code) {
    // Light on dark whatever the terminal's own colours, so a phone reads it.
    const bool terminal = isatty(STDOUT_FILENO);
    for (const std::string& line : qrBlockLines(code)) {
        std::cout << "  " << (terminal ? "\x1b[97;40m" : "") << cp437::toUtf8(line)
                  << (terminal ? "\x1b[0m" : "") << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (server::isRegistroCommand(argc, argv)) return server::registroCommand(argc, argv);
    CLI::App app{
        "zamo-classe: tutta la classe gioca insieme un elenco di domande di ZAMO, dal vivo,\n"
        "ognuno dal proprio telefono, tablet o computer della rete della scuola. Lo schermo\n"
        "dell'insegnante (per il proiettore) si apre nel browser e guida la partita.",
        "zamo-classe"};
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Uso");
    formatter->label("OPTIONS", "OPZIONI");
    formatter->label("Positionals", "Argomenti");
    formatter->label("Options", "Opzioni");
    formatter->label("REQUIRED", "OBBLIGATORIO");
    formatter->column_width(24);
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "mostra questo aiuto ed esce");
    app.footer(
        "Gli alunni aprono l'indirizzo stampato (o inquadrano il codice QR), scrivono il PIN\n"
        "e un nome. Punti: 100 per ogni secondo che il conto alla rovescia mostra ancora.\n"
        "I risultati (VERIFICA-AAAA-MM-GG-HHMM.csv) sono scritti accanto all'elenco dopo ogni\n"
        "domanda. Ctrl+C chiude il programma.\n"
        "Uscita: 0 chiuso con Ctrl+C, 1 il file o la rete non vanno, 2 riga di comando sbagliata.");
    std::string listPath, portText, timeText, askText;
    bool localOnly = false, noBrowser = false;
    app.add_option("FILE.ZMO", listPath, "il file di domande")->type_name("");
    app.add_option("--port", portText, "la porta su cui ascoltare (8080; 0: una libera)")
        ->type_name("PORTA");
    app.add_option("--time", timeText, "secondi per ogni risposta, da 1 a 99 (quelli del file)")
        ->type_name("SECONDI");
    app.add_option("--ask", askText, "domande per partita (quelle del file)")->type_name("N");
    app.add_flag("--local", localOnly, "solo da questo computer (127.0.0.1 e ::1)");
    app.add_flag("--no-browser", noBrowser, "non apre lo schermo dell'insegnante nel browser");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ArgumentMismatch& e) {
        const std::string what = e.what();
        return usageError("all'opzione " + what.substr(0, what.find(':')) + " manca il valore");
    } catch (const CLI::ParseError& e) {
        return usageError(std::string("riga di comando non valida (") + e.what() + ")");
    }
    if (listPath.empty()) return usageError("manca il file di domande");
    long port = DefaultPort, seconds = 0, ask = 0;
    if (!portText.empty() && !readNumber(portText, 0, 65535, port))
        return usageError("--port vuole un numero da 0 a 65535");
    if (!timeText.empty() && !readNumber(timeText, 1, 99, seconds))
        return usageError("--time vuole un numero di secondi da 1 a 99");
    if (!askText.empty() && !readNumber(askText, 1, 180, ask))
        return usageError("--ask vuole un numero di domande da 1 a 180");

    Quiz quiz;
    std::string reason;
    if (!loadQuiz(listPath, quiz, reason)) {
        std::cerr << "zamo-classe: " << listPath << ": " << reason << '\n';
        return ExitTrouble;
    }
    if (seconds > 0) quiz.answerSeconds = static_cast<int>(seconds);
    const int complete = static_cast<int>(quiz.questions.size());
    if (ask > complete) {
        std::cout << "Le domande complete sono " << complete << ": la partita ne chiede "
                  << complete << ".\n";
    }
    if (ask > 0) quiz.askCount = static_cast<int>(std::min<long>(ask, complete));

    boost::asio::io_context io;
    SystemRandomness random;
    const std::vector<std::string> lan =
        localOnly ? std::vector<std::string>{} : server::networkAddresses();
    const std::string host = lan.empty() ? "127.0.0.1" : lan.front();
    // The address depends on the port, known once it listens: the class is
    // told it then.
    std::vector<int> leftOut = quiz.leftOut;
    const int askCount = quiz.askCount, answerSeconds = quiz.answerSeconds;
    Classroom room(std::move(quiz), random);
    server::ResultsFile results(listPath);
    server::Server web(io, room, {localOnly, static_cast<unsigned short>(port)}, results);
    if (!web.listen(reason)) {
        std::cerr << "zamo-classe: " << reason << " (--port sceglie un'altra porta)\n";
        return ExitTrouble;
    }
    const std::string base = "http://" + host + ":" + std::to_string(web.port()) + "/";
    const std::string local = "http://127.0.0.1:" + std::to_string(web.port()) + "/";
    room.setPupilAddress(base);
    const std::optional<QrCode> qr = encodeQr(base);
    if (qr) web.setQrSvg(qrSvg(*qr));

    std::cout << "ZAMO in classe: " << listPath << ", " << complete << " domande complete, "
              << askCount << " per partita, " << answerSeconds << " secondi per risposta\n";
    if (!leftOut.empty()) {
        std::cout << "Lasciate fuori perché incomplete: "
                  << (leftOut.size() == 1 ? "la domanda " : "le domande ") << joined(leftOut)
                  << '\n';
    }
    if (!localOnly && lan.empty()) {
        std::cout << "Nessuna rete: solo questo computer raggiunge il gioco.\n";
    }
    std::cout << "Gli alunni aprono: " << base << '\n';
    for (std::size_t i = 1; i < lan.size(); ++i) {
        std::cout << "             oppure: http://" << lan[i] << ":" << web.port() << "/\n";
    }
    std::cout << "PIN della partita: " << room.game().pin() << '\n';
    if (qr) printQr(*qr);
    const std::string teacher = local + "insegnante#k=" + room.secret();
    std::cout << "Schermo dell'insegnante (non darlo agli alunni): " << teacher << '\n';
    if (host != "127.0.0.1") {
        std::cout << "  da un altro computer: " << base << "insegnante#k=" << room.secret() << '\n';
    }
    std::cout << "Ctrl+C chiude il programma." << std::endl;
    if (!noBrowser && !server::openInBrowser(teacher)) {
        std::cout << "Il browser non si è aperto: apri l'indirizzo qui sopra." << std::endl;
    }

    boost::asio::signal_set stopSignals(io, SIGINT, SIGTERM);
    stopSignals.async_wait([&](const boost::system::error_code&, int) {
        web.stop();
        io.stop();
    });
    io.run();
    if (!results.path().empty()) std::cout << "\nRisultati: " << results.path() << std::endl;
    return 0;
}
