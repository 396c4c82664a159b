// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QWidget;

// The roles that assistive technology reads for widgets where Qt's default for a plain QWidget
// (a client area, AT-SPI's "filler") says too little: a form is a frame window, as a QMainWindow
// is, and a paint box is a picture; so is any plain widget that is a window of its own
// (Qt::Window). Names and descriptions stay the widgets' own. Installed once; every form and
// paint box asks for it when it is made.
void InstallAccessibleRoles();

// The role of a widget of our own that Qt takes for a plain QWidget, such as a picture it draws
// itself (QAccessible::Graphic); installs the roles. Set before the widget is first read.
void SetAccessibleRole(QWidget &widget, QAccessible::Role role);
