// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/mnemonic.h"

// Turns "~" captions into Qt's form or strips the mark; "&" is doubled first, or the new mnemonic
// marks would be doubled too.
QString MnemonicText(const std::string &caption)
{
    QString text = QString::fromStdString(caption);
    text.replace(u'&', QStringLiteral("&&"));
    text.replace(u'~', u'&');
    return text;
}

QString PlainCaption(const std::string &caption)
{
    return QString::fromStdString(caption).remove(u'~');
}
