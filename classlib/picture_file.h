// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QString>

#include <optional>

// The icon QIcon(path) makes of an image file or a Qt resource (":/icons/n-eck.xpm"), every
// image the file holds one of its sizes; std::nullopt when Qt can read no image there. A picture
// in a format Qt reads itself with an SVG of the same name beside it (":/icons/n-eck.svg") is
// that picture at its own size and the SVG at every other (ScalableIconEngine).
//
// A file named after a format that Qt reads itself (".xpm", ".png" ...) is read by that
// format's reader alone. QIcon(path) and QImageReader(path) first ask every installed image
// plug-in whether it knows the data, which loads them all: the cost of a start-up that shows
// nothing but built-in formats.
std::optional<QIcon> ReadIcon(const QString &path);
