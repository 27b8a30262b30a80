/*
 * Gives the command-line tools one Italian voice over CLI11. italianHelp sets up the help,
 * parseCommandLine turns CLI11's exceptions into an exit code or nothing, and usageError words
 * what went wrong. readDigits reads numbers on its own, without CLI11.
 */
#include "tools/cli/italian_cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/cp437.h"

namespace cli {

void italianHelp(CLI::App& app, std::size_t columnWidth) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Uso");
    formatter->label("OPTIONS", "OPZIONI");
    formatter->label("SUBCOMMAND", "COMANDO");
    formatter->label("Positionals", "Argomenti");
    formatter->label("Options", "Opzioni");
    formatter->label("Subcommands", "Comandi");
    formatter->label("REQUIRED", "OBBLIGATORIO");
    formatter->label("TEXT", "TESTO");
    formatter->column_width(columnWidth);
    // These defaults reach only options added later, so italianHelp must run before a program adds
    // its own. The help flag set next is one of them and lands in the same group.
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "mostra questo aiuto ed esce");
}

int usageError(std::string_view program, std::string_view message) {
    std::cerr << program << ": " << message << '\n' << program << " --help spiega come si usa.\n";
    return ExitUsage;
}

std::optional<int> parseCommandLine(CLI::App& app, std::string_view program, int argc, char** argv,
                                    Shown shown) {
    const auto fail = [&](const std::string& message) {
        return usageError(program, shown != nullptr ? shown(message) : cp437::visibleUtf8(message));
    };
    try {
        // CLI11 reports help and errors by throwing. Success and ArgumentMismatch both derive from
        // ParseError, so their handlers must stand before the general one.
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ArgumentMismatch& e) {
        // The text before the first colon is taken as the option's name; without a colon the whole
        // message stays.
        const std::string what = e.what();
        return fail("all'opzione " + what.substr(0, what.find(':')) + " manca il valore");
    } catch (const CLI::ParseError& e) {
        return fail(std::string("riga di comando non valida (") + e.what() + ")");
    }
    return std::nullopt;
}

// The digit limit is checked before any arithmetic, so mostDigits must be small enough for a long
// to hold that many digits. Leading zeros count: "007" needs three. On false, value may already be
// changed: "12a" leaves 12 in it.
bool readDigits(std::string_view text, std::size_t mostDigits, long least, long most, long& value) {
    if (text.empty() || text.size() > mostDigits) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= least && value <= most;
}

}  // namespace cli
