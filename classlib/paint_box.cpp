// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/paint_box.h"

#include "classlib/accessible_roles.h"
#include "classlib/device_raster.h"
#include "classlib/y_up.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

namespace
{

// A rectangle of the picture (Qt's y-down pixels) in the box's own coordinates, y upwards.
TRect toBoxRect(const QRect &rect, int height)
{
    return {rect.left(), flippedRow(rect.bottom(), height), rect.right(),
            flippedRow(rect.top(), height)};
}

bool sameError(const CaughtError &a, const CaughtError &b)
{
    return a.message == b.message && a.location == b.location;
}

} // namespace

TPaintBox::TPaintBox(QWidget *parent)
    : QWidget(parent), canvas_(&picture_, [this](const QRect &rect) { pictureChanged(rect); })
{
    InstallAccessibleRoles();
    ZOrder = zoBottom;
    // The picture covers every pixel, so Qt need not erase behind it, and a resize repaints only
    // the new part.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    fitPicture(QSize(Width, Height));
}

void TPaintBox::SetColor(TColor color)
{
    color_ = color;
    // Hidden and never drawn on, the picture is all in the box's colour whenever it is made.
    if (!pictureMade_ && !isVisible())
        return;
    makePicture();
    picture_.fill(ToQColor(color_));
    pictureChanged(QRect(QPoint(0, 0), pictureSize_));
}

bool TPaintBox::SetProperty(std::string_view property, const TPropertyValue &value)
{
    if (property == "Color") {
        const int *number = std::get_if<int>(&value);
        if (!number)
            return false;
        SetColor(*number);
        return true;
    }
    if (!TControl::SetProperty(property, value))
        return false;
    if (property == "Name")
        setObjectName(QString::fromStdString(Name));
    else if (property == "Width" || property == "Height") {
        resize(Width, Height);
        fitPicture(QSize(Width, Height));
    }
    return true;
}

TPaintEvent *TPaintBox::PaintEvent(std::string_view event)
{
    return event == "OnPaint" ? &OnPaint : nullptr;
}

void TPaintBox::makePicture() const
{
    if (pictureMade_)
        return;
    pictureMade_ = true;
    picture_ = newPicture(pictureSize_);
    picture_.fill(ToQColor(color_));
}

// The picture follows the box's size, its lower left corner staying in place (y is upwards);
// a new part starts in the box's colour.
void TPaintBox::fitPicture(QSize size)
{
    size = size.expandedTo(QSize(0, 0));
    if (pictureSize_ == size && !size.isEmpty())
        return;
    const int oldHeight = pictureSize_.height();
    pictureSize_ = size.isEmpty() ? QSize(0, 0) : size;
    Width = size.width();
    Height = size.height();
    if (!pictureMade_)
        return;
    QImage fitted = newPicture(size);
    fitted.fill(ToQColor(color_));
    if (!picture_.isNull()) {
        QPainter painter(&fitted);
        painter.drawImage(QPoint(0, topOfBox(0, oldHeight, size.height())), picture_);
    }
    picture_ = fitted;
}

// The picture holds whole device pixels per window unit, so that the canvas draws at the
// screen's resolution; the canvas and OnPaint count in window units all the same.
int TPaintBox::deviceScale() const
{
    return DeviceScaleFor(devicePixelRatioF());
}

QImage TPaintBox::newPicture(QSize size) const
{
    const int scale = deviceScale();
    QImage picture(size * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    return picture;
}

// Moved to a screen of another device pixel ratio, the picture is resampled; the next refresh
// draws it at the new resolution.
void TPaintBox::followDeviceScale()
{
    if (!pictureMade_ || DeviceScaleOf(picture_) == deviceScale())
        return;
    QImage resampled = newPicture(pictureSize_);
    QPainter painter(&resampled);
    painter.drawImage(QRect(QPoint(0, 0), pictureSize_), picture_);
    painter.end();
    picture_ = resampled;
}

void TPaintBox::resizeEvent(QResizeEvent *event)
{
    fitPicture(event->size());
    QWidget::resizeEvent(event);
}

void TPaintBox::pictureChanged(const QRect &imageRect)
{
    // The paint in progress shows its region once the handler returns; asking for another paint
    // here would start the next OnPaint, and so on without end.
    if (inOnPaint_)
        return;
    // A hidden box is painted whole when it is shown, and that first paint is Qt's to ask for.
    if (!isVisible())
        return;
    if (ownUpdate_.contains(imageRect))
        return;
    ownUpdate_ |= imageRect;
    // One growing rectangle keeps the dirty region simple when thousands of lines are drawn.
    update(ownUpdate_);
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    makePicture();
    followDeviceScale();
    const QRegion region = event->region();
    if (OnPaint && !inOnPaint_)
        runOnPaint(region.subtracted(QRegion(ownUpdate_)));
    // Parts that others cover are never painted; what is left is a paint Qt still owes.
    ownUpdate_ = (QRegion(ownUpdate_).subtracted(region) & visibleRegion()).boundingRect();

    QPainter painter(this);
    const int scale = DeviceScaleOf(picture_);
    for (const QRect &rect : region)
        painter.drawImage(rect, picture_, QRect(rect.topLeft() * scale, rect.size() * scale));
}

void TPaintBox::runOnPaint(const QRegion &region)
{
    const std::optional<TRect> clipBefore = canvas_.ClipRect();
    std::optional<CaughtError> error;
    bool ran = false;
    inOnPaint_ = true;
    for (const QRect &rect : region) {
        const QRect inPicture = rect & QRect(QPoint(0, 0), pictureSize_);
        if (inPicture.isEmpty())
            continue;
        const TRect area = toBoxRect(inPicture, pictureSize_.height());
        canvas_.SetClipRect(area);
        ran = true;
        error = CatchHandlerError(OnPaint.Location, [&] { OnPaint.Handler(this, area); });
        if (error)
            break;
    }
    inOnPaint_ = false;
    canvas_.SetClipRect(clipBefore);
    if (ran)
        reportPaintResult(error);
}

void TPaintBox::reportPaintResult(const std::optional<CaughtError> &error)
{
    if (!error) {
        lastShownPaintError_.reset();
        return;
    }
    if (lastShownPaintError_ && sameError(*lastShownPaintError_, *error))
        return;
    lastShownPaintError_ = error;
    // A message box opened inside paintEvent would nest an event loop in a paint.
    QMetaObject::invokeMethod(
        this, [shown = *error] { ShowHandlerError(shown); }, Qt::QueuedConnection);
}
