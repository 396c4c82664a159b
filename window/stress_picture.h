// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/picture_box.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <string>

// An SVG picture rendered on white to fit `size`, centred, its proportions kept; painting into
// a QImage is safe on any thread. An SVG that does not parse gives the white image.
QImage renderedSvg(const std::string &svg, QSize size);

// The stress page's picture: shows the image it is given, made off the GUI thread.
class StressPictureBox : public PictureBox
{
    Q_OBJECT

public:
    static constexpr int Width = 520;
    static constexpr int Height = 360;

    explicit StressPictureBox(QWidget *parent = nullptr) : PictureBox(QSize(Width, Height), parent)
    {
    }
};
