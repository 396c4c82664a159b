// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/picture_vectors.h"

#include <QImage>
#include <QString>

#include <optional>

// "Bild exportieren": the drawing area's picture as it stands, as a PNG of its own pixels or
// as an SVG of the same drawing in lines and texts, which scales without steps.
//
// The format follows the name's ending (".svg", anything else PNG). Returns the message for
// the user when the file could not be written; an existing file is then unchanged.
std::optional<QString> ExportPicture(const QImage &picture, const PictureVectors &vectors,
                                     const QString &path);

// The SVG document of `vectors`, one unit per pixel of the picture: the area's white ground,
// the axes along its lower and left edges with their numbers as text, the outline as one path
// (id "outline") through its corners in order, and the centroid's marker (id "centroid"), both
// clipped to the area as the picture clips them. A corner at drawing position (X, Y) is at
// (X + 0.5, 400.5 - Y), the centre of its pixel.
QByteArray PictureSvg(const PictureVectors &vectors);

// The name "Bild exportieren" proposes for a document of `documentPath` (empty: none):
// its name with `suffix`, or "n-eck" with it.
QString ProposedPictureName(const QString &documentPath, const QString &suffix);
