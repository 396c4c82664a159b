// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QMenuBar>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QMenu;

// The main window's menu bar. Menus are found by their title as written ("&Datei") and made
// on first use, in the order they are asked for; InsertMenu puts one before another, so that
// a later menu such as "&Bearbeiten" can go between "&Datei" and "Be&rechnen".
//
// Every command runs through the handler boundary under `location`, so that an error in it
// is shown by the exception display like an error in any other handler.
class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar(QWidget *parent = nullptr);

    QMenu *Menu(const QString &title);
    QMenu *InsertMenu(const QString &title, const QString &before);
    // The menu of this title, or nullptr.
    QMenu *FindMenu(const QString &title) const;

    QAction *AddCommand(QMenu *menu, const QString &text, const QKeySequence &shortcut,
                        std::string location, std::function<void()> command);
    // The command of this text ("&Speichern") in any menu, or nullptr.
    QAction *FindCommand(const QString &text) const;
};
