// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include <optional>

// "Bild exportieren": the drawing area's picture as it stands, as a PNG of its own pixels or
// as an SVG of the same picture to scale (one unit per pixel: each run of equal pixels in a
// row is one rectangle, so the SVG shows exactly the pixels at any size).
//
// The format follows the name's ending (".svg", anything else PNG). Returns the message for
// the user when the file could not be written; an existing file is then unchanged.
std::optional<QString> ExportPicture(const QImage &picture, const QString &path);

// The SVG document of `picture`.
QByteArray PictureSvg(const QImage &picture);
