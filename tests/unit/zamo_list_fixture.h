// zamo-list's commands run in-process on files of a scratch directory, under
// the virtual clock (5 March 1994), so every header written is the same.
#pragma once

#include <sstream>
#include <string>

#include "disk_fixture.h"
#include "tools/zamo_list/commands.h"
#include "tools/zamo_list/zmo_file.h"

class ZamoList : public DiskPc {
  protected:
    struct Run {
        int status = 0;
        std::string out;
        std::string err;
    };

    Run importFile(const std::string& name, const std::string& text, zamolist::Format format,
                   const std::string& out = "OUT.ZMO", int seconds = 20,
                   std::optional<int> ask = std::nullopt) {
        writeFile(name, text);
        zamolist::ImportRequest request;
        request.input = path(name);
        request.output = path(out);
        request.options.import = {format, wrap_, strict_};
        request.options.answerSeconds = seconds;
        request.options.askCount = ask;
        std::ostringstream o, e;
        const int status = zamolist::runImport(request, o, e);
        return {status, o.str(), e.str()};
    }
    Run exportFile(const std::string& name, zamolist::Format format) {
        std::ostringstream o, e;
        const int status = zamolist::runExport(path(name), format, o, e);
        return {status, o.str(), e.str()};
    }
    Run check(const std::string& name) {
        std::ostringstream o, e;
        const int status = zamolist::runCheck(path(name), o, e);
        return {status, o.str(), e.str()};
    }
    Run show(const std::string& name) {
        std::ostringstream o, e;
        const int status = zamolist::runShow(path(name), o, e);
        return {status, o.str(), e.str()};
    }
    // Loads a question file into the list in memory as the tool reads it.
    void load(const std::string& name) {
        zamolist::ZmoFacts facts;
        std::string reason;
        ASSERT_TRUE(zamolist::loadQuestionFile(path(name), listInMemory, facts, reason)) << reason;
    }
    // Writes the list in memory as the tool writes a list.
    void save(const std::string& name) {
        std::string written, reason;
        ASSERT_TRUE(zamolist::saveQuestionFile(path(name), listInMemory, written, reason))
            << reason;
        EXPECT_EQ(written, path(name));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    // Whether every line of a command's messages is a warning.
    static bool onlyWarnings(const std::string& err) {
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(": avviso: ") == std::string::npos) return false;
        }
        return true;
    }

    // --no-wrap and --strict for the imports that follow.
    bool wrap_ = true;
    bool strict_ = false;
};
