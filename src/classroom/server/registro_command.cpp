/*
 * Carries out the two commands that work on the register of classes without starting the game.
 * registroCommand picks one by its first word: classeCommand gives a class its list of names or
 * shows it, registroSubcommand exports marks, deletes or shows. Both parse, check their options
 * and input, and only then open a Registro, so a bad command line leaves the register untouched. A
 * RegistroError thrown from there on becomes a message and an exit code. Deletions go through
 * confirmed first and afterDelete last.
 */
#include "classroom/server/registro_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "classroom/registro/class_list.h"
#include "classroom/registro/default_path.h"
#include "classroom/registro/export_csv.h"
#include "classroom/registro/name_match.h"
#include "classroom/registro/registro.h"
#include "classroom/registro/reports.h"
#include "classroom/registro/results.h"
#include "classroom/registro/voto.h"
#include "platform/cp437.h"
#include "platform/replace_file.h"
#include "tools/cli/italian_cli.h"

namespace classroom::server {
namespace {

using namespace classroom::registro;

constexpr int ExitDone = 0;
constexpr int ExitTrouble = 1;

int usageError(const std::string& command, const std::string& message) {
    return cli::usageError("zamo-classe " + command, message);
}

int trouble(const std::string& message) {
    std::cerr << "zamo-classe: " << message << '\n';
    return ExitTrouble;
}

void italianHelp(CLI::App& app) {
    cli::italianHelp(app, 30);
}

// Parses, or gives the exit code to end with.
std::optional<int> parse(CLI::App& app, const std::string& command, int argc, char** argv) {
    return cli::parseCommandLine(app, "zamo-classe " + command, argc, argv);
}

// The result can still be empty when there is no default, so callers test it before opening
// anything.
std::string registroPath(const std::string& given) {
    return given.empty() ? defaultRegistroPath() : given;
}

// Hands the bytes over unchanged. reason is set only when the file does not open. An empty file is
// a success with empty bytes: inserting an empty buffer marks text as failed, but str() still
// gives "".
bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

// Pupils' names are held in CP437 and must pass through here before they are printed; class and
// list names are written out as they are.
std::string u(std::string_view cp437Text) {
    return cp437::toUtf8(cp437Text);
}

void printList(const char* title, const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::cout << title;
    for (std::size_t i = 0; i < names.size(); ++i) std::cout << (i ? ", " : " ") << u(names[i]);
    std::cout << '\n';
}

void showClass(Registro& r, Id classId) {
    const std::vector<ClassPupil> pupils = r.classPupils(classId);
    const std::vector<GameRow> games = gamesOf(r, classId);
    std::cout << "Classe " << r.className(classId) << ": " << pupils.size()
              << (pupils.size() == 1 ? " alunno, " : " alunni, ") << games.size()
              << (games.size() == 1 ? " partita" : " partite")
              << (r.classHasList(classId) ? "" : " (senza elenco: i nomi scritti nelle partite)")
              << '\n';
    for (const ClassPupil& p : pupils) {
        std::cout << "  " << u(p.name);
        if (p.extraTimePercent > 0) std::cout << " +" << p.extraTimePercent << '%';
        if (p.gamesPlayed > 0)
            std::cout << "  (" << p.gamesPlayed << (p.gamesPlayed == 1 ? " partita" : " partite")
                      << ')';
        // In a class without a list nobody is on one, so the note is held back there; the heading
        // has said it once.
        if (!p.listed && r.classHasList(classId)) std::cout << "  non è nell'elenco";
        std::cout << '\n';
    }
    for (const GameRow& g : games) {
        std::cout << "  partita " << g.id << ": " << g.startedAt.substr(0, 16) << ' ' << g.listName
                  << ", " << resultsOfGame(r, g.id).size() << " giocatori\n";
    }
}

// The names file is read and checked in full before the register is opened, so a list with an
// error in its last line changes nothing. Without --nomi the command just shows the class.
int classeCommand(int argc, char** argv) {
    CLI::App app{
        "zamo-classe classe: dà a una classe il suo elenco di nomi, o la mostra.\n"
        "Il file dei nomi ha un nome per riga (UTF-8); +50% o +100% dopo un nome dà a\n"
        "quell'alunno più tempo per rispondere. Rifatto, aggiunge i nomi nuovi e toglie\n"
        "quelli che mancano e non hanno mai giocato; chi ha dei risultati resta sempre.\n"
        "Un nome scritto diversamente (maiuscole, accenti) è lo stesso alunno; per\n"
        "cambiare nome a un alunno scrivi \"Vecchio -> Nuovo\" (anche per unire a un nome\n"
        "dell'elenco quello scritto in una partita, con i suoi risultati).",
        "zamo-classe classe"};
    italianHelp(app);
    std::string className, namesFile, registroFile;
    app.add_option("CLASSE", className, "la classe, per esempio 3A")->type_name("")->required();
    app.add_option("--nomi", namesFile, "il file dei nomi")->type_name("FILE");
    app.add_option("--registro", registroFile, "il registro (" + defaultRegistroPath() + ")")
        ->type_name("FILE");
    if (const std::optional<int> code = parse(app, "classe", argc, argv)) return *code;
    const std::string path = registroPath(registroFile);
    if (path.empty()) return usageError("classe", "non so dove sia il registro: usa --registro");

    std::vector<ListedName> names;
    if (!namesFile.empty()) {
        std::string text, reason;
        if (!readWholeFile(namesFile, text, reason))
            return trouble(namesFile + ": non si legge (" + reason + ")");
        std::vector<ClassListProblem> problems;
        names = readClassList(text, problems);
        for (const ClassListProblem& p : problems) {
            std::cerr << namesFile << ':' << p.line << ": " << p.message << '\n';
        }
        if (!problems.empty())
            return trouble("l'elenco dei nomi ha degli errori: non cambio nulla");
    }
    try {
        // Opening may bring an older file up to date; backupPath then names the copy made before
        // that, and is empty otherwise.
        Registro r(path);
        if (r.backupPath().size())
            std::cout << "Il registro è stato aggiornato; la copia di prima è " << r.backupPath()
                      << '\n';
        if (namesFile.empty()) {
            // Looking at a class uses findClass, so an unknown one ends with a message;
            // ensureClass below is reached only when there is a list to give it.
            const std::optional<Id> classId = r.findClass(className);
            if (!classId) return trouble("la classe " + className + " non è nel registro");
            showClass(r, *classId);
            return ExitDone;
        }
        const Id classId = r.ensureClass(className);
        const ClassListChanges changes = r.applyClassList(classId, names);
        std::cout << "Classe " << r.className(classId) << ": " << names.size()
                  << (names.size() == 1 ? " nome" : " nomi") << " nell'elenco.\n";
        printList("Nuovi:", changes.added);
        for (const auto& [from, to] : changes.renamed) {
            std::cout << "Rinominato: " << u(from) << " -> " << u(to) << '\n';
        }
        printList("Tolti (non avevano giocato):", changes.droppedWithoutResults);
        printList("Non sono nell'elenco ma restano nel registro con i loro risultati:",
                  changes.keptWithResults);
        return ExitDone;
    } catch (const RegistroError& e) {
        return trouble(e.what());
    }
}

// A yes on the terminal, or --si.
bool confirmed(const std::string& question, bool yes) {
    if (yes) return true;
    std::cout << question << " Scrivi si e premi Invio: " << std::flush;
    std::string answer;
    // End of input, such as Ctrl+D, counts as a no.
    if (!std::getline(std::cin, answer)) return false;
    while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\r')) answer.pop_back();
    // Blanks and carriage returns at the end have been dropped, so "si " passes; those in front
    // have not, so " si" is a no.
    return answer == "si" || answer == "SI" || answer == "Si" || answer == "sì" || answer == "s";
}

// Completes a deletion. vacuum compacts the file, since deleted names could otherwise linger in
// its unused space; then the folder is searched for copies left by an upgrade, which may still
// hold those names. They are only pointed out: removing them is left to the user.
void afterDelete(Registro& r) {
    r.vacuum();
    std::cout << "Cancellato; il registro è stato ricompattato." << '\n';
    std::error_code error;
    const std::filesystem::path file(r.path());
    // A bare file name has an empty parent_path, which directory_iterator cannot open, so the
    // current folder stands in.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // With error passed in, a folder that cannot be opened gives an empty loop instead of an
    // exception; the deletion has been made by then, and the command still ends with ExitDone.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = file.filename().string() + ".v";
        // For registro.db this finds registro.db.v2.bak and passes over registro.db.bak. The size
        // test keeps size() - 4 from wrapping round.
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".bak") == 0) {
            std::cout << "Resta la copia di prima di un aggiornamento, con i dati di allora: "
                      << entry.path().string() << " (cancellala se non serve più)\n";
        }
    }
}

void showRegister(Registro& r) {
    std::cout << "Registro: " << r.path() << '\n';
    // The array is copied out of the temporary report, so it is still there for the loop below.
    const nlohmann::json classes = classesReport(r)["classi"];
    if (classes.empty()) std::cout << "Nessuna classe.\n";
    for (const nlohmann::json& c : classes) showClass(r, c["id"].get<Id>());
    // Passing no class id asks for the games that belong to no class, which showClass would not
    // reach.
    const std::vector<GameRow> loose = gamesOf(r, std::nullopt);
    if (!loose.empty()) std::cout << "Partite senza classe:\n";
    for (const GameRow& g : loose) {
        std::cout << "  partita " << g.id << ": " << g.startedAt.substr(0, 16) << ' ' << g.listName
                  << ", " << resultsOfGame(r, g.id).size() << " giocatori\n";
    }
}

// Does at most one action, an export or a deletion; with none it shows the register or one class.
// Checks that need no register come first, and each action's branch returns, so getting past them
// all means the user only wants to look.
int registroSubcommand(int argc, char** argv) {
    CLI::App app{
        "zamo-classe registro: mostra che cosa tiene il registro, ne esporta i voti di una\n"
        "classe per un foglio di calcolo, cancella un alunno, una classe o una partita.",
        "zamo-classe registro"};
    italianHelp(app);
    app.footer(
        "Il voto: da 1 a 10 a mezzi voti, dalla quota di risposte giuste; 6 proprio alla\n"
        "sufficienza (60% se non dici altro), e si arrotonda per difetto al mezzo voto.\n"
        "Le cancellazioni chiedono conferma sul terminale (--si conferma senza chiedere)\n"
        "e ricompattano il file, perché i nomi cancellati non restino sul disco.");
    std::string registroFile, className, csvFile, pupilToDelete, classToDelete, passText;
    long long gameToDelete = 0;
    bool yes = false;
    app.add_option("--registro", registroFile, "il registro (" + defaultRegistroPath() + ")")
        ->type_name("FILE");
    app.add_option("--classe", className, "la classe")->type_name("CLASSE");
    app.add_option("--csv", csvFile, "scrive i voti della classe in FILE (- : sullo schermo)")
        ->type_name("FILE");
    app.add_option("--sufficienza", passText,
                   "la quota di risposte giuste che vale 6, da 1 a 99 (quella di ogni partita)")
        ->type_name("PERCENTO");
    app.add_option("--cancella-alunno", pupilToDelete, "cancella l'alunno della --classe")
        ->type_name("NOME");
    app.add_option("--cancella-classe", classToDelete, "cancella la classe, alunni e partite")
        ->type_name("CLASSE");
    app.add_option("--cancella-partita", gameToDelete, "cancella la partita numero N")
        ->type_name("N");
    app.add_flag("--si", yes, "conferma le cancellazioni senza chiedere");
    if (const std::optional<int> code = parse(app, "registro", argc, argv)) return *code;
    // Each test adds 0 or 1: --csv together with --cancella-partita 3 makes 2 and is refused. A
    // game number of 0 stands for none given.
    const int actions =
        !csvFile.empty() + !pupilToDelete.empty() + !classToDelete.empty() + (gameToDelete != 0);
    if (actions > 1) return usageError("registro", "una cosa alla volta: esporta o cancella");
    if ((!csvFile.empty() || !pupilToDelete.empty()) && className.empty())
        return usageError("registro", "manca --classe");
    // Stays empty without --sufficienza; classMarksCsv then goes by each game's own share, as the
    // option's help says.
    std::optional<int> passPercent;
    if (!passText.empty()) {
        long value = 0;
        if (!cli::readDigits(passText, 2, MinPassPercent, MaxPassPercent, value))
            return usageError("registro", "--sufficienza vuole un numero da 1 a 99");
        passPercent = static_cast<int>(value);
    }
    // One action that is not the export is a deletion, which would ask its question on standard
    // input. When that is a pipe or a file the command stops here, before opening the register,
    // unless --si has answered already.
    if (actions == 1 && csvFile.empty() && !yes && !isatty(STDIN_FILENO))
        return usageError("registro", "senza un terminale per confermare, serve --si");
    const std::string path = registroPath(registroFile);
    if (path.empty()) return usageError("registro", "non so dove sia il registro: usa --registro");
    if (!std::filesystem::exists(path)) return trouble("il registro " + path + " non c'è ancora");

    try {
        Registro r(path);
        std::optional<Id> classId;
        if (!className.empty() || !classToDelete.empty()) {
            const std::string name = className.empty() ? classToDelete : className;
            classId = r.findClass(name);
            if (!classId) return trouble("la classe " + name + " non è nel registro");
        }
        if (!csvFile.empty()) {
            const std::string csv = classMarksCsv(r, *classId, passPercent);
            // With - the table goes out alone, without the closing message, so it can be piped
            // into another program.
            if (csvFile == "-") {
                std::cout << csv << std::flush;
            } else if (!platform::replaceFile(csvFile, csv, platform::ReplaceFlush::ToDisk)) {
                return trouble(csvFile + ": non si scrive (" + std::strerror(errno) + ")");
            } else {
                std::cout << "Voti della classe " << r.className(*classId) << ": " << csvFile
                          << '\n';
            }
            return ExitDone;
        }
        if (!pupilToDelete.empty()) {
            // The typed name is turned into CP437, the encoding of the names it is compared with.
            const std::string typed = cp437::fromUtf8(pupilToDelete);
            for (const ClassPupil& p : r.classPupils(*classId)) {
                // The match may differ from what was typed, so the question shows the name as
                // stored. The first match settles it: after a no the command ends, and later
                // pupils are not offered.
                if (!sameNameLoosely(p.name, typed)) continue;
                if (!confirmed("Cancello " + u(p.name) + " della classe " + r.className(*classId) +
                                   " con i suoi risultati di " + std::to_string(p.gamesPlayed) +
                                   (p.gamesPlayed == 1 ? " partita?" : " partite?"),
                               yes))
                    return trouble("non ho cancellato nulla");
                r.deletePupil(p.id);
                afterDelete(r);
                return ExitDone;
            }
            return trouble("nella classe " + className + " non c'è " + pupilToDelete);
        }
        if (!classToDelete.empty()) {
            if (!confirmed("Cancello la classe " + r.className(*classId) +
                               " con tutti i suoi alunni e le sue partite?",
                           yes))
                return trouble("non ho cancellato nulla");
            r.deleteClass(*classId);
            afterDelete(r);
            return ExitDone;
        }
        if (gameToDelete != 0) {
            // Read before asking, so that the question can show the date and the list beside the
            // number, and a number that is not there ends here.
            const std::optional<GameRow> game = gameOf(r, gameToDelete);
            if (!game) return trouble("la partita " + std::to_string(gameToDelete) + " non c'è");
            if (!confirmed("Cancello la partita " + std::to_string(game->id) + " (" +
                               game->startedAt.substr(0, 16) + " " + game->listName +
                               ") con le sue risposte?",
                           yes))
                return trouble("non ho cancellato nulla");
            r.deleteGame(game->id);
            afterDelete(r);
            return ExitDone;
        }
        // No action was asked for: a class given with --classe is shown alone, otherwise the whole
        // register.
        if (classId) {
            showClass(r, *classId);
        } else {
            showRegister(r);
        }
        return ExitDone;
    } catch (const RegistroError& e) {
        return trouble(e.what());
    }
}

}  // namespace

// Only the first argument counts, and it must match whole: ./registro is not taken for the
// command. The length test also serves registroCommand, which reads argv[1] unchecked.
bool isRegistroCommand(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string_view command = argv[1];
    return command == "classe" || command == "registro";
}

// Call it only after isRegistroCommand has said yes. Both commands get argv moved on by one, so
// the command's word takes the place of the program's name: for zamo-classe classe 3A --nomi f,
// argc goes from 5 to 4 and 3A becomes argument 1.
int registroCommand(int argc, char** argv) {
    return std::string_view(argv[1]) == "classe" ? classeCommand(argc - 1, argv + 1)
                                                 : registroSubcommand(argc - 1, argv + 1);
}

}  // namespace classroom::server
