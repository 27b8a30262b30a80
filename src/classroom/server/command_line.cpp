/*
 * Describes zamo-classe's options to CLI11, has the shared cli helpers parse the line, then checks
 * the values itself. The numeric options arrive as texts and become numbers only afterwards,
 * through readNumber, so each wrong one gets its own message in Italian. An option not given
 * leaves the default in Options as it was. The result is an exit code when the program must end,
 * or nothing when it may go on.
 */
#include "classroom/server/command_line.h"

#include <CLI/CLI.hpp>

#include "tools/cli/italian_cli.h"

namespace classroom::server {
namespace {

int usageError(const std::string& message) {
    return cli::usageError("zamo-classe", message);
}

// A number of the command line: digits only (five at most), within low..high.
bool readNumber(const std::string& text, long low, long high, long& value) {
    // Five digits reach 65535, the highest port, and always fit in a long.
    return cli::readDigits(text, 5, low, high, value);
}

}  // namespace

// The path and the flags are bound directly to options, which may therefore be partly filled when
// an exit code comes back; the caller should use it only when the result is empty.
std::optional<int> readCommandLine(int argc, char** argv, Options& options) {
    CLI::App app{
        "zamo-classe: tutta la classe gioca insieme un elenco di domande di ZAMO, dal vivo,\n"
        "ognuno dal proprio telefono, tablet o computer della rete della scuola. Lo schermo\n"
        "dell'insegnante (per il proiettore) si apre nel browser e guida la partita.",
        "zamo-classe"};
    cli::italianHelp(app);
    app.footer(
        "Gli alunni aprono l'indirizzo stampato (o inquadrano il codice QR), scrivono il PIN\n"
        "e un nome. Punti: 100 per ogni secondo che il conto alla rovescia mostra ancora.\n"
        "I risultati (VERIFICA-AAAA-MM-GG-HHMM.csv) sono scritti accanto all'elenco dopo ogni\n"
        "domanda. Ctrl+C chiude il programma.\n"
        "Uscita: 0 chiuso con Ctrl+C, 1 il file o la rete non vanno, 2 riga di comando sbagliata.");
    // CLI11 keeps references to these and fills them during the parse, so they must live until it
    // ends. An empty text means the option was not given: "--port 0" leaves "0" and asks for any
    // free port, while no --port keeps 8080.
    std::string portText, timeText, askText, pupilsText;
    app.add_option("FILE.ZMO", options.listPath, "il file di domande")->type_name("");
    app.add_option("--port", portText, "la porta su cui ascoltare (8080; 0: una libera)")
        ->type_name("PORTA");
    app.add_option("--time", timeText, "secondi per ogni risposta, da 1 a 99 (quelli del file)")
        ->type_name("SECONDI");
    app.add_option("--ask", askText, "domande per partita (quelle del file)")->type_name("N");
    // The limit and the default come from the constants, the limit being the one checked below, so
    // the help cannot drift from them.
    app.add_option("--max-alunni", pupilsText,
                   "alunni al massimo in una partita, da 1 a " + std::to_string(MostMaxPupils) +
                       " (" + std::to_string(DefaultMaxPupils) + ")")
        ->type_name("N");
    app.add_flag("--local", options.localOnly, "solo da questo computer (127.0.0.1 e ::1)");
    app.add_flag("--no-browser", options.noBrowser,
                 "non apre lo schermo dell'insegnante nel browser");
    app.add_flag("--verbose", options.verbose,
                 "scrive ogni connessione nel terminale (di solito: solo i problemi, in breve)");
    // The bound variables hold what was typed only after this call, so every check on them comes
    // later.
    if (const std::optional<int> end = cli::parseCommandLine(app, "zamo-classe", argc, argv))
        return end;
    // The file is not declared as required to CLI11, so its absence is caught here.
    if (options.listPath.empty()) return usageError("manca il file di domande");
    // The checks run in order and stop at the first wrong value, so one run reports one mistake.
    // The test for an empty text comes first, because readNumber is only for options that were
    // given.
    if (!portText.empty() && !readNumber(portText, 0, 65535, options.port))
        return usageError("--port vuole un numero da 0 a 65535");
    // The range starts at 1 because 0 in Options stands for the list's own value: "--time 0" is
    // refused, not taken as if it had been left out. The same holds for --ask.
    if (!timeText.empty() && !readNumber(timeText, 1, 99, options.seconds))
        return usageError("--time vuole un numero di secondi da 1 a 99");
    if (!askText.empty() && !readNumber(askText, 1, 180, options.ask))
        return usageError("--ask vuole un numero di domande da 1 a 180");
    if (!pupilsText.empty() && !readNumber(pupilsText, 1, MostMaxPupils, options.maxPupils))
        return usageError("--max-alunni vuole un numero da 1 a " + std::to_string(MostMaxPupils));

    return std::nullopt;
}

}  // namespace classroom::server
