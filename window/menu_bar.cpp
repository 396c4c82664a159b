// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/menu_bar.h"

#include "classlib/handler_boundary.h"

#include <QAction>
#include <QMenu>

#include <utility>

// Finds or creates menus by their exact title, mnemonic mark included, and attaches commands that
// run through CallHandler(). Menu() and InsertMenu() both ask FindMenu() first, so repeating a
// title returns the existing menu instead of adding a second one.
MenuBar::MenuBar(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("menuBar"));
}

QMenu *MenuBar::FindMenu(const QString &title) const
{
    for (QAction *action : actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

QMenu *MenuBar::Menu(const QString &title)
{
    if (QMenu *found = FindMenu(title))
        return found;
    return addMenu(title);
}

QMenu *MenuBar::InsertMenu(const QString &title, const QString &before)
{
    // A menu that already exists stays where it is; `before` matters only for a new one.
    if (QMenu *found = FindMenu(title))
        return found;
    QMenu *next = FindMenu(before);
    if (!next)
        return addMenu(title);
    auto *menu = new QMenu(title, this);
    // insertMenu() takes no ownership, so the menu was given this bar as its parent.
    insertMenu(next->menuAction(), menu);
    return menu;
}

QAction *MenuBar::AddCommand(QMenu *menu, const QString &text, const QKeySequence &shortcut,
                             std::string location, std::function<void()> command)
{
    QAction *action = menu->addAction(text);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this,
            [location = std::move(location), command = std::move(command)] {
                CallHandler(location, command);
            });
    return action;
}

QAction *MenuBar::FindCommand(const QString &text) const
{
    for (QAction *top : actions()) {
        if (!top->menu())
            continue;
        // Only the top level of each menu is searched; the first match in bar order wins.
        for (QAction *action : top->menu()->actions())
            if (action->text() == text)
                return action;
    }
    return nullptr;
}
