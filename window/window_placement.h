// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

// Where a second top-level window goes beside the main window, in screen coordinates; every
// rectangle is a frame (decorations included), every result lies within `available` (the
// screen's available geometry) and is at least `minimum` where the screen has that room.
//
// PlaceBeside puts a window of `wanted` size right of, below, left of or above `mainFrame`,
// `gap` away from it: the first of these sides where the whole size fits, else the side that
// leaves it the largest area, shrunk to fit but not below `minimum`. Where no side of the frame
// has that room it tries the same beside `mainClient` (the main window's client area, which the
// frame's decorations and menu bar surround), and at last it lies right of the main window as
// far as the screen allows, over the main window where it must.
QRect PlaceBeside(const QRect &available, const QRect &mainFrame, const QRect &mainClient,
                  QSize wanted, QSize minimum, int gap);

// `frame` moved and, where it is larger than `available`, shrunk so that it lies within
// `available` (a place remembered on another screen, or before the screen got smaller);
// not below `minimum` unless `available` is smaller still.
QRect FitOnScreen(const QRect &frame, const QRect &available, QSize minimum);
