// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/x11_uncovering.h"

#include "classlib/paint_box.h"

#include <QApplication>
#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace
{

// Qt 6 deprecates the region of an expose event for widgets, whose paint events carry it; but
// a paint from the backing store carries none, and the region is what X11 uncovered.
QRegion exposedRegion(const QExposeEvent &event)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return event.region();
    QT_WARNING_POP
}

QWidget *widgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// The region in window coordinates (device-independent pixels, like the widgets').
void repaintPaintBoxes(QWidget &window, const QRegion &region)
{
    for (TPaintBox *box : window.findChildren<TPaintBox *>()) {
        if (!box->isVisible())
            continue;
        // From window to box coordinates, cut to the box: for a box at (10, 20), 100 wide and 50
        // high, the region at (0, 0) of 30 by 40 becomes (0, 0) of 20 by 20.
        const QRegion inBox = region.translated(-box->mapTo(&window, QPoint(0, 0))) & box->rect();
        if (!inBox.isEmpty())
            box->update(inBox);
    }
}

} // namespace

X11Uncovering::X11Uncovering()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
}

X11Uncovering::~X11Uncovering()
{
    // The application object may be gone before this filter, and on other platforms nothing was
    // installed.
    if (installed_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11Uncovering::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event that came through SendEvent; without the mask such an Expose,
    // 0x8C, would not equal XCB_EXPOSE, 12.
    if ((event->response_type & ~0x80) != XCB_EXPOSE)
        return false;
    const auto *expose = static_cast<const xcb_expose_event_t *>(message);
    QWindow *window = windowOf(expose->window);
    if (!window)
        return false;
    // One filter per window, however many Expose events come. The destroyed handler drops the
    // pointer from both sets, so a later window at the same address starts unmarked and gets its
    // own filter.
    if (!watched_.contains(window)) {
        watched_.insert(window);
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this, window] {
            watched_.remove(window);
            uncovered_.remove(window);
        });
    }
    uncovered_.insert(window);
    return false;
}

bool X11Uncovering::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Expose)
        return false;
    auto *window = static_cast<QWindow *>(watched);
    // Tests and takes the mark in one step: an expose event with no X11 Expose since the last one
    // passes untouched.
    if (!uncovered_.remove(window))
        return false;
    const QRegion region = exposedRegion(*static_cast<QExposeEvent *>(event));
    if (QWidget *widget = widgetOf(window); widget && !region.isEmpty())
        repaintPaintBoxes(*widget, region);
    return false;
}

QWindow *X11Uncovering::windowOf(quintptr windowId) const
{
    // handle() is tested first because winId() would create a native window for one that has none
    // yet.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->handle() && window->winId() == windowId)
            return window;
    return nullptr;
}
