#pragma once
// Where a child window stands in the main window's child area, apart from Tile and Cascade:
// how far the area scrolls to bring a window into view, and which stored places the area can
// still reach. Places are in the area's own coordinates (0,0 its top left corner with no
// scrolling) unless said otherwise.
#include "frame/logic/window_tiling.h"

namespace tiderune {

// How far the area scrolls, right and down, to bring a window into view.
struct ScrollShift {
    int right = 0;
    int down = 0;
    bool operator==(const ScrollShift&) const = default;
};

// `window` as the view shows it (its corner relative to the view's), in a view of `width` x
// `height`. Along each way, a window that fits in the view comes wholly into it, one larger
// than the view has its left (top) edge at the view's, so that its title text reads and, where
// it is narrower than the view, its buttons show; the area scrolls no further than that.
ScrollShift scrollToShow(int width, int height, const TileBox& window);

// The farthest right or down a window may stand and still be drawn and reached by scrolling:
// the window system keeps coordinates in 16 bits.
constexpr int FarthestReach = 32767;

// Whether a stored place can be reached in an area of `width` x `height`: it overlaps the
// area, or lies right of and below its origin within the farthest reach. Any other place comes
// from a damaged or hand-edited settings file.
bool placeReachable(const TileBox& place, int width, int height);

}  // namespace tiderune
