#include "frame/logic/window_places.h"

namespace tiderune {

namespace {

// The shift along one way for a window from `start`, `size` long, in a view `view` long.
int shiftAlong(int start, int size, int view) {
    if (size >= view || start < 0) return start;
    if (start + size > view) return start + size - view;
    return 0;
}

}  // namespace

ScrollShift scrollToShow(int width, int height, const TileBox& window) {
    return {shiftAlong(window.x, window.width, width), shiftAlong(window.y, window.height, height)};
}

bool placeReachable(const TileBox& place, int width, int height) {
    const bool overlaps = place.x < width && place.x + place.width > 0 && place.y < height && place.y + place.height > 0;
    const bool beyond = place.x >= 0 && place.y >= 0 && place.x + place.width <= FarthestReach &&
                        place.y + place.height <= FarthestReach;
    return overlaps || beyond;
}

}  // namespace tiderune
