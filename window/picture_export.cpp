// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace
{

// One colour is painted as the whole ground first; the top left pixel's is the white of the
// clearing in every picture the window draws.
QRgb groundOf(const QImage &picture)
{
    return picture.isNull() ? qRgb(255, 255, 255) : picture.pixel(0, 0);
}

void paintRuns(QPainter &painter, const QImage &picture, QRgb ground)
{
    for (int y = 0; y < picture.height(); ++y) {
        int x = 0;
        while (x < picture.width()) {
            const QRgb colour = picture.pixel(x, y);
            int end = x + 1;
            while (end < picture.width() && picture.pixel(end, y) == colour)
                ++end;
            if (colour != ground)
                painter.fillRect(QRect(x, y, end - x, 1), QColor(colour));
            x = end;
        }
    }
}

QString failed(const QString &path, const QString &why)
{
    return QStringLiteral("Das Bild „%1“ konnte nicht gespeichert werden.\n%2")
        .arg(QFileInfo(path).fileName(), why);
}

} // namespace

QByteArray PictureSvg(const QImage &source)
{
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(picture.size());
    svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
    svg.setTitle(QStringLiteral("n-Eck"));
    QPainter painter(&svg);
    const QRgb ground = groundOf(picture);
    painter.fillRect(QRect(QPoint(0, 0), picture.size()), QColor(ground));
    paintRuns(painter, picture, ground);
    painter.end();
    // The generator gives the size in millimetres at an assumed resolution; the picture's size
    // is its pixels, one unit each.
    const QString document = QString::fromUtf8(buffer.data());
    static const QRegularExpression size(
        QStringLiteral("width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    const QString own =
        QStringLiteral("width=\"%1\" height=\"%2\"").arg(picture.width()).arg(picture.height());
    return QString(document).replace(size, own).toUtf8();
}

std::optional<QString> ExportPicture(const QImage &picture, const QString &path)
{
    QByteArray bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        bytes = PictureSvg(picture);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG"))
            return failed(path, QStringLiteral("PNG wird nicht unterstützt."));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(path, file.errorString());
    file.write(bytes);
    // A flush that fails halfway is not seen by Qt 6.4's commit: it would put the cut file in
    // place of the old one.
    if (!file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(path, why);
    }
    if (!file.commit())
        return failed(path, file.errorString());
    return std::nullopt;
}
