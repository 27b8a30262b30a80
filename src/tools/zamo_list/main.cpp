// zamo-list: question files from and to the text formats of e-learning
// systems and spreadsheets (Aiken, GIFT, Moodle XML, CSV), and a look at a
// question file from the terminal.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "list/question_list.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "tools/cli/italian_cli.h"
#include "tools/zamo_list/commands.h"
#include "tools/zamo_list/message_text.h"
#include "tools/zamo_list/zmo_file.h"

namespace {

using namespace zamolist;

// What export writes when no --format is given.
constexpr Format DefaultExportFormat = Format::Gift;

// What the user typed is quoted with its control characters written out.
std::string shown(std::string_view message) {
    return cp437::visibleUtf8(message);
}

// Each mistake in the command line ends here, so that what the user typed is made visible before
// it is printed.
int usageError(const std::string& message) {
    return cli::usageError("zamo-list", shown(message));
}

// Numbers of the command line: digits only, within low..high.
bool parseNumber(const std::string& text, int low, int high, int& value) {
    // value is written only on success: on failure the caller's variable keeps its default.
    long read = 0;
    if (!cli::readDigits(text, 3, low, high, read)) return false;
    value = static_cast<int>(read);
    return true;
}

// Declares the commands, parses the line, then checks the chosen command's arguments before
// calling its run function, whose result is the exit code. A usage error returns before any
// question file is read or written.
int run(int argc, char** argv) {
    // The formats as the help names them, from their table.
    const std::string formatNames = eachFormat(&FormatRow::name, " o ");
    // The same table gives the formats for export's help, with the default one marked there, so
    // that changing DefaultExportFormat changes the help too.
    const std::string exportFormats = eachFormat(
        [](const FormatRow& row) {
            return std::string(row.name) +
                   (row.format == DefaultExportFormat ? " (se non indicato)" : "");
        },
        " o ");
    CLI::App app{
        "zamo-list: i file di domande di ZAMO (*.ZMO) da e verso i formati di testo\n"
        "dei sistemi di e-learning e dei fogli di calcolo (" +
            eachFormat(&FormatRow::title) + ").",
        "zamo-list"};
    cli::italianHelp(app);
    // Arguments nobody expects are collected instead of stopping the parser, and are refused below
    // with a message of this program. CLI11 hands this setting on to a subcommand when it is
    // added, so it must come before the add_subcommand calls.
    app.allow_extras();
    app.footer(
        "Formati: " + eachFormat(&FormatRow::name) +
        "; import li riconosce anche dall'estensione\n(" + eachFormat(&FormatRow::extension) +
        "). Il CSV ha l'intestazione text,answer1,answer2,answer3,\n"
        "correct (correct vale 1, 2 o 3) o i nomi in italiano: Domanda,Risposta 1,Risposta 2,\n"
        "Risposta 3,Risposta corretta (anche Opzione A... e la lettera), oppure Domanda,\n"
        "Corretta,Errata1,Errata2; separati da virgole o da punti e virgola. Un a capo nel\n"
        "testo di una domanda diventa il segno di ZAMO per andare a capo (al massimo 8).\n"
        "Uscita: 0 tutto bene, 1 problemi nei dati (segnalati uno per riga), 2 riga di comando\n"
        "sbagliata.");

    // CLI11 keeps references to these variables and fills them while parsing, so they must live
    // until then. An empty string stands for an argument not given, which is why the numbers are
    // read as text too: each can then be checked, and quoted in its error, after the parsing. Only
    // exportFormat starts with a value, the default.
    std::string showPath, checkPath, exportPath, exportFormat(formatName(DefaultExportFormat));
    std::string importPath, importOut, importFormat, importTime, importAsk;
    bool noWrap = false, strict = false;

    CLI::App* show = app.add_subcommand("show", "mostra l'intestazione e le domande di un file");
    show->add_option("FILE.ZMO", showPath, "il file di domande")->type_name("");
    CLI::App* check = app.add_subcommand("check",
                                         "controlla che ogni domanda abbia testo, tre risposte e "
                                         "il numero della risposta corretta");
    check->add_option("FILE.ZMO", checkPath, "il file di domande")->type_name("");
    // The options are not marked as required: a missing path is found after the parsing, where the
    // message can say which file is wanted.
    CLI::App* exportCommand =
        app.add_subcommand("export", "scrive le domande di un file sullo standard output");
    exportCommand->add_option("FILE.ZMO", exportPath, "il file di domande")->type_name("");
    exportCommand->add_option("--format", exportFormat, exportFormats)->type_name("FORMATO");
    CLI::App* import = app.add_subcommand("import", "crea un file di domande da un file di testo");
    import->add_option("TESTO", importPath, "il file da importare (- per lo standard input)")
        ->type_name("");
    import->add_option("--out", importOut, "il file di domande da scrivere, es. VERIFICA.ZMO")
        ->type_name("FILE.ZMO");
    import
        ->add_option("--format", importFormat, formatNames + " (se non indicato: dall'estensione)")
        ->type_name("FORMATO");
    import->add_option("--time", importTime, "secondi per ogni risposta, da 1 a 99 (20)")
        ->type_name("SECONDI");
    import->add_option("--ask", importAsk, "domande per partita (tutte quelle importate)")
        ->type_name("N");
    import->add_flag("--no-wrap", noWrap,
                     "lascia i testi come sono, senza andare a capo perché stiano nel riquadro "
                     "della domanda");
    import->add_flag("--strict", strict,
                     "rifiuta i caratteri che la code page 437 non ha, invece di scriverli nella "
                     "loro forma semplice (’ come ', € come EUR)");
    // Done after all four commands exist, since it also renames the group of the help option that
    // each of them has of its own.
    for (CLI::App* command : {show, check, exportCommand, import}) {
        command->group("Comandi");
        command->get_help_ptr()->group("Opzioni");
    }

    // A value here means that the run is over, with that exit code; no value means that the line
    // was parsed and the work goes on.
    if (const std::optional<int> end = cli::parseCommandLine(app, "zamo-list", argc, argv, shown))
        return *end;
    // The true makes CLI11 look into the subcommands as well, where an extra argument typed after
    // a command ends up.
    const std::vector<std::string> extra = app.remaining(true);
    if (!extra.empty()) return usageError("argomento non previsto: " + extra.front());
    // Called without a filter, get_subcommands lists the commands found on the command line, not
    // those declared, so an empty list means that none was typed.
    if (app.get_subcommands().empty()) {
        return usageError("manca il comando: show, check, export o import");
    }
    // Only the header's date is read from the clock: today's, as when saving.
    pctime::useRealClock();

    const CLI::App* chosen = app.get_subcommands().front();
    // The two commands take the same single argument, so they share the check and differ only in
    // the path variable and the function called.
    if (chosen == show || chosen == check) {
        const std::string& path = chosen == show ? showPath : checkPath;
        if (path.empty()) return usageError("manca il file di domande (FILE.ZMO)");
        return chosen == show ? runShow(path, std::cout, std::cerr)
                              : runCheck(path, std::cout, std::cerr);
    }
    if (chosen == exportCommand) {
        if (exportPath.empty()) return usageError("manca il file di domande (FILE.ZMO)");
        // The name is looked up here and not by CLI11, so that the error can list the names from
        // the table.
        const std::optional<Format> format = formatFromName(exportFormat);
        if (!format) {
            return usageError("formato sconosciuto \"" + exportFormat + "\": " + formatNames);
        }
        return runExport(exportPath, *format, std::cout, std::cerr);
    }

    ImportRequest request;
    if (importPath.empty()) return usageError("manca il file da importare");
    if (importOut.empty()) return usageError("manca --out FILE.ZMO, il file da scrivere");
    // The error_code form does not throw, and gives false for a path that does not exist, so a new
    // file passes. The folder is tested before the name, because the advice differs: for --out
    // verifiche, when that is a folder, the message proposes VERIFICA.ZMO inside it.
    if (std::error_code ec; std::filesystem::is_directory(importOut, ec)) {
        return usageError(
            "--out " + cp437::visibleUtf8(importOut) +
            " è una cartella: va indicato il file da scrivere, es. " +
            cp437::visibleUtf8((std::filesystem::path(importOut) / "VERIFICA.ZMO").string()));
    }
    // Checked before the import starts, so that a name ZAMO would not list is refused before any
    // work is done.
    if (!isListableName(importOut)) {
        return usageError("--out " + cp437::visibleUtf8(importOut) +
                          ": serve un nome DOS con estensione .ZMO (al massimo 8 caratteri, "
                          "senza spazi né accenti, es. VERIFICA.ZMO), perché ZAMO lo mostri");
    }
    request.input = importPath;
    request.output = importOut;
    // The flag is negative and the option positive: without --no-wrap the texts are wrapped.
    request.options.import.wrap = !noWrap;
    request.options.import.strict = strict;
    // A format given by name wins over the extension, and a wrong name is an error even when the
    // extension would have told the format.
    if (!importFormat.empty()) {
        const std::optional<Format> format = formatFromName(importFormat);
        if (!format) {
            return usageError("formato sconosciuto \"" + importFormat + "\": " + formatNames);
        }
        request.options.import.format = *format;
    } else if (const std::optional<Format> format = formatFromPath(importPath)) {
        // Reached only without --format. If the path tells nothing either, the run ends as a usage
        // error instead of falling back on the default in ImportOptions.
        request.options.import.format = *format;
    } else {
        return usageError("il formato di " + importPath +
                          " non si capisce dall'estensione: indicarlo con --format (" +
                          formatNames + ")");
    }
    // Without --time, answerSeconds keeps DefaultAnswerSeconds. 0 and 100 are both refused:
    // importToZmo multiplies the value by 100 and does not check it again.
    if (!importTime.empty() && !parseNumber(importTime, 1, 99, request.options.answerSeconds)) {
        return usageError("--time " + importTime + ": i secondi per risposta vanno da 1 a 99");
    }
    if (!importAsk.empty()) {
        int ask = 0;
        // Only the size of a list is checked here. Whether the file gives that many questions is
        // known after the import, when importToZmo sets askBeyondTaken.
        if (!parseNumber(importAsk, 1, MaxQuestions, ask)) {
            return usageError("--ask " + importAsk + ": le domande per partita vanno da 1 a 180");
        }
        // askCount is set only when --ask was given; left empty, it makes importToZmo use the
        // number of questions taken.
        request.options.askCount = ask;
    }
    return runImport(request, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    // A file of the largest size the import takes needs some times its size
    // in memory; where that is not to be had, the command ends with a word.
    try {
        // The exception leaves run before it is caught, so what run had allocated is already
        // released when the message is printed.
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "zamo-list: memoria esaurita\n";
        // Running out of memory ends with the exit code for problems in the data, not the one for
        // a wrong command line.
        return ExitDataProblem;
    }
}
