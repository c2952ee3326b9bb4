#pragma once
// The child windows' places in the main window's child area, and the one way they change.
// Every path that places, shows, arranges or scrolls to a window goes through here: the stored
// placement at load and restart, a slot's window shown again, New Window, the Window menu,
// Tile, Cascade, Arrange Icons and the offline status window keeping title bars in sight. The
// rules themselves are Qt-free (frame/logic/window_tiling.h, frame/logic/window_places.h).
//
// A place is given only to a window in the normal state. A window that is maximised, or that
// the area maximises as it shows it (another window is maximised), keeps its place as the
// geometry it returns to and stands at the area's origin with the viewport's size: left at its
// place, the area's scroll bars and its maximised size would chase each other for ever.
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>

#include "frame/logic/window_tiling.h"

class QMdiArea;

namespace tiderune {

class WindowArrangement {
public:
    explicit WindowArrangement(QMdiArea& area) : area_(area) {}

    QMdiArea& area() const { return area_; }

    // The offline status window: the arrangements leave it the top left corner, and a window
    // shown in front of it comes down below it where it would cover its title bar.
    void setStatusWindow(QMdiSubWindow* status) { status_ = status; }

    // A place as the view shows it, in the area's own coordinates (the area scrolled back to
    // its origin), and back.
    QRect inArea(const QRect& inView) const;
    QRect inView(const QRect& inArea) const;

    // Gives a window its normal place, in the area's coordinates: at once where it is normal;
    // a maximised or minimised window keeps it as the place it returns to.
    void place(QMdiSubWindow& frame, const QRect& normal);
    // Shows a window (loaded hidden or already shown) in `state`. One the area placed itself
    // lies inside the view. A normal window `opening` (not one a reset gives back) comes down
    // below the status window where that would cover its title bar.
    void show(QMdiSubWindow& frame, Qt::WindowStates state, bool placedByArea = false, bool opening = true);
    // Brings a window forward and scrolls the area so that its title text reads and, where it
    // is narrower than the view, its buttons show (Window menu, New Window).
    void bringIntoView(QMdiSubWindow& frame);
    // Moves the windows whose title bars `opening`, shown in front of them, would cover.
    void keepTitleBarsInSight(QMdiSubWindow& opening);

    enum class How { Cascade, TileHorizontal, TileVertical, ArrangeIcons };
    void arrange(How how);

    // The height of a child window's title bar: a cascade's step, what must show of a window.
    int titleBar() const;
    // What an arrangement gives a window at least and at most, and the shape it keeps.
    TileLimits limits(QMdiSubWindow& frame) const;

private:
    void scrollBy(int right, int down);
    void tile(const QList<QMdiSubWindow*>& open, const QList<QMdiSubWindow*>& minimised, TileDirection direction);
    void cascade(QList<QMdiSubWindow*> open, const QList<QMdiSubWindow*>& pile);

    QMdiArea& area_;
    QPointer<QMdiSubWindow> status_;
};

}  // namespace tiderune
