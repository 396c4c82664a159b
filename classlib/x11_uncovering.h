// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSet>

class QWindow;

// Runs the paint boxes' OnPaint for the parts of a window that X11 uncovers.
//
// Without a compositor the X server keeps no picture of a covered window: when another window
// goes away from over it, or it is mapped again after being minimised, the server reports the
// parts in Expose events and the client paints them. Qt paints them from its own backing store
// and sends no paint event, so a paint box would show its old picture there, where the program
// repaints its drawing area. This filter sees each Expose before Qt does and marks its window;
// when Qt then hands the window the exposed region (every Expose of the series, which Qt itself
// gathers and a native filter does not all see), each paint box in it is asked to repaint its
// part, and Qt's own painting of that region runs the paint box's OnPaint there.
//
// Only X11 reports uncovering. Where the desktop keeps each window's picture (a compositing
// window manager, Wayland) nothing is uncovered and this filter sees nothing.
class X11Uncovering : public QObject, public QAbstractNativeEventFilter
{
public:
    // Installs itself into the running Qt application when its platform is X11 ("xcb"); does
    // nothing elsewhere.
    X11Uncovering();
    ~X11Uncovering() override;
    X11Uncovering(const X11Uncovering &) = delete;
    X11Uncovering &operator=(const X11Uncovering &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWindow *windowOf(quintptr windowId) const;

    bool installed_ = false;
    QSet<QWindow *> watched_;
    QSet<QWindow *> uncovered_;
};
