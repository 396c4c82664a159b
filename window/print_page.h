// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QImage>
#include <QStringList>

#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRect;

// What "Drucken" prints: the drawing area's picture, the result texts as the window shows them,
// and the corner table.
struct PrintContent {
    QString title;
    QImage picture;
    QStringList results; // one line each
    std::vector<std::string> y;
    std::vector<std::string> z;
    // The window's decimal separator: the table's y and z columns are aligned on it.
    QChar separator = QLatin1Char('.');
};

// The pages of `content` on pages of `page`'s size (device pixels). Every page starts with the
// title (and "Seite i von n" when there is more than one page); the first holds the picture at
// the top, its width a little over half the page's, the results beside it, and under it the
// corner table; the table goes on over as many further pages as it needs.
//
// The table's rows are numbered from 1, as every message counts the corners; its columns are
// as wide as their longest text, y and z each right-aligned on the decimal separator (a text
// without one ends where the separator would be), and on each page it stands in as many blocks
// side by side as the page's width holds, each block under the header "Ecke y z". Where even
// one block is wider than the page (texts of hundreds of characters) its font is made smaller
// until it fits, so that every text is printed whole.
int PrintPageCount(QPainter &painter, const QRect &page, const PrintContent &content);
// Paints page `index` (from 0) of `content`.
void PaintPrintPage(QPainter &painter, const QRect &page, const PrintContent &content, int index);

// Prints every page of `content` on `device` (a QPrinter, or a QPdfWriter).
void PrintPages(QPagedPaintDevice &device, const PrintContent &content);
