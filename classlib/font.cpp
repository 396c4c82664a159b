// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/font.h"

#include "classlib/name_match.h"

#include <QApplication>
#include <QFontDatabase>

namespace
{

// "System VIO" is a character-cell font; two pixels per point keep 4 points legible in the
// 8 to 12 unit high labels that use it.
constexpr int vioPixelsPerPoint = 2;

// Greek letters in the order of the Latin letters that stand for them in the Symbol encoding.
constexpr char16_t symbolSmall[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
constexpr char16_t symbolCapital[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";

} // namespace

bool IsSymbolFace(const std::string &face)
{
    return SameName(face, "Symbol");
}

QFont ToQFont(const TFontDesign &font)
{
    QFont result = QApplication::font();
    if (SameName(font.Name, "System VIO")) {
        result = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        result.setStyleHint(QFont::Monospace);
        if (font.Size > 0)
            result.setPixelSize(font.Size * vioPixelsPerPoint);
        result.setHintingPreference(QFont::PreferFullHinting);
        return result;
    }
    if (!font.Name.empty() && !SameName(font.Name, "System Proportional") &&
        !IsSymbolFace(font.Name))
        result.setFamilies({QString::fromStdString(font.Name)});
    if (font.Size > 0)
        result.setPointSize(font.Size);
    return result;
}

QString SymbolToUnicode(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(symbolSmall[u - u'a']);
        else if (u >= u'A' && u <= u'Z')
            c = QChar(symbolCapital[u - u'A']);
    }
    return shown;
}
