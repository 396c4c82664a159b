// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Qt's own texts in `language` ("de"), whatever the user's locale: the file, print and colour
// dialogs, the standard buttons of message boxes and button boxes, the context menus of edit
// lines and the names of keys in shortcuts ("Strg+S", "Entf"). They come from the
// qtbase_<language>.qm that the Qt installation carries (Debian: qt6-translations-l10n).
//
// Needs the Qt application; installed once for it, later calls only say whether it is in
// place. False when the translation is not installed: Qt then keeps its English texts.
bool InstallQtTranslation(const QString &language);
