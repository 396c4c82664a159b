// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/benchmark_run.h"
#include "bench/floor_ratio.h"
#include "classlib/canvas.h"
#include "classlib/image_canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <span>
#include <string>
#include <vector>

// 65,536 separate two-point lines into the 401 by 401 picture, as the outline of the largest
// polygon is drawn, by the canvas and, for comparison, by a plain Bresenham loop (the floor)
// and by QPainter::drawLine; each printed at the end as a multiple of the floor.

namespace
{

constexpr int Corners = 65536;
constexpr int Side = TImageCanvas::DrawingAreaSize;

enum Shape { Outline, Chords, FarOut };

// Outline: a round polygon inscribed in the area, each edge a pixel or two long.
// Chords: the corners visited in a stride that makes every edge nearly a diameter.
// FarOut: every other corner far above and right of the area, where a corner with negative
// coordinates lands once its scaled value wraps to 65536 minus a little.
std::vector<TPoint> polygon(Shape shape)
{
    std::vector<TPoint> corners;
    corners.reserve(Corners);
    for (int k = 0; k < Corners; ++k) {
        const int position = shape == Chords ? static_cast<int>((k * 32749LL) % Corners) : k;
        const double angle = 2.0 * std::numbers::pi * position / Corners;
        TPoint p{static_cast<std::int32_t>(std::lround(200.0 + 200.0 * std::cos(angle))),
                 static_cast<std::int32_t>(std::lround(200.0 + 200.0 * std::sin(angle)))};
        if (shape == FarOut && k % 2 == 1)
            p = {65535 - p.X, 65535 - p.Y};
        corners.push_back(p);
    }
    return corners;
}

const char *shapeName(Shape shape)
{
    switch (shape) {
    case Outline:
        return "outline";
    case Chords:
        return "chords";
    case FarOut:
        return "far out";
    }
    return "";
}

void BM_CanvasLines(benchmark::State &state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const std::vector<TPoint> corners = polygon(shape);
    TImageCanvas surface;
    TCanvas &canvas = surface.Canvas();
    canvas.Pen.Color = clBlue;
    for (auto _ : state) {
        for (int i = 0; i < Corners; ++i)
            canvas.Line(corners[static_cast<std::size_t>(i)],
                        corners[static_cast<std::size_t>((i + 1) % Corners)]);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * Corners);
    state.SetLabel(shapeName(shape));
}

// The same edges as the outline draws them: joined end to end, in polylines of 512 points.
void BM_CanvasPolyLines(benchmark::State &state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    std::vector<TPoint> corners = polygon(shape);
    corners.push_back(corners.front());
    TImageCanvas surface;
    TCanvas &canvas = surface.Canvas();
    canvas.Pen.Color = clBlue;
    constexpr std::size_t kBatch = 512;
    for (auto _ : state) {
        for (std::size_t first = 0; first + 1 < corners.size(); first += kBatch - 1) {
            const std::size_t count = std::min(kBatch, corners.size() - first);
            canvas.PolyLine(std::span<const TPoint>(corners.data() + first, count));
        }
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * Corners);
    state.SetLabel(shapeName(shape));
}

void BM_QPainterLines(benchmark::State &state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const std::vector<TPoint> corners = polygon(shape);
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto toImage = [](TPoint p) { return QPoint(p.X, Side - 1 - p.Y); };
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::blue, 1));
        for (int i = 0; i < Corners; ++i)
            painter.drawLine(toImage(corners[static_cast<std::size_t>(i)]),
                             toImage(corners[static_cast<std::size_t>((i + 1) % Corners)]));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Corners);
    state.SetLabel(shapeName(shape));
}

// The least a line can cost: Bresenham's loop straight into the image's bits, every pixel
// checked against the image's edges, nothing reported.
void BM_PlainBresenham(benchmark::State &state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const std::vector<TPoint> corners = polygon(shape);
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Read once: each is a call into Qt, and bits() checks whether the image must detach.
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto line = [bits, stride](TPoint a, TPoint b) {
        const int dx = std::abs(b.X - a.X);
        const int dy = -std::abs(b.Y - a.Y);
        const int sx = a.X < b.X ? 1 : -1;
        const int sy = a.Y < b.Y ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            if (a.X >= 0 && a.X < Side && a.Y >= 0 && a.Y < Side)
                reinterpret_cast<QRgb *>(bits + (Side - 1 - a.Y) * stride)[a.X] = 0xFF0000FFu;
            if (a.X == b.X && a.Y == b.Y)
                return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                a.X += sx;
            }
            if (twice <= dx) {
                error += dx;
                a.Y += sy;
            }
        }
    };
    for (auto _ : state) {
        for (int i = 0; i < Corners; ++i)
            line(corners[static_cast<std::size_t>(i)],
                 corners[static_cast<std::size_t>((i + 1) % Corners)]);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Corners);
    state.SetLabel(shapeName(shape));
}

} // namespace

BENCHMARK(BM_PlainBresenham)->DenseRange(Outline, Chords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasLines)->DenseRange(Outline, FarOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasPolyLines)->DenseRange(Outline, Chords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterLines)->DenseRange(Outline, FarOut)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Every way of drawing the edges against the plain loop on the same shape (the far-out one
    // has none: a plain loop would step through every pixel outside).
    FloorRatioReporter reporter([](const std::string &name) -> std::string {
        const auto slash = name.find('/');
        if (slash == std::string::npos || name.compare(0, slash, "BM_PlainBresenham") == 0)
            return "";
        return "BM_PlainBresenham" + name.substr(slash);
    });
    return RunRegisteredBenchmarks(argc, argv, &reporter);
}
