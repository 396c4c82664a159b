// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/window_placement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{

enum class Side { Right, Below, Left, Above };

// Within [low, high - length], as near `wanted` as that allows; `low` when it does not fit.
int clamped(int wanted, int low, int high, int length)
{
    return std::max(low, std::min(wanted, high - length));
}

// The part of `available` on `side` of `avoid`, `gap` away from it.
QRect roomOn(Side side, const QRect &available, const QRect &avoid, int gap)
{
    QRect room = available;
    switch (side) {
    case Side::Right:
        room.setLeft(avoid.right() + 1 + gap);
        break;
    case Side::Below:
        room.setTop(avoid.bottom() + 1 + gap);
        break;
    case Side::Left:
        room.setRight(avoid.left() - 1 - gap);
        break;
    case Side::Above:
        room.setBottom(avoid.top() - 1 - gap);
        break;
    }
    return room;
}

// The window in `room`, against the main window's edge on `side` and level with its top or
// left edge as far as the room allows; none when the room is smaller than `minimum`.
std::optional<QRect> placedIn(Side side, const QRect &room, const QRect &avoid, QSize wanted,
                              QSize minimum)
{
    if (!room.isValid())
        return std::nullopt;
    const QSize size = wanted.boundedTo(room.size());
    if (size.width() < minimum.width() || size.height() < minimum.height())
        return std::nullopt;
    const int x = clamped(avoid.left(), room.left(), room.right() + 1, size.width());
    const int y = clamped(avoid.top(), room.top(), room.bottom() + 1, size.height());
    switch (side) {
    case Side::Right:
        return QRect(QPoint(room.left(), y), size);
    case Side::Below:
        return QRect(QPoint(x, room.top()), size);
    case Side::Left:
        return QRect(QPoint(room.right() + 1 - size.width(), y), size);
    case Side::Above:
        return QRect(QPoint(x, room.bottom() + 1 - size.height()), size);
    }
    return std::nullopt;
}

std::optional<QRect> besideOf(const QRect &avoid, const QRect &available, QSize wanted,
                              QSize minimum, int gap)
{
    constexpr std::array sides{Side::Right, Side::Below, Side::Left, Side::Above};
    std::optional<QRect> best;
    qint64 bestArea = 0;
    for (const Side side : sides) {
        const std::optional<QRect> place =
            placedIn(side, roomOn(side, available, avoid, gap), avoid, wanted, minimum);
        if (!place)
            continue;
        // Sides earlier in the order win a tie, so a window that fits whole goes right.
        const qint64 area = qint64(place->width()) * place->height();
        if (area > bestArea) {
            best = place;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

QRect PlaceBeside(const QRect &available, const QRect &mainFrame, const QRect &mainClient,
                  QSize wanted, QSize minimum, int gap)
{
    if (const std::optional<QRect> place = besideOf(mainFrame, available, wanted, minimum, gap))
        return *place;
    if (const std::optional<QRect> place = besideOf(mainClient, available, wanted, minimum, gap))
        return *place;
    return FitOnScreen(QRect(QPoint(mainFrame.right() + 1 + gap, mainFrame.top()), wanted),
                       available, minimum);
}

QRect FitOnScreen(const QRect &frame, const QRect &available, QSize minimum)
{
    const QSize size =
        frame.size().boundedTo(available.size()).expandedTo(minimum.boundedTo(available.size()));
    const int x = clamped(frame.left(), available.left(), available.right() + 1, size.width());
    const int y = clamped(frame.top(), available.top(), available.bottom() + 1, size.height());
    return QRect(QPoint(x, y), size);
}
