#include "frame/window_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "frame/child_window.h"
#include "frame/logic/window_places.h"
#include "platform/qt/qt_edge.h"
#include "platform/twips.h"

namespace tiderune {

namespace {

bool isNormal(const QMdiSubWindow& frame) {
    return !(frame.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

TileBox boxOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

QRect WindowArrangement::inArea(const QRect& inView) const {
    return inView.translated(area_.horizontalScrollBar()->value(), area_.verticalScrollBar()->value());
}

QRect WindowArrangement::inView(const QRect& inArea) const {
    return inArea.translated(-area_.horizontalScrollBar()->value(), -area_.verticalScrollBar()->value());
}

void WindowArrangement::place(QMdiSubWindow& frame, const QRect& normal) {
    if (isNormal(frame)) {
        frame.setGeometry(inView(normal));
        return;
    }
    // The area keeps a maximised or minimised window's normal place itself: it takes the new
    // one from the window in the normal state. (The area maximises a window it is given while
    // another is maximised, before the window is shown.)
    const Qt::WindowStates state = frame.windowState();
    frame.setWindowState(state & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    frame.setGeometry(inView(normal));
    frame.setWindowState(state);
}

void WindowArrangement::show(QMdiSubWindow& frame, Qt::WindowStates state, bool placedByArea, bool opening) {
    const bool anew = opening && frame.isHidden();
    const bool wasNormal = isNormal(frame);
    const QRect normal = frame.geometry();
    frame.show();
    if (wasNormal && frame.isMaximized()) {
        // Maximised by the area as it showed, beside the maximised active window, yet left at
        // its place: from the normal state at its place, maximised again at the origin. (A
        // window given its place while maximised comes here too: the place takes the area's
        // maximised state off it.)
        frame.showNormal();
        frame.setGeometry(normal);
        frame.showMaximized();
    }
    if (state & Qt::WindowMaximized)
        frame.showMaximized();
    else if (state & Qt::WindowMinimized)
        frame.showMinimized();
    if (!isNormal(frame)) return;
    const QRect view = area_.viewport()->rect();
    if (placedByArea) {
        // The area places a window against its size at that moment: one placed while the main
        // window still had its normal size (before it came up maximised), or one that grew at
        // its load, can stand partly left of or beyond the view. It lies wholly inside it, or
        // at its left and top edges when larger.
        QRect g = frame.geometry();
        g.moveLeft(std::max(view.left(), std::min(g.left(), view.right() + 1 - g.width())));
        g.moveTop(std::max(view.top(), std::min(g.top(), view.bottom() + 1 - g.height())));
        if (g != frame.geometry()) frame.setGeometry(g);
    }
    // Opening in front of the status window, it comes down below it where it would cover its
    // title bar, as the windows shown when the status window opened do.
    if (anew && status_ && status_ != &frame && status_->isVisible() && isNormal(*status_)) {
        const TileBox at = boxOf(frame.geometry());
        const TileBox moved = clearOfOpeningWindow(boxOf(status_->geometry()), {at}, titleBar()).front();
        if (moved != at) frame.move(moved.x, moved.y);
    }
}

void WindowArrangement::bringIntoView(QMdiSubWindow& frame) {
    area_.setActiveSubWindow(&frame);
    if (frame.isMinimized() || frame.isMaximized()) return;
    const QSize view = area_.viewport()->size();
    const ScrollShift shift = scrollToShow(view.width(), view.height(), boxOf(frame.geometry()));
    scrollBy(shift.right, shift.down);
}

void WindowArrangement::scrollBy(int right, int down) {
    if (right != 0) area_.horizontalScrollBar()->setValue(area_.horizontalScrollBar()->value() + right);
    if (down != 0) area_.verticalScrollBar()->setValue(area_.verticalScrollBar()->value() + down);
}

void WindowArrangement::keepTitleBarsInSight(QMdiSubWindow& opening) {
    std::vector<QMdiSubWindow*> subs;
    std::vector<TileBox> places;
    for (QMdiSubWindow* sub : area_.subWindowList()) {
        if (sub == &opening || sub->isHidden() || !isNormal(*sub)) continue;
        subs.push_back(sub);
        places.push_back(boxOf(sub->geometry()));
    }
    const std::vector<TileBox> moved = clearOfOpeningWindow(boxOf(opening.geometry()), places, titleBar());
    for (std::size_t i = 0; i < subs.size(); ++i)
        if (moved[i] != places[i]) subs[i]->move(moved[i].x, moved[i].y);
}

int WindowArrangement::titleBar() const {
    // The style's title bar, or where the windows' contents begin below their frames' tops
    // where the frame adds a border to it.
    int bar = area_.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (sub->widget()) bar = std::max(bar, sub->widget()->y());
    return bar;
}

TileLimits WindowArrangement::limits(QMdiSubWindow& frame) const {
    // At least what the window needs to read, with the frame around it; never less than a
    // usable window, and a fixed size (the offline status window) as it is.
    QSize least = frame.minimumSize().expandedTo(frame.minimumSizeHint()).expandedTo(
        QSize(fromTwips(UsableWidthTwips), fromTwips(UsableHeightTwips)));
    TileLimits limits;
    if (auto* child = qobject_cast<ChildWindow*>(frame.widget())) {
        const QSize chrome = frame.size() - child->size();
        least = least.expandedTo(child->readableSize() + chrome);
        // A window that keeps its proportions takes its width from its height.
        if (child->widthForHeight(child->height()))
            limits.widthForHeight = [child, chrome](int height) {
                return child->widthForHeight(height - chrome.height()).value_or(0) + chrome.width();
            };
    }
    const QSize most = frame.maximumSize();
    least = least.boundedTo(most);
    limits.minWidth = least.width();
    limits.minHeight = least.height();
    limits.maxWidth = most.width();
    limits.maxHeight = most.height();
    return limits;
}

void WindowArrangement::arrange(How how) {
    QList<QMdiSubWindow*> open, minimised, pile;
    // Bottom to top, so that a cascade keeps the pile as it was, the front window in front.
    for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->isVisible()) continue;
        (sub->isMinimized() ? minimised : open).append(sub);
        pile.append(sub);
    }
    // Everything is placed from the area's origin: a scrolled area scrolls back to it first.
    area_.horizontalScrollBar()->setValue(0);
    area_.verticalScrollBar()->setValue(0);
    if (how == How::ArrangeIcons) {
        // The minimised windows in a row along the bottom edge.
        const QRect view = area_.viewport()->rect();
        int x = 0;
        for (QMdiSubWindow* sub : minimised) {
            const QSize s = sub->size();
            if (x > 0 && x + s.width() > view.width()) x = 0;
            sub->move(x, view.height() - s.height());
            x += s.width();
        }
        return;
    }
    if (open.isEmpty()) return;
    for (QMdiSubWindow* sub : open)
        if (sub->isMaximized()) sub->showNormal();
    // The offline status window opens at the top left corner whenever the program starts: the
    // arrangements leave it that corner, so that after a restart it covers no other window.
    if (status_ && open.removeOne(status_.data())) open.prepend(status_.data());
    if (how == How::Cascade)
        cascade(open, pile);
    else
        tile(open, minimised, how == How::TileHorizontal ? TileDirection::Horizontal : TileDirection::Vertical);
}

void WindowArrangement::cascade(QList<QMdiSubWindow*> open, const QList<QMdiSubWindow*>& pile) {
    // One title bar further down and right for each window, the stagger below the status
    // window when it is open; in the whole area, as if it had no scroll bars: those the
    // arrangement needs come after it.
    const QSize whole = area_.maximumViewportSize();
    int top = 0;
    if (open.front() == status_) {
        status_->move(0, 0);
        top = status_->height();
        open.removeFirst();
    }
    std::vector<CascadeWindow> windows;
    for (QMdiSubWindow* sub : open) windows.push_back({sub->width(), sub->height(), limits(*sub)});
    const std::vector<TileBox> boxes = cascadeWindows(whole.width(), whole.height() - top, titleBar(), windows);
    for (qsizetype i = 0; i < open.size(); ++i) {
        const TileBox& b = boxes[static_cast<std::size_t>(i)];
        open[i]->setGeometry(b.x, top + b.y, b.width, b.height);
    }
    if (!open.isEmpty()) area_.setActiveSubWindow(open.last());
    for (QMdiSubWindow* sub : pile) sub->raise();
}

void WindowArrangement::tile(const QList<QMdiSubWindow*>& open, const QList<QMdiSubWindow*>& minimised,
                             TileDirection direction) {
    // Every window a place of its own, at least the size at which it reads, in the whole area
    // as if it had no scroll bars, less the row of icons along its bottom.
    const QSize whole = area_.maximumViewportSize();
    int height = whole.height();
    for (QMdiSubWindow* sub : minimised) height = std::min(height, whole.height() - sub->height());
    std::vector<TileLimits> windows;
    for (QMdiSubWindow* sub : open) windows.push_back(limits(*sub));
    const std::vector<TileBox> boxes = tileWindows(whole.width(), height, windows, direction,
                                                   area_.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    for (qsizetype i = 0; i < open.size(); ++i) {
        const TileBox& b = boxes[static_cast<std::size_t>(i)];
        open[i]->setGeometry(b.x, b.y, b.width, b.height);
    }
}

}  // namespace tiderune
