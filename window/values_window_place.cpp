// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_window_place.h"

#include "window/unit1.h"
#include "window/window_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace
{

const QString kKey = QStringLiteral("querschnittswerte/geometrie");
constexpr int kGap = 8;

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("n-eck"),
                     QStringLiteral("n-eck"));
}

// The decorations around a top-level window's client area. A window not yet shown has none
// known; the main window's are what the desktop will give the values window as well.
QMargins decorationsOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

} // namespace

void PlaceValuesWindow(QWidget &window, const TForm1 &form)
{
    const QWidget &main = *form.window();
    const QMargins decorations = decorationsOf(main);
    const QSize minimum = window.minimumSizeHint().grownBy(decorations);
    const QScreen *mainScreen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    if (!mainScreen)
        return;

    QRect frame;
    if (const std::optional<QRect> remembered = RememberedValuesPlace()) {
        const QRect wanted = remembered->marginsAdded(decorations);
        const QScreen *screen = QGuiApplication::screenAt(wanted.center());
        frame = FitOnScreen(wanted, (screen ? screen : mainScreen)->availableGeometry(), minimum);
    } else {
        const QRect client(form.mapToGlobal(QPoint(0, 0)), form.size());
        frame = PlaceBeside(mainScreen->availableGeometry(), main.frameGeometry(), client,
                            window.size().grownBy(decorations), minimum, kGap);
    }
    window.setGeometry(frame.marginsRemoved(decorations));
}

void RememberValuesPlace(const QWidget *window)
{
    if (window)
        settings().setValue(kKey, window->normalGeometry());
}

std::optional<QRect> RememberedValuesPlace()
{
    const QRect place = settings().value(kKey).toRect();
    // A value written by hand may be anything; an empty one is none.
    if (!place.isValid() || place.isEmpty())
        return std::nullopt;
    return place;
}
