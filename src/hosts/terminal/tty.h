// The terminal session of the process: raw input, the alternate screen and
// the modes the renderer relies on, and the way back to the terminal as it
// was found, on every way out.
//
//   begin(style, error)   raw mode (no echo, no line editing, no signals from
//                         Ctrl+C/Ctrl+Z, no XON/XOFF), alternate screen,
//                         auto-wrap off, bracketed paste, cursor hidden,
//                         Alt sending Esc and keys with Ctrl or Alt reported
//                         whole where the terminal can (not the Linux console);
//                         stderr is held back until the end so that nothing
//                         scribbles on the screen
//   end()                 everything back as found; idempotent
//
// While the session is active: SIGINT, SIGTERM, SIGHUP and the other signals
// that end a process by default (hosts/common/end_by_signal.h) ask the
// program to end (endSignal() tells, wakeFd() becomes readable); the host
// ends it at its next poll, keeps the questions in memory, leaves the
// terminal and ends the process by the signal (hosts::endBySignal). A second
// one meanwhile ends it at once, as a crash does. SIGQUIT and the crashes
// keep the questions in memory (hosts::keepQuestionsInRecoveryFile), leave
// the terminal as found, say where the questions went, and end the process by
// the signal. SIGTSTP leaves the terminal, then the process stops; on
// SIGCONT the host calls resume(). SIGWINCH and SIGCONT only make wakeFd()
// readable.
#pragma once

#include <string>
#include <string_view>

#include "hosts/terminal/renderer.h"

namespace term::tty {

bool stdioIsTerminal();

bool begin(CursorStyle style, std::string& error);
void end();
bool active();

// Writes all the bytes to the terminal (stdout), waiting as long as it takes.
// false when the terminal is gone.
bool write(std::string_view bytes);

struct Size {
    int columns = 0, rows = 0;            // 0, 0 when the terminal does not say
    int pixelWidth = 0, pixelHeight = 0;  // the whole text area; 0, 0 when it does not say
};
Size size();

// Bytes that undo what images changed (image_renderer.h), sent first on
// every way out of the session, signals included. At most 64 bytes.
void setImageReset(std::string_view bytes);

// SGR mouse reports with every motion (1006 + 1003), on or off.
void setMouseReporting(bool on);

int inputFd();
int wakeFd();

struct Wake {
    bool resized = false;
    bool resumed = false;
};
// The signal that asked to end (SIGTERM, SIGINT, SIGHUP…), or 0.
int endSignal();

// True when a signal has written to the wake pipe since the last takeWake().
bool wakePending();
Wake takeWake();

// After the process was stopped and continued: raw mode and the screen modes
// again (the screen must then be drawn anew).
void resume();

}  // namespace term::tty
