/*
 * Installs an Xlib error handler that swallows one kind of error and passes the rest on.
 */
#include "hosts/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace sdlhost {
namespace {

XErrorHandler handlerBefore = nullptr;

int onXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return handlerBefore ? handlerBefore(display, error) : 0;
}

}  // namespace

void tolerateMessagesToGoneWindows() {
    static bool installed = false;
    // A second install would save onXError as its own predecessor, and it would call itself
    // forever.
    if (installed) return;
    installed = true;
    handlerBefore = XSetErrorHandler(onXError);
}

}  // namespace sdlhost
