// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/colour.h"

#include <QGuiApplication>
#include <QPalette>

// Turns a colour number into a QColor: from 0 up, the low 24 bits are the RGB value (0x1FF0000
// gives 0xFF0000); below 0, the number selects a palette role, looked up anew at each call.
QColor ToQColor(TColor color)
{
    if (color >= 0)
        return QColor::fromRgb(static_cast<QRgb>(color) & 0xFFFFFFu);
    QPalette::ColorRole role = QPalette::WindowText;
    switch (color) {
    case clDlgWindow:
        role = QPalette::Window;
        break;
    case clEntryField:
        role = QPalette::Base;
        break;
    case clBtnFace:
        role = QPalette::Button;
        break;
    case clWindowText:
        role = QPalette::WindowText;
        break;
    case clBtnText:
        role = QPalette::ButtonText;
        break;
    default:
        return QColor(Qt::black);
    }
    return QGuiApplication::palette().color(QPalette::Active, role);
}
