// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/list_values.h"
#include "window/picture_box.h"

#include <QImage>
#include <QSize>
#include <QWidget>

// The values window's picture of the section, made off the GUI thread (painting into a QImage
// is safe on any thread) and only shown on it.
//
// For a section: n-eck-werte's SVG picture (the same as --svg: the section, its centroid and
// its principal axes), rendered to fit. For a problem: the corners that were read as a blue
// outline on the same scale, the two crossing edges drawn thick in red and the crossing point,
// or the repeated corner, circled in red. Without corners the picture stays white.
QImage valuesPicture(const ListValues &values, QSize size);
// The picture of a section alone, from its corners and the values that sum over its edges: the
// same as valuesPicture gives for lists without a problem.
QImage sectionPicture(const std::vector<Corner> &corners, const SectionValues &values, QSize size);

// Colours of the problem picture, named for the tests that look for them.
inline constexpr QRgb kPictureOutline = 0xff0000ff;
inline constexpr QRgb kPictureFault = 0xffff0000;

// The values window's picture of the section.
class ValuesPicture : public PictureBox
{
    Q_OBJECT

public:
    static constexpr int Side = 320;

    explicit ValuesPicture(QWidget *parent = nullptr) : PictureBox(QSize(Side, Side), parent) {}
};
