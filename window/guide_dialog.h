// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// "Anleitung": the README's guide to the window (German, then English), shipped inside the
// program as a resource, shown in a dialog of its own.
QString GuideText();
void ShowGuide(QWidget *parent);
