// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The started main window as the tests of the refresh and the calculation run use it: lists
// filled without a refresh, "Berechnen" and the lists clicked with the mouse, and the pictures
// of the drawing area and of the axis frame read back. Expected pixels come from the design's
// numbers (drawing units 0..400, the centroid's pixel), never from the drawing code.

#include "support/started_form1.h"

#include "classlib/button.h"
#include "classlib/canvas.h"
#include "classlib/edit_list_box.h"
#include "classlib/item_list_view.h"
#include "classlib/label.h"
#include "classlib/paint_box.h"

#include <QApplication>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace running
{

constexpr int kAreaPixels = 401;

using Pixel = std::pair<int, int>; // (X, Y) in drawing units, Y up
using PixelSet = std::set<Pixel>;

const QStringList designY{"0", "100", "100", "150", "50", "0"};
const QStringList designZ{"0", "0", "50", "150", "100", "50"};
// The design polygon's corners at MS = 0.375, and its centroid's pixel.
const QList<QPointF> designCorners{{0, 0}, {267, 0}, {267, 133}, {400, 400}, {133, 267}, {0, 133}};
constexpr Pixel designCentroid{178, 158};

// Replaces the items of `list` by `values` and an entry line, as typing them would leave it but
// without moving the focus, so no refresh runs.
inline void setItems(TEditListBox *list, const QStringList &values, bool entryLine = true)
{
    list->Items.Clear();
    for (const QString &value : values)
        list->Items.Add(value.toStdString());
    if (entryLine)
        list->Items.Add(std::string());
}

// The items of `list` as they stand, its entry line included.
inline QStringList itemsOf(const TEditListBox *list)
{
    QStringList items;
    for (int i = 0; i < list->Items.Count(); ++i)
        items << QString::fromStdString(list->Items.Get(i));
    return items;
}

inline void setLists(const QStringList &y, const QStringList &z)
{
    setItems(Form1->EditListBox1, y);
    setItems(Form1->EditListBox2, z);
}

// Runs every event that is waiting and what those post in turn: the repaints a run asks for and
// the error box that a failed paint queues. Afterwards nothing of what came before is left to
// come, so a test can tell that no box came up.
inline void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline void clickBerechnen()
{
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
}

// A click into the first row of a list: the list takes the focus and runs its OnEnter.
inline void clickIntoList(TEditListBox *list)
{
    ItemListView *view = list->List();
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
}

// Shows the window, active, so that clicks move the focus as they do for a user.
inline bool showActive(StartedForm1 &started)
{
    if (!started.show())
        return false;
    Form1->activateWindow();
    return QTest::qWaitForWindowActive(Form1);
}

inline const TCanvas &area()
{
    return Form1->PaintBox1->Canvas();
}

inline PixelSet pixelsOf(const TCanvas &canvas, TColor colour)
{
    PixelSet found;
    for (int y = 0; y < kAreaPixels; ++y)
        for (int x = 0; x < kAreaPixels; ++x)
            if (canvas.Pixel(x, y) == colour)
                found.insert({x, y});
    return found;
}

// The centroid marker at (Xc, Yc) as far as it lies in the area: the square of side 3 around
// the centroid's pixel and the leader lines from the left and the bottom edge to it.
inline PixelSet markerPixels(int Xc, int Yc)
{
    PixelSet pixels;
    auto put = [&](int x, int y) {
        if (x >= 0 && x < kAreaPixels && y >= 0 && y < kAreaPixels)
            pixels.insert({x, y});
    };
    for (int d = -1; d <= 1; ++d) {
        put(Xc + d, Yc - 1);
        put(Xc + d, Yc + 1);
        put(Xc - 1, Yc + d);
        put(Xc + 1, Yc + d);
    }
    for (int x = 0; x <= Xc; ++x)
        put(x, Yc);
    for (int y = 0; y <= Yc; ++y)
        put(Xc, y);
    return pixels;
}

inline PixelSet without(PixelSet pixels, const PixelSet &taken)
{
    for (const Pixel &p : taken)
        pixels.erase(p);
    return pixels;
}

inline QString listed(const PixelSet &pixels)
{
    QString text;
    int shown = 0;
    for (const auto &[x, y] : pixels) {
        if (++shown > 8) {
            text += QStringLiteral(" ... %1 in all").arg(pixels.size());
            break;
        }
        text += QStringLiteral(" (%1, %2)").arg(x).arg(y);
    }
    return text;
}

// Empty when the red pixels of the area are exactly `expected`, else what differs.
inline QString markerDifferences(const PixelSet &expected)
{
    const PixelSet red = pixelsOf(area(), clRed);
    QString report;
    const PixelSet missing = without(expected, red);
    const PixelSet extra = without(red, expected);
    if (!missing.empty())
        report += "missing red:" + listed(missing);
    if (!extra.empty())
        report += " red elsewhere:" + listed(extra);
    return report;
}

inline long double distanceToEdge(long double px, long double py, QPointF a, QPointF b)
{
    const long double dx = b.x() - a.x();
    const long double dy = b.y() - a.y();
    const long double length2 = dx * dx + dy * dy;
    long double t = 0;
    if (length2 > 0)
        t = std::clamp(((px - a.x()) * dx + (py - a.y()) * dy) / length2, 0.0L, 1.0L);
    return std::hypot(px - (a.x() + t * dx), py - (a.y() + t * dy));
}

// Empty when the area shows the closed outline through `corners` (drawing units): every blue
// pixel lies on an edge (within just over half a unit, the rasteriser's choice at a half), along
// every edge each step inside the area has a blue pixel (or a red one of the marker drawn over
// it), and every corner inside the area is blue or red. Only white, blue and red occur.
inline QString outlineDifferences(const QList<QPointF> &corners)
{
    constexpr long double tolerance = 0.75L;
    const TCanvas &canvas = area();
    QStringList faults;
    auto edgeOf = [&](qsizetype i) {
        return std::pair{corners[i], corners[(i + 1) % corners.size()]};
    };
    for (int y = 0; y < kAreaPixels; ++y)
        for (int x = 0; x < kAreaPixels; ++x) {
            const TColor c = canvas.Pixel(x, y);
            if (c != clWhite && c != clBlue && c != clRed)
                faults << QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(c, 6, 16);
            if (c != clBlue)
                continue;
            bool onEdge = false;
            for (qsizetype i = 0; i < corners.size() && !onEdge; ++i) {
                const auto [a, b] = edgeOf(i);
                onEdge = distanceToEdge(x, y, a, b) <= tolerance;
            }
            if (!onEdge)
                faults << QStringLiteral("blue (%1, %2) on no edge").arg(x).arg(y);
        }
    auto drawn = [&](int x, int y) {
        const TColor c = canvas.Pixel(x, y);
        return x >= 0 && y >= 0 && x < kAreaPixels && y < kAreaPixels &&
               (c == clBlue || c == clRed);
    };
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const auto [a, b] = edgeOf(i);
        const bool xMajor = std::fabs(b.x() - a.x()) >= std::fabs(b.y() - a.y());
        const long double a1 = xMajor ? a.x() : a.y(), a2 = xMajor ? b.x() : b.y();
        const long double b1 = xMajor ? a.y() : a.x(), b2 = xMajor ? b.y() : b.x();
        const long double from = std::max(std::ceil(std::min(a1, a2)), 0.0L);
        const long double to = std::min(std::floor(std::max(a1, a2)), kAreaPixels - 1.0L);
        for (long double major = from; major <= to; ++major) {
            const long double minor = a1 == a2 ? b1 : b1 + (major - a1) * (b2 - b1) / (a2 - a1);
            if (minor < -tolerance || minor > kAreaPixels - 1 + tolerance)
                continue;
            bool found = false;
            for (long double m = std::ceil(minor - tolerance); m <= minor + tolerance; ++m) {
                const int px = static_cast<int>(xMajor ? major : m);
                const int py = static_cast<int>(xMajor ? m : major);
                found = found || drawn(px, py);
            }
            if (!found)
                faults << QStringLiteral("edge %1 missing at %2").arg(i).arg(double(major));
        }
    }
    for (const QPointF &corner : corners) {
        const int x = static_cast<int>(corner.x());
        const int y = static_cast<int>(corner.y());
        if (x >= 0 && y >= 0 && x < kAreaPixels && y < kAreaPixels && !drawn(x, y))
            faults << QStringLiteral("corner (%1, %2) not drawn").arg(x).arg(y);
    }
    if (faults.size() > 8)
        faults = faults.mid(0, 8) << QStringLiteral("... %1 faults").arg(faults.size());
    return faults.join("; ");
}

inline bool allWhite()
{
    return pixelsOf(area(), clWhite).size() == std::size_t{kAreaPixels} * kAreaPixels;
}

// The captions of every label, by name.
inline QMap<QString, QString> captions()
{
    QMap<QString, QString> all;
    for (const auto &component : Form1->Components())
        if (auto *label = dynamic_cast<TLabel *>(component.get()))
            all[QString::fromStdString(component->Name)] = QString::fromStdString(label->Caption());
    return all;
}

// The axis frame on the main window's canvas (window coordinates, y up): empty when both axis
// lines are there in black, end pixels included, and the pixels just beyond their ends are not.
inline QString axisFrameDifferences()
{
    const QImage &overlay = Form1->Canvas().Image();
    auto isBlack = [&](int x, int y) {
        const QRgb p = overlay.pixel(x, overlay.height() - 1 - y);
        return qAlpha(p) == 255 && (p & 0xFFFFFFu) == 0;
    };
    QStringList faults;
    for (int x = 280; x <= 695; ++x)
        if (!isBlack(x, 75))
            faults << QStringLiteral("y axis missing at %1").arg(x);
    for (int y = 65; y <= 485; ++y)
        if (!isBlack(288, y))
            faults << QStringLiteral("z axis missing at %1").arg(y);
    if (isBlack(279, 75) || isBlack(696, 75) || isBlack(288, 64) || isBlack(288, 486) ||
        isBlack(289, 76) || isBlack(287, 74))
        faults << QStringLiteral("black beyond the axes");
    if (faults.size() > 8)
        faults = faults.mid(0, 8) << QStringLiteral("... %1 faults").arg(faults.size());
    return faults.join("; ");
}

// Wipes the axis frame off the main window's canvas, so that a test sees whether a refresh
// draws it anew.
inline void wipeAxisFrame()
{
    Form1->Canvas().Image().fill(Qt::transparent);
}

} // namespace running
