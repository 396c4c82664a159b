// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/canvas.h"

#include <QImage>
#include <QRect>

// A canvas over a picture of its own, without a window, for drawing code that runs headless
// (tests, benchmarks). It keeps the bounding box of every rectangle the canvas reported as
// changed, in Qt's y-down image coordinates, until ResetChanged.
class TImageCanvas
{
public:
    // The drawing area's picture is 401 by 401 pixels, (0, 0) to (400, 400).
    static constexpr int DrawingAreaSize = 401;

    explicit TImageCanvas(int width = DrawingAreaSize, int height = DrawingAreaSize,
                          TColor ground = clWhite)
        : image_(width, height, QImage::Format_RGB32),
          canvas_(&image_, [this](const QRect &rect) { addChanged(rect); })
    {
        image_.fill(ToQColor(ground));
    }
    // The canvas points at this object's image.
    TImageCanvas(const TImageCanvas &) = delete;
    TImageCanvas &operator=(const TImageCanvas &) = delete;

    TCanvas &Canvas() { return canvas_; }
    const TCanvas &Canvas() const { return canvas_; }
    const QImage &Image() const { return image_; }

    QRect Changed() const { return changed_; }
    void ResetChanged() { changed_ = QRect(); }

private:
    // Most lines lie in what is known to have changed already; the test is inline, the union
    // a call into Qt.
    void addChanged(const QRect &rect)
    {
        if (changed_.isEmpty() || rect.left() < changed_.left() ||
            rect.right() > changed_.right() || rect.top() < changed_.top() ||
            rect.bottom() > changed_.bottom())
            changed_ |= rect;
    }

    QImage image_;
    QRect changed_;
    TCanvas canvas_;
};
