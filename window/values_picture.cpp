// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_picture.h"

#include "section/report/svg_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace
{

// Paints the values window's picture into a white image: the section drawing if the lists gave a
// section, otherwise the outline with its faults marked. A good section is drawn as SVG and scaled
// to fit, while a problem is painted directly, with Placement mapping its corners to pixels. Both
// paths centre the picture, and kMarginShare gives the direct one the SVG's margin. Nothing is
// shared between calls.
constexpr double kFaultWidth = 3;
constexpr double kFaultRadius = 6;
// The margin of the SVG picture, as a share of its long side.
constexpr double kMarginShare = kMargin / (kLongSide + 2 * kMargin);

// A 200 × 100 picture in 400 × 400 becomes 400 × 200, starting at (0, 100).
QRectF fitted(QSizeF picture, QSize into)
{
    const QSizeF size = picture.scaled(QSizeF(into), Qt::KeepAspectRatio);
    return QRectF(QPointF((into.width() - size.width()) / 2, (into.height() - size.height()) / 2),
                  size);
}

void drawSection(QPainter &painter, const std::vector<Corner> &corners, const SectionValues &values,
                 QSize size)
{
    const std::string svg = sectionSvg(corners, values);
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, fitted(renderer.defaultSize(), size));
}

// Section coordinates onto the picture, y to the right and z upwards, one scale for both, with
// the SVG picture's margin.
class Placement
{
public:
    // Needs at least one corner, because the iterators found here are dereferenced; drawProblem
    // returns early on an empty list.
    Placement(const std::vector<Corner> &corners, QSize size)
    {
        auto [yLow, yHigh] = std::minmax_element(corners.begin(), corners.end(),
                                                 [](Corner a, Corner b) { return a.y < b.y; });
        auto [zLow, zHigh] = std::minmax_element(corners.begin(), corners.end(),
                                                 [](Corner a, Corner b) { return a.z < b.z; });
        yMin_ = yLow->y;
        zMax_ = zHigh->z;
        const double side = std::min(size.width(), size.height());
        const double margin = side * kMarginShare;
        const double extent = std::max(yHigh->y - yLow->y, zHigh->z - zLow->z);
        // With a side of 400, a margin of 20 and an extent of 90 the scale is 4. If all corners
        // coincide the extent is 0, and a scale of 1 avoids the division and puts them at the
        // centre.
        scale_ = extent > 0 ? (side - 2 * margin) / extent : 1;
        left_ = (size.width() - scale_ * (yHigh->y - yLow->y)) / 2;
        top_ = (size.height() - scale_ * (zHigh->z - zLow->z)) / 2;
    }
    QPointF operator()(Corner c) const
    {
        // Image y grows downwards, so z is measured down from the highest corner.
        return {left_ + (c.y - yMin_) * scale_, top_ + (zMax_ - c.z) * scale_};
    }

private:
    double yMin_ = 0;
    double zMax_ = 0;
    double scale_ = 1;
    double left_ = 0;
    double top_ = 0;
};

// Without antialiasing, so that the outline and the marks keep their pure colours.
void drawProblem(QPainter &painter, const ListProblem &problem, QSize size)
{
    const std::vector<Corner> &corners = problem.corners;
    if (corners.empty())
        return;
    const Placement place(corners, size);
    QPolygonF outline;
    outline.reserve(static_cast<qsizetype>(corners.size()));
    for (const Corner &c : corners)
        outline << place(c);
    painter.setPen(QPen(QColor::fromRgba(kPictureOutline), 1));
    painter.drawPolygon(outline);

    painter.setPen(QPen(QColor::fromRgba(kPictureFault), kFaultWidth, Qt::SolidLine, Qt::RoundCap));
    const std::size_t n = corners.size();
    for (const std::optional<std::size_t> &edge : {problem.firstEdge, problem.secondEdge}) {
        // Edge i runs from corner i to the next, and the remainder closes the outline: of four
        // corners, edge 3 joins corner 3 to corner 0. An index past the end is skipped.
        if (edge && *edge < n)
            painter.drawLine(place(corners[*edge]), place(corners[(*edge + 1) % n]));
    }
    if (problem.point) {
        painter.setPen(QPen(QColor::fromRgba(kPictureFault), 2));
        // The radius is in pixels, so the mark keeps its size at every section scale.
        painter.drawEllipse(place(*problem.point), kFaultRadius, kFaultRadius);
    }
}

QImage whitePicture(QSize size)
{
    // A new QImage has uninitialised pixels, so it must be filled before anything is drawn.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage valuesPicture(const ListValues &values, QSize size)
{
    if (!values.problem)
        return sectionPicture(values.corners, values.values, size);
    QImage image = whitePicture(size);
    QPainter painter(&image);
    drawProblem(painter, *values.problem, size);
    return image;
}

// Works only on its arguments and a local image, which lets ValuesComputation run it on a picture
// thread while the values are still being computed.
QImage sectionPicture(const std::vector<Corner> &corners, const SectionValues &values, QSize size)
{
    QImage image = whitePicture(size);
    QPainter painter(&image);
    drawSection(painter, corners, values, size);
    return image;
}
