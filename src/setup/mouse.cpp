// The mouse: a thin layer over the mouse driver. The reset's answer is not
// looked at: a missing mouse simply reports no buttons and no motion.
#include "platform/mouse.h"

#include "setup/devices.h"

void mouseReset() {
    mousedriver::reset();
}

MouseState mouseStatus() {
    const mousedriver::Status s = mousedriver::status();
    return {s.buttons, s.x, s.y};
}

void mouseSetPosition(int x, int y) {
    mousedriver::setPosition(x, y);
}

void mouseMotion(int& horizontal, int& vertical) {
    const mousedriver::Motion m = mousedriver::motion();
    horizontal = m.horizontal;
    vertical = m.vertical;
}

void mouseSetRatio(int horizontal, int vertical) {
    mousedriver::setRatio(horizontal, vertical);
}
