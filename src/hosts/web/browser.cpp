/*
 * Passes the web host's calls to the page's JavaScript and brings its answers back. Each wrapper
 * in the namespace calls one EM_JS or EM_ASYNC_JS function, turning C++ types into the ints and
 * pointers that cross the boundary. Buffers cross as addresses in the module's memory, which the
 * page reads or fills in place. No state is kept here between calls.
 */
#include "hosts/web/browser.h"

#include <emscripten.h>

// Each function hands over to Module.zamoPage (page/zamo_page.js). Their
// bodies are JavaScript, which clang-format must leave as they are.
// clang-format off
EM_JS(int, zamo_js_take_input, (int* events, int capacity), {
    return Module.zamoPage.takeInput(events, capacity);
});
EM_JS(void, zamo_js_draw_frame, (const std::uint8_t* rgba, int width, int height, int top, int bottom), {
    Module.zamoPage.drawFrame(rgba, width, height, top, bottom);
});
// The await suspends the C++ stack until the page's promise settles, so to the caller this is an
// ordinary blocking call while the browser's event loop runs.
EM_ASYNC_JS(void, zamo_js_sleep, (int timerMs, int wakeOnInput), {
    await Module.zamoPage.sleep(timerMs, wakeOnInput !== 0);
});
EM_JS(void, zamo_js_set_speaker_hz, (int hz), {
    Module.zamoPage.setSpeakerHz(hz);
});
EM_JS(void, zamo_js_want_pointer_lock, (int want), {
    Module.zamoPage.wantPointerLock(want !== 0);
});
EM_JS(void, zamo_js_read_sticks, (int* out), {
    Module.zamoPage.readSticks(out);
});
EM_JS(void, zamo_js_program_ended, (int exitCode), {
    Module.zamoPage.programEnded(exitCode);
});
EM_ASYNC_JS(void, zamo_js_wait_for_restart, (), {
    await Module.zamoPage.waitForRestart();
});
// UTF8ToString decodes up to the first NUL into a JavaScript string of its own, so the C++ text
// need only live for this call.
EM_JS(void, zamo_js_speak, (const char* text), {
    Module.zamoPage.speak(UTF8ToString(text));
});
EM_JS(void, zamo_js_show_key_set, (int keySet), {
    Module.zamoPage.showKeySet(keySet);
});
// clang-format on

namespace web::browser {

int takeInput(int* events, int capacity) {
    return zamo_js_take_input(events, capacity);
}

void drawFrame(const std::uint8_t* rgba, int width, int height, int top, int bottom) {
    zamo_js_draw_frame(rgba, width, height, top, bottom);
}

void sleep(int timerMs, bool wakeOnInput) {
    zamo_js_sleep(timerMs, wakeOnInput ? 1 : 0);
}

void setSpeakerHz(int hz) {
    zamo_js_set_speaker_hz(hz);
}

void wantPointerLock(bool want) {
    zamo_js_want_pointer_lock(want ? 1 : 0);
}

void readSticks(Sticks& sticks) {
    // Four ints a stick, in the order connected, x, y, buttons: stick 1 starts at out[4], its y is
    // out[6]. Zeroed first, so an entry the page leaves unwritten reads as 0.
    int out[8] = {};
    zamo_js_read_sticks(out);
    for (int i = 0; i < 2; ++i) {
        sticks.connected[i] = out[i * 4];
        sticks.x[i] = out[i * 4 + 1];
        sticks.y[i] = out[i * 4 + 2];
        sticks.buttons[i] = out[i * 4 + 3];
    }
}

void programEnded(int exitCode) {
    zamo_js_program_ended(exitCode);
}

void waitForRestart() {
    zamo_js_wait_for_restart();
}

void speak(const std::string& text) {
    zamo_js_speak(text.c_str());
}

void showKeySet(int keySet) {
    zamo_js_show_key_set(keySet);
}

}  // namespace web::browser
