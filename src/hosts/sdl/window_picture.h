// The window's picture, drawn by us into the window's own buffer (SDL's
// window surface; on X11 shared memory, no OpenGL): the mode's pixels scaled
// into the 4:3 picture (picture.h), black around it. A frame draws and sends
// only the rows that changed since the frame before; a new window size, a
// new mode or invalidate() draws everything.
//
//   invalidate()   the window lost its picture (shown, exposed, resized)
//   show(...)      each frame, with the whole screen the window is to show
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "hosts/sdl/picture.h"

namespace sdlhost {

class WindowPicture {
  public:
    void invalidate() { whole_ = true; }
    // Shows width×height pixels (0xRRGGBB) in the window; false when the
    // window has no buffer to draw into.
    bool show(SDL_Window* window, const std::vector<std::uint32_t>& pixels, int width, int height);
    // Where the last frame put the picture, in the window's pixels.
    Rect picture() const { return picture_; }
    // The rows of the window sent to the screen by the last frame.
    int rowsSent() const { return rowsSent_; }

  private:
    void drawBand(SDL_Surface* surface, const std::uint32_t* pixels, int top, int bottom);

    bool whole_ = true;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    Rect picture_;
    PictureScaler scaler_;
    std::vector<std::uint32_t> shown_;    // the mode's pixels as the window shows them
    std::vector<std::uint32_t> staging_;  // a band, for a window buffer not in 0xRRGGBB
    std::vector<SDL_Rect> sent_;
    int rowsSent_ = 0;
};

}  // namespace sdlhost
