// SDL wakes a wait for events by sending a message to the window over a
// connection of its own to the X server; a message that reaches the server
// after the window is gone (the window closed while another event came)
// fails with BadWindow, and Xlib's default answer to any error is to end the
// process with 1, a close button then ending the program with a failure.
// Once the window is open, that one error (a message to a window no longer
// there) is ignored; every other error goes on to the handler before.
#pragma once

namespace sdlhost {

// Only where SDL's video driver is X11; once per process.
void tolerateMessagesToGoneWindows();

}  // namespace sdlhost
