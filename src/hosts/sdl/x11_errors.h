// SDL wakes a wait for events by sending a message to the window over a
// connection of its own to the X server; a message that reaches the server
// after the window is gone (the window closed while another event came)
// fails with BadWindow, and Xlib's default answer to any error is to end the
// process with 1, a close button then ending the program with a failure.
// That one error (a message to a window no longer there) is ignored; every
// other error goes on to Xlib's own handler. The handler is set before SDL's
// video starts: SDL chains its own to the one it finds, and puts that one
// back when its video ends, so the error is ignored also while SDL's video
// closes its connections (where the late answer most often comes).
#pragma once

namespace sdlhost {

// Before SDL's video starts; once per process (harmless where no X server is used).
void tolerateMessagesToGoneWindows();

}  // namespace sdlhost
