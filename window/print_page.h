// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QStringList>

#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRect;

// What "Drucken" puts on its one page: the drawing area's picture, the result texts as the
// window shows them, and the corner table.
struct PrintContent {
    QString title;
    QImage picture;
    QStringList results; // one line each
    std::vector<std::string> y;
    std::vector<std::string> z;
};

// Paints `content` into `page` (device pixels): the title, the picture at the top, its width
// a little over half the page's, the results beside it, and under it the corner table in as
// many columns as the page has room for. A table too long for the page ends with a line that
// says how many corners are left out, so that everything stays on one page.
void PaintPrintPage(QPainter &painter, const QRect &page, const PrintContent &content);

// Prints `content` on one page of `device` (a QPrinter, or a QPdfWriter).
void PrintPage(QPagedPaintDevice &device, const PrintContent &content);
