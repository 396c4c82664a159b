// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <optional>

class QWidget;
class TForm1;

// The place and size of "Querschnittswerte" between runs, kept with QSettings beside the recent
// files. Like them it is written only for a run in which a file was opened or saved: the frame
// calls RememberValuesPlace when it closes, so a user who works without files leaves nothing.
//
// PlaceValuesWindow puts a new values window where it was last time, moved onto the screen and
// shrunk to it where the screen has changed; the first time beside the main window
// (window_placement.h), never over its client area where the screen has room elsewhere.
void PlaceValuesWindow(QWidget &window, const TForm1 &form);
// Keeps the place and size of `window`, the values window, if it has been opened in this run
// (else nullptr: nothing is kept).
void RememberValuesPlace(const QWidget *window);
// The remembered geometry (without decorations); none before the first remembering.
std::optional<QRect> RememberedValuesPlace();
