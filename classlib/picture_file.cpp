// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/picture_file.h"

#include "classlib/scalable_icon_engine.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <string_view>

namespace
{

// The formats Qt Gui reads without a plug-in.
constexpr std::array<std::string_view, 7> builtInFormats = {"xpm", "png", "bmp", "pbm",
                                                            "pgm", "ppm", "xbm"};

// Goes by the name alone and opens nothing: "a.PNG" gives "png", and a suffix not in the list
// gives an empty array.
QByteArray builtInFormatOf(const QString &path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    const std::string_view name(suffix.constData(), static_cast<std::size_t>(suffix.size()));
    const bool builtIn =
        std::find(builtInFormats.begin(), builtInFormats.end(), name) != builtInFormats.end();
    return builtIn ? suffix : QByteArray();
}

QString scalableCompanionOf(const QString &path)
{
    // ReadIcon calls this only for paths with a known suffix, so the last dot is the one before
    // the suffix, not one in a directory name.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.left(dot) + QStringLiteral(".svg");
}

} // namespace

std::optional<QIcon> ReadIcon(const QString &path)
{
    if (const QByteArray format = builtInFormatOf(path); !format.isEmpty()) {
        QImageReader reader(path, format);
        // Keeps the reader to the format named; data of another kind then fails to read and is
        // left to the general way at the end.
        reader.setAutoDetectImageFormat(false);
        QIcon icon;
        QImage image;
        const QString scalable = scalableCompanionOf(path);
        if (QFile::exists(scalable)) {
            // Only the file's first image becomes the pixel picture, and the QIcon takes ownership
            // of the engine. If the read fails, the code below still tries the file without the
            // SVG.
            if (reader.read(&image))
                return QIcon(new ScalableIconEngine(image, scalable));
        }
        // Each read moves on to the file's next image and fails after the last, which ends the
        // loop.
        while (reader.read(&image))
            icon.addPixmap(QPixmap::fromImage(image));
        if (!icon.isNull())
            return icon;
    }
    // Another format, or data that is not what the name says: Qt finds out what it is.
    if (!QImageReader(path).canRead())
        return std::nullopt;
    return QIcon(path);
}
