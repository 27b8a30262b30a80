// The texts the screen shows, as the library drew them: what a host reads to
// tell the game's words without reading pixels (a screen reader's live
// region). A text drawn just where the last one of its line ended (a question
// typed a character at a time) grows that text; a text drawn over others
// takes their place; clearing an area or filling the clock face over a text
// takes it away.
#include <algorithm>

#include "platform/graph/graph_view.h"
#include "platform/graph/state.h"

namespace graph {
namespace {

using detail::Clip;
using detail::Coord;

struct Layer {
    std::vector<view::TextItem> items;
    std::uint64_t changes = 0;
};

Layer& layer() {
    static Layer shown;
    return shown;
}

bool overlaps(const view::TextItem& item, Coord left, Coord top, Coord right, Coord bottom) {
    return item.left <= right && left <= Coord{item.left} + item.width - 1 && item.top <= bottom &&
           top <= Coord{item.top} + item.height - 1;
}

}  // namespace

namespace detail {

void noteText(const Clip& clip, Coord left, Coord top, Coord width, Coord height,
              std::string_view text) {
    if (text.empty() || width <= 0 || height <= 0) return;
    if (left > clip.right || left + width - 1 < clip.left || top > clip.bottom ||
        top + height - 1 < clip.top) {
        return;
    }
    Layer& shown = layer();
    ++shown.changes;
    for (view::TextItem& item : shown.items) {
        if (item.top == top && item.height == height && Coord{item.left} + item.width == left) {
            item.text += text;
            item.width += width;
            return;
        }
    }
    forgetTexts(left, top, left + width - 1, top + height - 1);
    // Reaching the clip rectangle, a text's box is within a screen's width
    // of the screen: it fits an int.
    shown.items.push_back({static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                           static_cast<int>(height), std::string(text)});
}

void forgetTexts(Coord left, Coord top, Coord right, Coord bottom) {
    Layer& shown = layer();
    const auto gone = std::remove_if(
        shown.items.begin(), shown.items.end(),
        [&](const view::TextItem& item) { return overlaps(item, left, top, right, bottom); });
    if (gone == shown.items.end()) return;
    shown.items.erase(gone, shown.items.end());
    ++shown.changes;
}

void forgetAllTexts() {
    Layer& shown = layer();
    if (shown.items.empty()) return;
    shown.items.clear();
    ++shown.changes;
}

}  // namespace detail

namespace view {

const std::vector<TextItem>& texts() {
    return layer().items;
}
std::uint64_t textChanges() {
    return layer().changes;
}

}  // namespace view

}  // namespace graph
