// SPDX-License-Identifier: GPL-3.0-or-later

// Short strings: at most 255 characters, counted as characters of the UTF-8 text; what goes
// beyond is dropped without an error and never half a character.

#include "window/short_string.h"

#include <QTest>

#include <string>

// Checks the cap of ShortString and the function CharacterCount. One test appends a single piece
// to a start text, another joins several pieces under one cap, and CharacterCount has its own
// table because the appending test relies on it to judge the length. The declared metatype lets
// std::string be a table column.
Q_DECLARE_METATYPE(std::string)

namespace
{

// Takes a string and not a char, since "ä" is two bytes in UTF-8; a count of 0 or less gives an
// empty text.
std::string repeat(const std::string &character, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += character;
    return text;
}

} // namespace

class ShortStringTest : public QObject
{
    Q_OBJECT

private slots:
    void appending_data();
    void appending();
    void concatenationIsCappedAsAWhole();
    void characterCount_data();
    void characterCount();
};

void ShortStringTest::appending_data()
{
    QTest::addColumn<std::string>("start");
    QTest::addColumn<std::string>("appended");
    QTest::addColumn<std::string>("expected");

    const std::string a254(254, 'a');
    const std::string a255(255, 'a');
    QTest::newRow("short") << std::string("A=") << std::string("11250") << std::string("A=11250");
    QTest::newRow("up to the bound") << a254 << std::string("b") << a254 + "b";
    // 254 + 1 = 255, so "b" still fits and "cd" is dropped.
    QTest::newRow("beyond the bound") << a254 << std::string("bcd") << a254 + "b";
    QTest::newRow("onto a full string") << a255 << std::string("x") << a255;
    QTest::newRow("empty onto a full string") << a255 << std::string() << a255;
    // 255 characters that are 510 bytes: a byte count would have cut at half of them.
    QTest::newRow("umlauts count once") << std::string() << repeat("ä", 255) << repeat("ä", 255);
    QTest::newRow("the 256th character is dropped whole")
        << repeat("ü", 254) << std::string("ßx") << repeat("ü", 254) + "ß";
    // The α fills place 255 and keeps both its bytes, which makes 256 bytes in all; the β is
    // dropped.
    QTest::newRow("no half character at the cut") << a254 << std::string("αβ") << a254 + "α";
    QTest::newRow("three-byte characters") << a254 << std::string("€€") << a254 + "€";
}

void ShortStringTest::appending()
{
    QFETCH(std::string, start);
    QFETCH(std::string, appended);
    QFETCH(std::string, expected);
    ShortString text(start);
    text += appended;
    QCOMPARE(text.str(), expected);
    QCOMPARE(text.length(), CharacterCount(expected));
    QVERIFY(text.length() <= ShortString::MaxLength);
}

void ShortStringTest::concatenationIsCappedAsAWhole()
{
    const std::string part(100, 'x');
    const ShortString joined = Concat({part, "ä", part, "ö", part});
    QCOMPARE(joined.length(), ShortString::MaxLength);
    // The first four parts take 100 + 1 + 100 + 1 = 202 characters, which leaves 255 - 202 = 53
    // for the last.
    QCOMPARE(joined.str(), part + "ä" + part + "ö" + std::string(53, 'x'));
}

void ShortStringTest::characterCount_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << std::string() << 0;
    QTest::newRow("ascii") << std::string("Iyz= 6") << 6;
    QTest::newRow("two-byte") << std::string("v0.1ß 12/98") << 11;
    QTest::newRow("greek") << std::string("α=") << 2;
    // Four bytes in UTF-8 and two units in a QString, yet one character.
    QTest::newRow("four-byte") << std::string("\U0001D6FC") << 1;
    QTest::newRow("line break") << std::string("\r\n") << 2;
}

void ShortStringTest::characterCount()
{
    QFETCH(std::string, text);
    QFETCH(int, count);
    // QCOMPARE wants the same type on both sides, hence the cast of the int column.
    QCOMPARE(CharacterCount(text), static_cast<std::size_t>(count));
}

QTEST_MAIN(ShortStringTest)
#include "short_string_test.moc"
