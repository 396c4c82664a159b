// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_export.h"

#include "classlib/colour.h"
#include "drawing/axis_frame.h"
#include "drawing/drawing_area.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace
{

// The picture's pixels run from 0 to kDrawingAreaSize; the window's axes and their numbers lie
// around it, as far as these margins.
constexpr double kArea = kDrawingAreaSize + 1;
// Room around the area in SVG units, which writeAxes() fills with the axes and their numbers. With
// an area of 401 the whole picture is 40 + 401 + 20 = 461 wide and 12 + 401 + 24 = 437 high.
constexpr double kLeftMargin = 40;
constexpr double kTopMargin = 12;
constexpr double kRightMargin = 20;
constexpr double kBottomMargin = 24;
constexpr double kFontSize = 10;
// The drawing area's lower left corner in the window's coordinates (axis_frame.h).
constexpr int kAreaLeft = 289;
constexpr int kAreaBottom = 76;

// 17 significant digits are enough to read the same double back, and QString::number() writes a
// decimal point whatever the locale, as SVG needs.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// The centre of the pixel at drawing position (X, Y).
QPointF svgPoint(double X, double Y)
{
    // Drawing positions count upwards and SVG downwards, so Y is flipped: with a size of 400, (0,
    // 0) lands at (0.5, 400.5) and (0, 400) at (0.5, 0.5).
    return QPointF(X + 0.5, kDrawingAreaSize + 0.5 - Y);
}

QPointF svgPoint(const QPointF &drawing)
{
    return svgPoint(drawing.x(), drawing.y());
}

QString colourOf(TColor colour)
{
    // name() gives "#rrggbb", without any alpha.
    return ToQColor(colour).name();
}

// The closed outline; a corner without a place breaks it, as its edges are left out.
QString outlinePath(const std::vector<std::optional<QPointF>> &outline)
{
    QStringList parts;
    // `drawing` says that the previous corner had a place, so the next one is joined to it by "L"
    // instead of starting anew with "M". `whole` says that no corner has been missing so far.
    bool drawing = false;
    bool whole = true;
    for (const std::optional<QPointF> &corner : outline) {
        if (!corner) {
            drawing = false;
            whole = false;
            continue;
        }
        const QPointF at = svgPoint(*corner);
        parts << (drawing ? QStringLiteral("L") : QStringLiteral("M")) << number(at.x())
              << number(at.y());
        drawing = true;
    }
    // "Z" returns to the latest "M", which is the first corner only if there was no gap. For A, B,
    // a gap and D the closing edge is therefore drawn by hand: "M A L B M D L A". It is left out
    // when the first or the last corner has no place. An empty outline stays `whole`, so front()
    // is not reached for it.
    if (whole) {
        parts << QStringLiteral("Z");
    } else if (drawing && outline.front()) {
        const QPointF at = svgPoint(*outline.front());
        parts << QStringLiteral("L") << number(at.x()) << number(at.y());
    }
    return parts.join(QLatin1Char(' '));
}

void line(QXmlStreamWriter &svg, QPointF from, QPointF to)
{
    // The element stays open for attributes until the next element or text is written, so they
    // must follow directly.
    svg.writeEmptyElement(QStringLiteral("line"));
    svg.writeAttribute(QStringLiteral("x1"), number(from.x()));
    svg.writeAttribute(QStringLiteral("y1"), number(from.y()));
    svg.writeAttribute(QStringLiteral("x2"), number(to.x()));
    svg.writeAttribute(QStringLiteral("y2"), number(to.y()));
}

// A window point of axis_frame.h in drawing units.
QPointF fromWindow(TPoint point)
{
    // The subtraction moves the origin to the area's lower left corner; svgPoint() then flips Y
    // and adds the half pixel, so axes and outline share one grid.
    return svgPoint(point.X - kAreaLeft, point.Y - kAreaBottom);
}

// `at` is a point on the text's baseline, and `anchor` says which part of the text stands there:
// "end" lets it run out to the left, "middle" centres it. writeCharacters() escapes characters
// that have a meaning in XML.
void text(QXmlStreamWriter &svg, const QString &id, QPointF at, const QString &anchor,
          const QString &content)
{
    svg.writeStartElement(QStringLiteral("text"));
    svg.writeAttribute(QStringLiteral("id"), id);
    svg.writeAttribute(QStringLiteral("x"), number(at.x()));
    svg.writeAttribute(QStringLiteral("y"), number(at.y()));
    svg.writeAttribute(QStringLiteral("text-anchor"), anchor);
    svg.writeCharacters(content);
    svg.writeEndElement();
}

void writeAxes(QXmlStreamWriter &svg, const PictureVectors &vectors)
{
    svg.writeStartElement(QStringLiteral("g"));
    svg.writeAttribute(QStringLiteral("id"), QStringLiteral("axes"));
    svg.writeAttribute(QStringLiteral("stroke"), colourOf(clBlack));
    svg.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
    line(svg, fromWindow(kYAxisFrom), fromWindow(kYAxisTo));
    line(svg, fromWindow(kZAxisFrom), fromWindow(kZAxisTo));
    svg.writeEndElement();

    // Where the window's labels stand: the z axis's number left of the area's top, the y axis's
    // under its right end, the origin's under its crossing.
    svg.writeStartElement(QStringLiteral("g"));
    svg.writeAttribute(QStringLiteral("font-family"), QStringLiteral("sans-serif"));
    svg.writeAttribute(QStringLiteral("font-size"), number(kFontSize));
    svg.writeAttribute(QStringLiteral("fill"), colourOf(clBlack));
    // The baseline lies one font size below the area's top, so the digits start about level with
    // it and end 4 units left of it.
    text(svg, QStringLiteral("zAxisNumber"), QPointF(-4, kFontSize), QStringLiteral("end"),
         vectors.zAxisNumber);
    // Both lower numbers share the baseline 401 + 6 + 10 = 417, which is inside the bottom margin
    // ending at 425.
    text(svg, QStringLiteral("yAxisNumber"), QPointF(kArea, kArea + 6 + kFontSize),
         QStringLiteral("middle"), vectors.yAxisNumber);
    text(svg, QStringLiteral("originNumber"), QPointF(-4, kArea + 6 + kFontSize),
         QStringLiteral("end"), vectors.originNumber);
    svg.writeEndElement();
}

void writeMarker(QXmlStreamWriter &svg, const QPointF &centre)
{
    const QPointF at = svgPoint(centre);
    svg.writeStartElement(QStringLiteral("g"));
    svg.writeAttribute(QStringLiteral("id"), QStringLiteral("centroid"));
    svg.writeAttribute(QStringLiteral("stroke"), colourOf(kMarkerColor));
    svg.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
    svg.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    svg.writeEmptyElement(QStringLiteral("rect"));
    // The sides run through pixel centres: for a centroid at (100.5, 300.5) they lie at 99.5 and
    // 101.5 across, and with a stroke of 1 the square covers 3 x 3 pixels.
    svg.writeAttribute(QStringLiteral("x"), number(at.x() - 1));
    svg.writeAttribute(QStringLiteral("y"), number(at.y() - 1));
    svg.writeAttribute(QStringLiteral("width"), QStringLiteral("2"));
    svg.writeAttribute(QStringLiteral("height"), QStringLiteral("2"));
    // The leader lines from the axes to the centroid.
    line(svg, svgPoint(0, centre.y()), at);
    line(svg, svgPoint(centre.x(), 0), at);
    svg.writeEndElement();
}

QString failed(const QString &path, const QString &why)
{
    // Both texts go in by a single arg() call, so a "%2" within a file name is not replaced in
    // turn.
    return QStringLiteral("Das Bild „%1“ konnte nicht gespeichert werden.\n%2")
        .arg(QFileInfo(path).fileName(), why);
}

} // namespace

// Later elements cover earlier ones, so the order of writing is the order of painting: ground,
// axes, outline, marker. Each start element needs its end element in the right place, or the
// nesting and with it the clipping changes.
QByteArray PictureSvg(const PictureVectors &vectors)
{
    QByteArray bytes;
    QXmlStreamWriter svg(&bytes);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    const double width = kLeftMargin + kArea + kRightMargin;
    const double height = kTopMargin + kArea + kBottomMargin;
    svg.writeStartElement(QStringLiteral("svg"));
    svg.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    svg.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    svg.writeAttribute(QStringLiteral("width"), number(width));
    svg.writeAttribute(QStringLiteral("height"), number(height));
    // The view starts at (-40, -12), so the area's own corner stays at (0, 0) and svgPoint() needs
    // no margins.
    svg.writeAttribute(
        QStringLiteral("viewBox"),
        QStringList{number(-kLeftMargin), number(-kTopMargin), number(width), number(height)}.join(
            QLatin1Char(' ')));
    svg.writeTextElement(QStringLiteral("title"), QStringLiteral("n-Eck"));

    // The clip rectangle has no x or y, which SVG takes as 0, so it matches the ground exactly.
    svg.writeStartElement(QStringLiteral("defs"));
    svg.writeStartElement(QStringLiteral("clipPath"));
    svg.writeAttribute(QStringLiteral("id"), QStringLiteral("area"));
    svg.writeEmptyElement(QStringLiteral("rect"));
    svg.writeAttribute(QStringLiteral("width"), number(kArea));
    svg.writeAttribute(QStringLiteral("height"), number(kArea));
    svg.writeEndElement();
    svg.writeEndElement();

    svg.writeEmptyElement(QStringLiteral("rect"));
    svg.writeAttribute(QStringLiteral("id"), QStringLiteral("ground"));
    svg.writeAttribute(QStringLiteral("width"), number(kArea));
    svg.writeAttribute(QStringLiteral("height"), number(kArea));
    svg.writeAttribute(QStringLiteral("fill"), colourOf(kGroundColor));
    // Written outside the clipped group below, as the axis numbers lie beyond the area and would
    // be cut off.
    writeAxes(svg, vectors);

    svg.writeStartElement(QStringLiteral("g"));
    svg.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#area)"));
    // Without corners no path is written; outlinePath() would otherwise return a lone "Z", which
    // is no valid path.
    if (!vectors.outline.empty()) {
        svg.writeEmptyElement(QStringLiteral("path"));
        svg.writeAttribute(QStringLiteral("id"), QStringLiteral("outline"));
        svg.writeAttribute(QStringLiteral("d"), outlinePath(vectors.outline));
        svg.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        svg.writeAttribute(QStringLiteral("stroke"), colourOf(kOutlineColor));
        svg.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
        svg.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
    }
    if (vectors.centroid)
        writeMarker(svg, *vectors.centroid);
    svg.writeEndElement();

    svg.writeEndElement();
    svg.writeEndDocument();
    return bytes;
}

// Just the last ending is replaced: "a.b.txt" with "svg" gives "a.b.svg". An empty path has an
// empty base name and so gets "n-eck".
QString ProposedPictureName(const QString &documentPath, const QString &suffix)
{
    const QString name = QFileInfo(documentPath).completeBaseName();
    return (name.isEmpty() ? QStringLiteral("n-eck") : name) + QLatin1Char('.') + suffix;
}

// The picture is encoded in memory before the file is opened, so a failed encoding does not touch
// the disk. An empty result means success.
std::optional<QString> ExportPicture(const QImage &picture, const PictureVectors &vectors,
                                     const QString &path)
{
    QByteArray bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        bytes = PictureSvg(vectors);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // RGB32 drops the alpha channel. The format is fixed here, so a name ending in ".jpg"
        // still receives PNG data.
        if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG"))
            return failed(path, QStringLiteral("PNG wird nicht unterstützt."));
    }
    // QSaveFile writes to a temporary file and replaces the target on commit(), so the early
    // returns below leave an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(path, file.errorString());
    file.write(bytes);
    // A flush that fails halfway is not seen by Qt 6.4's commit: it would put the cut file in
    // place of the old one.
    if (!file.flush()) {
        // Read before cancelWriting(), so that the message gives the reason the flush failed.
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(path, why);
    }
    if (!file.commit())
        return failed(path, file.errorString());
    return std::nullopt;
}
