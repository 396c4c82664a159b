// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/canvas.h"
#include "classlib/component.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <optional>

class QRegion;

// A drawing area. Its picture is a retained image of Width by Height window units that the
// widget shows, at the screen's device pixel ratio (whole device pixels per unit, see
// DeviceScaleFor); what the canvas draws, at any time, is shown when the operation returns and
// stays until it is drawn over.
//
// OnPaint runs when Qt asks for a part of the box that the box itself did not ask for (first
// show, an uncovered or resized part, an explicit repaint): once for each rectangle of that
// region, with the canvas clipped to it, so that the rest of the picture stays as it was. The
// rectangle is passed in the box's own coordinates, (0, 0) its lower left pixel, corners
// included. Drawing inside OnPaint schedules no further paint. An error out of OnPaint is shown
// by the exception display after the paint has finished, and the same error is not shown again
// by the repaints that follow (the message box itself causes some) until an OnPaint succeeds.
//
// Without OnPaint the box shows its picture, which starts in the box's Color.
class TPaintBox : public QWidget, public TControl
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent = nullptr);

    TPaintEvent OnPaint;

    TCanvas &Canvas()
    {
        makePicture();
        return canvas_;
    }
    const TCanvas &Canvas() const
    {
        makePicture();
        return canvas_;
    }

    TColor Color() const { return color_; }
    // Fills the whole picture with the new ground colour.
    void SetColor(TColor color);

    QWidget *Widget() override { return this; }
    // Name, Left, Bottom, Width, Height, Color, ZOrder.
    bool SetProperty(std::string_view property, const TPropertyValue &value) override;
    TPaintEvent *PaintEvent(std::string_view event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void makePicture() const;
    void fitPicture(QSize size);
    int deviceScale() const;
    QImage newPicture(QSize size) const;
    void followDeviceScale();
    void pictureChanged(const QRect &imageRect);
    void runOnPaint(const QRegion &region);
    void reportPaintResult(const std::optional<CaughtError> &error);

    TColor color_ = clDlgWindow;
    // The picture is made when it is first drawn on, looked at or shown: until then it would
    // hold nothing but the box's colour. pictureSize_ is its size, (0, 0) while it has no area.
    mutable QImage picture_;
    mutable bool pictureMade_ = false;
    QSize pictureSize_{0, 0};
    TCanvas canvas_;
    // What the box has asked Qt to show of its own drawing and Qt has not painted yet: Qt's
    // paint of that part only shows the picture and runs no OnPaint.
    QRect ownUpdate_;
    bool inOnPaint_ = false;
    std::optional<CaughtError> lastShownPaintError_;
};
