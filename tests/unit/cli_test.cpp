// The command-line helpers zamo, zamo-list and zamo-classe share: the help's
// words in Italian, a wrong line told the same way by each, a number read
// from its digits.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>
#include <vector>

#include "tools/cli/italian_cli.h"

namespace {

struct Result {
    std::optional<int> exit;
    std::string out, err;
};

// A program of one option with a value and one flag, run on a line.
Result run(std::vector<std::string> line, cli::Shown shown = nullptr) {
    CLI::App app{"prova: un programma per le prove", "prova"};
    cli::italianHelp(app);
    std::string value;
    bool flag = false;
    app.add_option("--numero", value, "un numero")->type_name("N");
    app.add_flag("--presto", flag, "fa presto");
    line.insert(line.begin(), "prova");
    std::vector<char*> argv;
    for (std::string& word : line) argv.push_back(word.data());
    std::ostringstream out, err;
    std::streambuf* const oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const oldErr = std::cerr.rdbuf(err.rdbuf());
    Result r;
    r.exit = cli::parseCommandLine(app, "prova", static_cast<int>(argv.size()), argv.data(), shown);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string bracketed(std::string_view text) {
    return "[" + std::string(text) + "]";
}

TEST(CommandLine, AWrongLineIsToldTheSameWayByEveryProgram) {
    const Result missing = run({"--numero"});
    EXPECT_EQ(missing.exit, cli::ExitUsage);
    EXPECT_EQ(missing.err,
              "prova: all'opzione --numero manca il valore\nprova --help spiega come si usa.\n");
    const Result unknown = run({"--nope"});
    EXPECT_EQ(unknown.exit, cli::ExitUsage);
    EXPECT_EQ(unknown.err,
              "prova: riga di comando non valida (The following argument was not expected: "
              "--nope)\nprova --help spiega come si usa.\n");
    // What the message shows passes through the program's own filter.
    EXPECT_EQ(run({"--nope"}, bracketed).err,
              "prova: [riga di comando non valida (The following argument was not expected: "
              "--nope)]\nprova --help spiega come si usa.\n");
    // Without a filter of its own, what was typed cannot reach the terminal
    // as control codes (a title set, the screen cleared).
    EXPECT_EQ(run({"--x\x1b]2;t\a"}).err,
              "prova: riga di comando non valida (The following argument was not expected: "
              "--x\\x1b]2;t\\x07)\nprova --help spiega come si usa.\n");
    const Result fine = run({"--numero", "3", "--presto"});
    EXPECT_FALSE(fine.exit.has_value());
    EXPECT_EQ(fine.err, "");
}

TEST(CommandLine, TheHelpIsInItalian) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_EQ(help.err, "");
    for (const char* words : {"Uso: prova [OPZIONI]", "Opzioni:", "-h,--help",
                              "mostra questo aiuto ed esce", "--numero N"}) {
        EXPECT_NE(help.out.find(words), std::string::npos) << words << " in:\n" << help.out;
    }
    EXPECT_EQ(help.out.find("OPTIONS"), std::string::npos) << help.out;
}

TEST(CommandLine, ANumberIsItsDigitsWithinItsRange) {
    struct Case {
        const char* text;
        std::size_t mostDigits;
        long least, most;
        bool ok;
        long value;
    };
    // clang-format off
    const Case cases[] = {
        {"20",     3, 1, 99,    true,  20},
        {"099",    3, 1, 99,    true,  99},   // leading zeros count as digits
        {"0099",   3, 1, 99,    false, 0},
        {"100",    3, 1, 99,    false, 0},
        {"0",      3, 1, 99,    false, 0},
        {"0",      5, 0, 65535, true,  0},
        {"65535",  5, 0, 65535, true,  65535},
        {"65536",  5, 0, 65535, false, 0},
        {"",       5, 0, 65535, false, 0},
        {"-1",     5, 0, 65535, false, 0},
        {"+1",     5, 0, 65535, false, 0},
        {" 1",     5, 0, 65535, false, 0},
        {"1x",     3, 1, 180,   false, 0},
        {"180",    3, 1, 180,   true,  180},
        {"5",      2, 1, 99,    true,  5},
    };
    // clang-format on
    for (const Case& c : cases) {
        long value = -1;
        EXPECT_EQ(cli::readDigits(c.text, c.mostDigits, c.least, c.most, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
