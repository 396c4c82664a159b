// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/print_page.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace
{

// Lays out one page from top to bottom: title, square picture with the results to its right, then
// the corner table in as many columns as fit. All distances derive from the page rectangle and the
// line height measured on the target device, so the layout follows the device's resolution.
// Corners that do not fit are counted in a closing line rather than carried to another page.
constexpr qreal kPictureShare = 0.55;   // of the page's width
constexpr qreal kLineHeightPoints = 10; // the table's and the results' text

QString cornerLine(std::size_t i, const std::vector<std::string> &y,
                   const std::vector<std::string> &z)
{
    const auto cell = [i](const std::vector<std::string> &column) {
        return i < column.size() ? QString::fromStdString(column[i]) : QString();
    };
    // The two cells go in through one arg() call, so a "%3" inside the y text is not taken for a
    // placeholder. A column shorter than the other gives an empty cell.
    return QStringLiteral("%1\t%2\t%3").arg(i).arg(cell(y), cell(z));
}

void drawRow(QPainter &painter, const QRect &box, const QString &line)
{
    const QStringList cells = line.split('\t');
    // In a box 100 wide the number ends at 20, y starts at 25 and z at 65.
    const int width = box.width() / 5;
    painter.drawText(QRect(box.x(), box.y(), width, box.height()), Qt::AlignRight, cells.value(0));
    painter.drawText(QRect(box.x() + width + width / 4, box.y(), 2 * width, box.height()),
                     Qt::AlignLeft, cells.value(1));
    painter.drawText(QRect(box.x() + 3 * width + width / 4, box.y(), 2 * width, box.height()),
                     Qt::AlignLeft, cells.value(2));
}

} // namespace

void PaintPrintPage(QPainter &painter, const QRect &page, const PrintContent &content)
{
    QFont font = painter.font();
    font.setPointSizeF(kLineHeightPoints);
    painter.setFont(font);
    // Measured for the painter's device; screen metrics would give the wrong line height on a
    // printer.
    const QFontMetrics metrics(font, painter.device());
    const int line = metrics.lineSpacing();

    painter.drawText(QRect(page.x(), page.y(), page.width(), line), Qt::AlignLeft, content.title);
    const int top = page.y() + 2 * line;

    const int side = static_cast<int>(page.width() * kPictureShare);
    const QRect pictureBox(page.x(), top, side, side);
    painter.drawImage(pictureBox, content.picture);
    // An outline extends one pixel beyond its rectangle's size, so it is shrunk to stay on the
    // picture's edge.
    painter.drawRect(pictureBox.adjusted(0, 0, -1, -1));

    const int resultsLeft = pictureBox.right() + line;
    for (int i = 0; i < content.results.size(); ++i)
        painter.drawText(QRect(resultsLeft, top + i * line, page.right() - resultsLeft, line),
                         Qt::AlignLeft, content.results[i]);

    const int tableTop = pictureBox.bottom() + 2 * line;
    const int columnWidth = std::max(line * 12, 1);
    const int columns = std::max(1, page.width() / columnWidth);
    // One line is taken off for the column heading. The lower bound of 1 keeps the divisions below
    // valid on a very small page.
    const int rowsPerColumn = std::max(1, (page.bottom() - tableTop) / line - 1);
    const std::size_t corners = std::max(content.y.size(), content.z.size());
    const std::size_t room = static_cast<std::size_t>(columns) * rowsPerColumn;
    // When corners are left over, the last place is kept for the closing line. With 4 columns of
    // 10 rows, 40 corners are all shown, but 41 give 39 rows and "… und 2 weitere".
    const std::size_t shown = corners > room ? room - 1 : corners;
    for (std::size_t i = 0; i < shown; ++i) {
        // Columns fill downwards: with 10 rows each, corner 13 lands in column 1, row 3, one line
        // lower for the heading.
        const int column = static_cast<int>(i / rowsPerColumn);
        const int row = static_cast<int>(i % rowsPerColumn);
        drawRow(
            painter,
            QRect(page.x() + column * columnWidth, tableTop + (row + 1) * line, columnWidth, line),
            cornerLine(i, content.y, content.z));
    }
    // Each column that holds a row gets a heading; an empty list still gets one, because the count
    // is raised to 1.
    for (int column = 0; column * rowsPerColumn < static_cast<int>(std::max<std::size_t>(shown, 1));
         ++column)
        drawRow(painter, QRect(page.x() + column * columnWidth, tableTop, columnWidth, line),
                QStringLiteral("Ecke\ty\tz"));
    if (shown < corners) {
        const int column = static_cast<int>(shown / rowsPerColumn);
        const int row = static_cast<int>(shown % rowsPerColumn);
        painter.drawText(
            QRect(page.x() + column * columnWidth, tableTop + (row + 1) * line, columnWidth, line),
            Qt::AlignLeft, QStringLiteral("… und %1 weitere").arg(corners - shown));
    }
}

void PrintPage(QPagedPaintDevice &device, const PrintContent &content)
{
    QPainter painter(&device);
    const QRect page(0, 0, device.width(), device.height());
    PaintPrintPage(painter, page, content);
}
