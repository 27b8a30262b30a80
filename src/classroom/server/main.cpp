// zamo-classe: the whole class plays one question list together, live, each
// pupil on a phone, tablet or computer of the school's network; the teacher's
// screen on the projector runs the game.
#include <unistd.h>

#include <boost/asio/signal_set.hpp>
#include <iostream>
#include <string>

#include "classroom/classroom.h"
#include "classroom/qr_code.h"
#include "classroom/quiz_source.h"
#include "classroom/server/addresses.h"
#include "classroom/server/browser.h"
#include "classroom/server/command_line.h"
#include "classroom/server/file_limit.h"
#include "classroom/server/log.h"
#include "classroom/server/registro_command.h"
#include "classroom/server/server.h"
#include "platform/cp437.h"

namespace {

using namespace classroom;

// The separator goes in front of a number once there is text before it: 3 and 7 give "3, 7", an
// empty list gives nothing.
std::string joined(const std::vector<int>& numbers) {
    std::string out;
    for (const int n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

void printQr(const QrCode& code) {
    // Light on dark whatever the terminal's own colours, so a phone reads it.
    const bool terminal = isatty(STDOUT_FILENO);
    for (const std::string& line : qrBlockLines(code)) {
        // Colours are set and reset on each line, so the dark ground does not spill past the code;
        // output that is not a terminal gets the blocks without escape sequences.
        std::cout << "  " << (terminal ? "\x1b[97;40m" : "") << cp437::toUtf8(line)
                  << (terminal ? "\x1b[0m" : "") << '\n';
    }
}

}  // namespace

// Goes first through the steps that can end the program: the command line, the list, then the
// port. The addresses are made and shown once the server listens, and io.run() then holds this
// thread until a signal stops it.
int main(int argc, char** argv) {
    // classe and registro have options of their own, so they must be caught before readCommandLine
    // sees them.
    if (server::isRegistroCommand(argc, argv)) return server::registroCommand(argc, argv);
    server::Options options;
    if (const std::optional<int> end = server::readCommandLine(argc, argv, options)) return *end;
    const std::string& listPath = options.listPath;
    const long port = options.port, seconds = options.seconds, ask = options.ask,
               maxPupils = options.maxPupils;
    const bool localOnly = options.localOnly, noBrowser = options.noBrowser;

    Quiz quiz;
    std::string reason;
    if (!loadQuiz(listPath, quiz, reason)) {
        std::cerr << "zamo-classe: " << listPath << ": " << reason << '\n';
        return server::ExitTrouble;
    }
    if (seconds > 0) quiz.answerSeconds = static_cast<int>(seconds);
    const int complete = static_cast<int>(quiz.questions.size());
    if (ask > complete) {
        std::cout << "Le domande complete sono " << complete << ": la partita ne chiede "
                  << complete << ".\n";
    }
    // Asking for 20 when 12 are complete sets 12, after the notice above; 0 leaves askCount as it
    // was.
    if (ask > 0) quiz.askCount = static_cast<int>(std::min<long>(ask, complete));
    quiz.maxPupils = static_cast<int>(maxPupils);
    // Every pupil's phone is a socket, and so is each page it loads.
    const int connections = server::connectionsWithin(server::raiseFileLimit());

    boost::asio::io_context io;
    SystemRandomness random;
    const std::vector<std::string> lan =
        localOnly ? std::vector<std::string>{} : server::networkAddresses();
    const std::string host = lan.empty() ? "127.0.0.1" : lan.front();
    // The address depends on the port, known once it listens: the class is
    // told it then.
    std::vector<int> leftOut = quiz.leftOut;
    // Taken out here because quiz is moved into the room next, while the start-up text further
    // down still needs them.
    const int askCount = quiz.askCount, answerSeconds = quiz.answerSeconds;
    Classroom room(std::move(quiz), random);
    server::ResultsFile results(listPath);
    server::Log log(std::cerr, options.verbose);
    server::Settings settings;
    settings.localOnly = localOnly;
    settings.port = static_cast<unsigned short>(port);
    settings.maxConnections = connections;
    // Locals are destroyed in reverse order, so the server goes before the io_context, room,
    // results and log it was given.
    server::Server web(io, room, settings, results, log);
    web.setOwnNames(server::ownNames);
    if (!web.listen(reason)) {
        std::cerr << "zamo-classe: " << reason << " (--port sceglie un'altra porta)\n";
        return server::ExitTrouble;
    }
    const std::string base = "http://" + host + ":" + std::to_string(web.port()) + "/";
    const std::string local = "http://127.0.0.1:" + std::to_string(web.port()) + "/";
    room.setPupilAddress(base);
    const std::optional<QrCode> qr = encodeQr(base);
    // Without a code the server gets no image and the terminal shows none; the address is still
    // printed in writing.
    if (qr) web.setQrSvg(qrSvg(*qr));

    std::cout << "ZAMO in classe: " << listPath << ", " << complete << " domande complete, "
              << askCount << " per partita, " << answerSeconds
              << " secondi per risposta, al massimo " << maxPupils << " alunni\n";
    if (!leftOut.empty()) {
        std::cout << "Lasciate fuori perché incomplete: "
                  << (leftOut.size() == 1 ? "la domanda " : "le domande ") << joined(leftOut)
                  << '\n';
    }
    // Asks for a hundred connections over one per pupil: with 1000 pupils, a descriptor limit of
    // 1024 leaves 960, under 1100, and the warning appears.
    if (connections < maxPupils + 100) {
        std::cout << "Attenzione: il sistema lascia aprire solo " << connections
                  << " connessioni insieme, poche per " << maxPupils << " alunni.\n";
    }
    if (!localOnly && lan.empty()) {
        std::cout << "Nessuna rete: solo questo computer raggiunge il gioco.\n";
    }
    std::cout << "Gli alunni aprono: " << base << '\n';
    // Starts at 1 because lan.front() is already in base.
    for (std::size_t i = 1; i < lan.size(); ++i) {
        std::cout << "             oppure: http://" << lan[i] << ":" << web.port() << "/\n";
    }
    std::cout << "PIN della partita: " << room.game().pin() << '\n';
    if (qr) printQr(*qr);
    // The key sits in the fragment, after the #, which a browser does not send when it asks for
    // the page.
    const std::string teacher = local + "insegnante#k=" + room.secret();
    std::cout << "Schermo dell'insegnante (non darlo agli alunni): " << teacher << '\n';
    if (host != "127.0.0.1") {
        std::cout << "  da un altro computer: " << base << "insegnante#k=" << room.secret() << '\n';
    }
    std::cout << "Ctrl+C chiude il programma." << std::endl;
    // With noBrowser the left side decides, and openInBrowser is not called.
    if (!noBrowser && !server::openInBrowser(teacher)) {
        std::cout << "Il browser non si è aperto: apri l'indirizzo qui sopra." << std::endl;
    }

    // The handler runs inside io.run() as ordinary code, not in a signal's restricted context, so
    // it may call the server. web.stop() comes first because after io.stop() the loop starts no
    // further handlers.
    boost::asio::signal_set stopSignals(io, SIGINT, SIGTERM);
    stopSignals.async_wait([&](const boost::system::error_code&, int) {
        web.stop();
        io.stop();
    });
    io.run();
    if (!results.path().empty()) std::cout << "\nRisultati: " << results.path() << std::endl;
    return 0;
}
