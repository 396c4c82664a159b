// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_box.h"

#include <QPainter>

#include <utility>

// Shows the image last given to SetImage(), unscaled from the top left corner, on a widget of
// fixed size.
PictureBox::PictureBox(QSize size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::white);
}

void PictureBox::SetImage(QImage image)
{
    image_ = std::move(image);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The opaque attribute stops Qt from clearing the widget, so whatever the image leaves
    // uncovered must be painted here.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, image_);
}
