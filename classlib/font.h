// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/component.h"

#include <QFont>
#include <QString>

// A design's font as a Qt font. "System Proportional" is the desktop's default font, "System
// VIO" a small fixed-pitch font (two pixels per point, so 4 points stay legible in a label 8
// units high), "Symbol" the desktop's default face (the letters are mapped instead, below);
// any other face is asked for by name. A size of 0 keeps the default size.
QFont ToQFont(const TFontDesign &font);

// Whether the face uses the Symbol encoding, in which Latin letters stand for Greek ones.
bool IsSymbolFace(const std::string &face);

// The text as the Symbol encoding shows it: each Latin letter becomes its Greek letter ("h" η,
// "z" ζ, "a" α ...); every other character stays.
QString SymbolToUnicode(const QString &text);
