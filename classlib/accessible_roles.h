// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The roles that assistive technology reads for the class library's own widgets, where Qt's
// default for a plain QWidget (a client area, AT-SPI's "filler") says too little: a form is a
// frame window, as a QMainWindow is, and a paint box is a picture. Names and descriptions stay
// the widgets' own. Installed once; every form and paint box asks for it when it is made.
void InstallAccessibleRoles();
