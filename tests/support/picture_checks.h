// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pictures for the drawing tests: a canvas on an image like the paint box's, an expected picture
// painted by the test itself from the numbers of a case, and a check of lines whose pixels may
// fall to either side of an exact half.

#include "classlib/canvas.h"

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace picture
{

constexpr int kAreaPixels = 401; // drawing units 0..400

// A canvas on its own image, filled with `ground`, as the paint box or the form holds one.
class CanvasImage
{
public:
    explicit CanvasImage(TColor ground, int width = kAreaPixels, int height = kAreaPixels)
        : image_(width, height, QImage::Format_RGB32), canvas_(&image_, [](const QRect &) {})
    {
        image_.fill(QColor::fromRgb(static_cast<QRgb>(ground)));
    }
    CanvasImage(const CanvasImage &) = delete;
    CanvasImage &operator=(const CanvasImage &) = delete;

    TCanvas &canvas() { return canvas_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    TColor pixel(int x, int y) const { return canvas_.Pixel(x, y); }

private:
    QImage image_;
    TCanvas canvas_;
};

inline QString colourName(TColor c)
{
    return QStringLiteral("%1").arg(static_cast<std::uint32_t>(c), 6, 16, QLatin1Char('0'));
}

// The picture a case expects, pixel by pixel, in canvas coordinates (y up).
class ExpectedPicture
{
public:
    ExpectedPicture(TColor ground, int width = kAreaPixels, int height = kAreaPixels)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ground)
    {
    }

    // A horizontal or vertical line, ends included, cut to the picture; its ends may lie far off.
    void axisLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TColor c)
    {
        const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2), 0);
        const std::int64_t right = std::min<std::int64_t>(std::max(x1, x2), width_ - 1);
        const std::int64_t bottom = std::max<std::int64_t>(std::min(y1, y2), 0);
        const std::int64_t top = std::min<std::int64_t>(std::max(y1, y2), height_ - 1);
        if (x1 != x2 && y1 != y2)
            qFatal("ExpectedPicture::axisLine: not a horizontal or vertical line");
        for (std::int64_t x = left; x <= right; ++x)
            for (std::int64_t y = bottom; y <= top; ++y)
                at(static_cast<int>(x), static_cast<int>(y)) = c;
    }

    // Empty when the canvas shows exactly this picture, else the first differences.
    QString differences(const CanvasImage &actual) const
    {
        QString report;
        int count = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (actual.pixel(x, y) != pixels_[index(x, y)] && ++count <= 8)
                    report += QStringLiteral(" (%1, %2) is %3, expected %4;")
                                  .arg(x)
                                  .arg(y)
                                  .arg(colourName(actual.pixel(x, y)))
                                  .arg(colourName(pixels_[index(x, y)]));
        if (count > 8)
            report += QStringLiteral(" ... %1 pixels differ").arg(count);
        return report;
    }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    TColor &at(int x, int y) { return pixels_[index(x, y)]; }

    int width_;
    int height_;
    std::vector<TColor> pixels_;
};

// An exact line in drawing units, its ends anywhere.
struct Segment {
    long double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline long double distanceToSegment(long double px, long double py, const Segment &s)
{
    const long double dx = s.x2 - s.x1;
    const long double dy = s.y2 - s.y1;
    const long double length2 = dx * dx + dy * dy;
    long double t = 0;
    if (length2 > 0)
        t = std::clamp(((px - s.x1) * dx + (py - s.y1) * dy) / length2, 0.0L, 1.0L);
    return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// Checks that the area shows the segments in `colour` on `ground` and nothing else:
// every pixel is `ground` or `colour`; every pixel in `colour` lies within `tolerance` of a
// segment; and along each segment's longer extent, every step inside the area has a pixel in
// `colour` within `tolerance` of the exact line across it. With a tolerance of just over half
// a unit this leaves a rasteriser only the choice at an exact half.
inline QString lineDifferences(const CanvasImage &actual, const QList<Segment> &segments,
                               TColor colour, TColor ground, long double tolerance)
{
    QString report;
    int count = 0;
    auto note = [&](const QString &what) {
        if (++count <= 8)
            report += QLatin1Char(' ') + what + QLatin1Char(';');
    };
    const int n = kAreaPixels;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const TColor c = actual.pixel(x, y);
            if (c == ground)
                continue;
            if (c != colour) {
                note(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(colourName(c)));
                continue;
            }
            const bool nearSome = std::any_of(segments.begin(), segments.end(), [&](auto &s) {
                return distanceToSegment(x, y, s) <= tolerance;
            });
            if (!nearSome)
                note(QStringLiteral("(%1, %2) lies on no line").arg(x).arg(y));
        }
    for (const Segment &s : segments) {
        const bool xMajor = std::fabs(s.x2 - s.x1) >= std::fabs(s.y2 - s.y1);
        const long double a1 = xMajor ? s.x1 : s.y1, a2 = xMajor ? s.x2 : s.y2;
        const long double b1 = xMajor ? s.y1 : s.x1, b2 = xMajor ? s.y2 : s.x2;
        const long double from = std::max(std::ceil(std::min(a1, a2)), 0.0L);
        const long double to = std::min(std::floor(std::max(a1, a2)), n - 1.0L);
        for (long double major = from; major <= to; ++major) {
            const long double minor = a1 == a2 ? b1 : b1 + (major - a1) * (b2 - b1) / (a2 - a1);
            // A pixel within the tolerance may lie just outside the area.
            if (minor <= tolerance - 1 || minor >= n - tolerance)
                continue;
            bool found = false;
            for (long double m = std::ceil(minor - tolerance); m <= minor + tolerance; ++m) {
                if (m < 0 || m > n - 1)
                    continue;
                const int px = static_cast<int>(xMajor ? major : m);
                const int py = static_cast<int>(xMajor ? m : major);
                found = found || actual.pixel(px, py) == colour;
            }
            if (!found)
                note(QStringLiteral("nothing drawn at %1 = %2 of the line (%3, %4)-(%5, %6)")
                         .arg(xMajor ? 'x' : 'y')
                         .arg(static_cast<double>(major))
                         .arg(static_cast<double>(s.x1))
                         .arg(static_cast<double>(s.y1))
                         .arg(static_cast<double>(s.x2))
                         .arg(static_cast<double>(s.y2)));
        }
    }
    if (count > 8)
        report += QStringLiteral(" ... %1 faults").arg(count);
    return report;
}

// The closed polygon through `corners` (in drawing units), as its edges.
inline QList<Segment> closedPolygon(const QList<QPointF> &corners)
{
    QList<Segment> edges;
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QPointF a = corners[i];
        const QPointF b = corners[(i + 1) % corners.size()];
        edges.append({a.x(), a.y(), b.x(), b.y()});
    }
    return edges;
}

} // namespace picture

Q_DECLARE_METATYPE(picture::Segment)
