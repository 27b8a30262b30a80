// The page's recovery file, by the program's own rule: when the tab is hidden
// or closed, the questions in memory are written to A: only when they differ
// from what was last loaded or saved, under the first free recovery name
// ("ZAMO-REC.ZMO", "ZAMO-RE1.ZMO" …), never over a file that is there. The
// page (page/recovery.js) removes it again when the tab comes back, since the
// program still holds the list. Written in place: the browser's file system
// has no hard links, and nothing else runs while this does.
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "hosts/common/fd_write.h"
#include "platform/dos_drives.h"
#include "shell/program.h"

extern "C" {

// Whether closing the tab now would lose questions.
EMSCRIPTEN_KEEPALIVE int zamo_list_needs_keeping() {
    return questionsNeedKeeping() ? 1 : 0;
}

// Writes the questions in memory to a recovery file on A: when they need
// keeping: its name, or "" (nothing to keep, or nothing could be written).
EMSCRIPTEN_KEEPALIVE const char* zamo_keep_list() {
    static std::string name;
    name.clear();
    if (!questionsNeedKeeping()) return "";
    const std::string dir = dos::driveHostDirectory('A');
    if (dir.empty()) return "";
    noteRecoveryDateNow();  // the header dated now, not at the start
    for (int i = 0; i < MaxRecoveryFileNames; ++i) {
        const std::string path = dir + "/" + recoveryFileNameForCrash(i);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return "";
        bool ok = writeQuestionsForCrash(hosts::writeAllToFd, &fd);
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(path.c_str());
            return "";
        }
        name = recoveryFileNameForCrash(i);
        return name.c_str();
    }
    return "";
}

}  // extern "C"
