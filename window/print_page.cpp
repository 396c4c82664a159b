// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/print_page.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace
{

// Paints a printout page by page from a Layout worked out anew on every call. layOut measures the
// texts for the painter's device and settles fonts, columns, blocks and page count; PaintPrintPage
// then draws the title, on page 0 the picture and results, and the table blocks that fall on that
// page. No layout is kept between calls, so PrintPageCount and PaintPrintPage agree on the page
// breaks only when given the same page, content and device. PrintPages runs them in order on one
// painter.
constexpr qreal kPictureShare = 0.55; // of the page's width
constexpr qreal kTextPoints = 10;     // the title, the results and the table
const QString kNumberHeader = QStringLiteral("Ecke");
const QString kYHeader = QStringLiteral("y");
const QString kZHeader = QStringLiteral("z");

// A coordinate text cut at its first decimal separator: the whole part ends at the column's
// separator position, the rest (with the separator) starts there.
struct SplitText {
    QString whole;
    QString rest;
};

// With '.' as separator, "-12.5" gives "-12" and ".5"; a text without it is all whole, with an
// empty rest.
SplitText split(const QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? SplitText{text, QString()} : SplitText{text.left(at), text.mid(at)};
}

// The y and z lists may differ in length: the shorter one gives empty texts for the missing rows.
QString itemOf(const std::vector<std::string> &column, std::size_t row)
{
    return row < column.size() ? QString::fromStdString(column[row]) : QString();
}

// A y or z column: the separator lies `whole` from its left edge.
struct CoordinateColumn {
    int whole = 0;
    int rest = 0;
    int width() const { return whole + rest; }
};

CoordinateColumn measured(const QFontMetrics &metrics, const std::vector<std::string> &column,
                          QChar separator, const QString &header)
{
    // The header is drawn ending at the separator, so it can widen only the whole side.
    CoordinateColumn measure{metrics.horizontalAdvance(header), 0};
    for (const std::string &item : column) {
        const SplitText text = split(QString::fromStdString(item), separator);
        // Each side takes its own maximum, as "100.5" and "1.2345" on one separator need room for
        // "100" and ".2345".
        measure.whole = std::max(measure.whole, metrics.horizontalAdvance(text.whole));
        measure.rest = std::max(measure.rest, metrics.horizontalAdvance(text.rest));
    }
    return measure;
}

// Where everything of the printout goes, for one page size.
struct Layout {
    QFont textFont;
    QFont tableFont;
    int textLine = 0;
    int tableLine = 0;
    int tableAscent = 0;
    int numberWidth = 0;
    int gap = 0; // between the columns of a block
    CoordinateColumn y;
    CoordinateColumn z;
    int blockWidth = 0;
    int blockGap = 0;
    int blocks = 1;        // side by side on a page
    int firstTableTop = 0; // on the first page, under the picture
    int tableTop = 0;      // on every further page, under the title
    int firstRows = 0;     // rows of a block on the first page, the header not counted
    int rows = 1;          // and on every further page
    std::size_t corners = 0;
    int pages = 1;
    QRect pictureBox;
};

// Reads tableFont and corners, so both must be set before; layOut calls it again after each change
// of the font, as every table measure depends on it.
void measureTable(Layout &layout, QPaintDevice *device, const PrintContent &content)
{
    const QFontMetrics metrics(layout.tableFont, device);
    layout.tableLine = metrics.lineSpacing();
    layout.tableAscent = metrics.ascent();
    layout.gap = 2 * metrics.horizontalAdvance(QLatin1Char('0'));
    layout.blockGap = 3 * layout.gap;
    layout.numberWidth = std::max(
        metrics.horizontalAdvance(kNumberHeader),
        metrics.horizontalAdvance(QString::number(std::max<std::size_t>(layout.corners, 1))));
    layout.y = measured(metrics, content.y, content.separator, kYHeader);
    layout.z = measured(metrics, content.z, content.separator, kZHeader);
    layout.blockWidth =
        layout.numberWidth + layout.gap + layout.y.width() + layout.gap + layout.z.width();
}

Layout layOut(QPainter &painter, const QRect &page, const PrintContent &content)
{
    Layout layout;
    layout.corners = std::max(content.y.size(), content.z.size());
    // The painter may still carry the table font of the page before; setting the size makes each
    // page measure from the same start.
    layout.textFont = painter.font();
    layout.textFont.setPointSizeF(kTextPoints);
    layout.textLine = QFontMetrics(layout.textFont, painter.device()).lineSpacing();
    layout.tableFont = layout.textFont;
    measureTable(layout, painter.device(), content);
    // Text widths do not shrink exactly with the size: a few steps until the block fits.
    for (int step = 0; step < 8 && layout.blockWidth > page.width(); ++step) {
        // Aims 2 % below the page's width: a page of 1000 and a block of 1400 give 0.7, so 10
        // points become 7. The lower bound keeps the size above zero, as setPointSizeF requires.
        const qreal scale = 0.98 * page.width() / layout.blockWidth;
        layout.tableFont.setPointSizeF(std::max(0.5, layout.tableFont.pointSizeF() * scale));
        measureTable(layout, painter.device(), content);
    }
    // n blocks need only n - 1 gaps, hence the gap added to the page's width: 1000 wide, with
    // blocks of 300 and gaps of 50, gives 1050 / 350 = 3.
    layout.blocks = std::max(1, (page.width() + layout.blockGap) /
                                    std::max(1, layout.blockWidth + layout.blockGap));

    const int top = page.y() + 2 * layout.textLine;
    const int side = static_cast<int>(page.width() * kPictureShare);
    layout.pictureBox = QRect(page.x(), top, side, side);
    const int resultsBottom = top + static_cast<int>(content.results.size()) * layout.textLine;
    layout.firstTableTop =
        std::max(layout.pictureBox.bottom(), resultsBottom) + 2 * layout.textLine;
    layout.tableTop = top;
    const auto rowsFrom = [&](int tableTop) {
        // One line goes to the header: 500 pixels at 20 a line hold 25 lines, so 24 rows. A table
        // top near or below the page's end gives 0.
        return std::max(0, (page.bottom() + 1 - tableTop) / layout.tableLine - 1);
    };
    layout.firstRows = rowsFrom(layout.firstTableTop);
    // At least one row, because perPage is a divisor below.
    layout.rows = std::max(1, rowsFrom(layout.tableTop));
    const std::size_t onFirst = static_cast<std::size_t>(layout.blocks) * layout.firstRows;
    const std::size_t perPage = static_cast<std::size_t>(layout.blocks) * layout.rows;
    // Rounds up: 100 corners, 40 on the first page and 50 on each further one, give 1 + (60 + 49)
    // / 50 = 3 pages. The condition keeps the unsigned difference from wrapping.
    if (layout.corners > onFirst)
        layout.pages = 1 + static_cast<int>((layout.corners - onFirst + perPage - 1) / perPage);
    return layout;
}

// A text whose right end is at `right`, on the baseline `baseline`: drawn from its own start, so
// that nothing of it is clipped.
void drawEndingAt(QPainter &painter, int right, int baseline, const QString &text)
{
    // Measures in the painter's current font, so the caller must already have set the font the
    // layout was measured with.
    painter.drawText(
        QPoint(right - QFontMetrics(painter.font(), painter.device()).horizontalAdvance(text),
               baseline),
        text);
}

void drawCoordinate(QPainter &painter, int separatorAt, int baseline, const QString &item,
                    QChar separator)
{
    const SplitText text = split(item, separator);
    drawEndingAt(painter, separatorAt, baseline, text.whole);
    painter.drawText(QPoint(separatorAt, baseline), text.rest);
}

// One block of the table at `topLeft`: the header, then the rows first .. first + count - 1.
void drawBlock(QPainter &painter, const Layout &layout, const PrintContent &content, QPoint topLeft,
               std::size_t first, std::size_t count)
{
    // From x = 0 with a number width of 40, a gap of 10 and a y column of 30 + 20, numbers end at
    // 40, the y separator is at 80 and the z column begins at 110.
    const int numberRight = topLeft.x() + layout.numberWidth;
    const int ySeparator = numberRight + layout.gap + layout.y.whole;
    const int zSeparator = ySeparator + layout.y.rest + layout.gap + layout.z.whole;
    int baseline = topLeft.y() + layout.tableAscent;
    drawEndingAt(painter, numberRight, baseline, kNumberHeader);
    drawEndingAt(painter, ySeparator, baseline, kYHeader);
    drawEndingAt(painter, zSeparator, baseline, kZHeader);
    for (std::size_t row = first; row < first + count; ++row) {
        baseline += layout.tableLine;
        drawEndingAt(painter, numberRight, baseline, QString::number(row + 1));
        drawCoordinate(painter, ySeparator, baseline, itemOf(content.y, row), content.separator);
        drawCoordinate(painter, zSeparator, baseline, itemOf(content.z, row), content.separator);
    }
}

void drawFirstPageHead(QPainter &painter, const Layout &layout, const PrintContent &content)
{
    painter.drawImage(layout.pictureBox, content.picture);
    // An outline one pixel wide reaches one pixel past its rectangle, so the smaller rectangle
    // keeps the frame on the picture's edge.
    painter.drawRect(layout.pictureBox.adjusted(0, 0, -1, -1));
    const int left = layout.pictureBox.right() + layout.textLine;
    const QFontMetrics metrics(painter.font(), painter.device());
    for (int i = 0; i < content.results.size(); ++i)
        painter.drawText(
            QPoint(left, layout.pictureBox.top() + i * layout.textLine + metrics.ascent()),
            content.results[i]);
}

} // namespace

int PrintPageCount(QPainter &painter, const QRect &page, const PrintContent &content)
{
    return layOut(painter, page, content).pages;
}

void PaintPrintPage(QPainter &painter, const QRect &page, const PrintContent &content, int index)
{
    const Layout layout = layOut(painter, page, content);
    painter.setFont(layout.textFont);
    const int titleBaseline = page.y() + QFontMetrics(painter.font(), painter.device()).ascent();
    painter.drawText(QPoint(page.x(), titleBaseline), content.title);
    if (layout.pages > 1)
        drawEndingAt(painter, page.right(), titleBaseline,
                     QStringLiteral("Seite %1 von %2").arg(index + 1).arg(layout.pages));

    std::size_t first = 0;
    int rows = layout.firstRows;
    int top = layout.firstTableTop;
    if (index == 0) {
        drawFirstPageHead(painter, layout, content);
    } else {
        // Skips the rows of the earlier pages: with 2 blocks, 10 first rows and 30 further ones,
        // page 2 starts at 2 * (10 + 1 * 30) = 80.
        first = static_cast<std::size_t>(layout.blocks) *
                (layout.firstRows + static_cast<std::size_t>(index - 1) * layout.rows);
        rows = layout.rows;
        top = layout.tableTop;
    }
    painter.setFont(layout.tableFont);
    for (int block = 0; block < layout.blocks; ++block) {
        const std::size_t start = first + static_cast<std::size_t>(block) * rows;
        // No rows fit only on a first page filled by the picture or results; the table then starts
        // on the next page. The first block there is exempt from the second test, so that an empty
        // table still prints its header.
        if (rows == 0 || (start >= layout.corners && (block > 0 || index > 0)))
            break;
        const std::size_t count =
            std::min<std::size_t>(rows, layout.corners - std::min(start, layout.corners));
        drawBlock(painter, layout, content,
                  QPoint(page.x() + block * (layout.blockWidth + layout.blockGap), top), start,
                  count);
    }
}

void PrintPages(QPagedPaintDevice &device, const PrintContent &content)
{
    QPainter painter(&device);
    const QRect page(0, 0, device.width(), device.height());
    const int pages = PrintPageCount(painter, page, content);
    for (int index = 0; index < pages; ++index) {
        // The device already stands on its first page when painting begins, so a new one is asked
        // for only between pages.
        if (index > 0)
            device.newPage();
        PaintPrintPage(painter, page, content, index);
    }
}
