// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

// A picture of a fixed size on white: shows the image it is given, made off the GUI thread.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QSize size, QWidget *parent = nullptr);

    const QImage &Image() const { return image_; }
    void SetImage(QImage image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};
