/*
 * Starts xdg-open directly, without a shell, with the address as its one argument and its three
 * standard streams on /dev/null, so that it leaves the terminal alone.
 */
#include "classroom/server/browser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace classroom::server {

bool openInBrowser(const std::string& url) {
    // The browser lives on by itself; its launcher is reaped by the system.
    signal(SIGCHLD, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-open";
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    // A status of 0 says only that the launcher started, not that a page opened.
    const int status = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

}  // namespace classroom::server
