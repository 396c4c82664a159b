// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/form_design.h"

// The stored design of the main window Form1: the window's own properties, its 23 components in
// design order (which is also the order of TForm1's fields) and the two example lists. The
// start-up hands it to the application's design store before Form1 is created.
TFormDesign Form1Design();
