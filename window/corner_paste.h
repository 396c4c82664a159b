// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TEditListBox;

// A paste into either coordinate list as the window takes it (see pasted_columns.h): a text of
// two columns fills both lists at once, y and z of one corner a line, as one step "Einfügen
// von N Ecken"; a text that is neither one nor two columns is refused with its reason; one
// column is the list's own paste. The window's decimal separator at the time of the paste
// decides how a decimal comma is read.
void TakeCornerPastes(TEditListBox &y, TEditListBox &z);
