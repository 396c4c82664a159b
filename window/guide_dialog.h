// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// "Anleitung": the README's guide to the window (German, then English), shipped inside the
// program as a resource, shown in a dialog of its own as the README shows it: its text and
// tables as written, and every picture from the resource, made smaller where it is wider than
// the dialog (as a web page fits a picture to its column), so that nothing needs scrolling
// sideways.
QString GuideText();
void ShowGuide(QWidget *parent);
