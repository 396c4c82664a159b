// SPDX-License-Identifier: GPL-3.0-or-later

// The information message: its five lines, the structure it is composed from, and the dialog
// that "Info" and the start-up show it in.

#include "support/started_form1.h"

#include "window/info_message.h"
#include "window/short_string.h"

#include "classlib/button.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using InfoMessage::Piece;

// Cuts at CR LF only, so a lone '\n' or '\r' stays inside its line. What follows the last break is
// also stored: n breaks give n + 1 lines, a text ending in CR LF gives an empty last line, and an
// empty text gives one empty line.
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    for (;;) {
        const auto end = text.find("\r\n");
        // With no break left, `end` is npos and substr takes the whole rest, so the last line is
        // stored before the return.
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 2);
    }
}

// The separators are views, not copies: the characters behind the pieces must outlive the counts.
struct PieceCounts {
    int entries = 0;
    // Stays 0 both when there are no entries and when entry 0 is the only one used; `entries`
    // tells the two apart.
    std::size_t highestEntry = 0;
    int firstLetters = 0;
    int secondLetters = 0;
    std::vector<std::string_view> separators;
};

// Sorts the pieces by kind in one pass. Separators keep their text and order, since the tests look
// at their content; of the other kinds only the numbers, and the highest entry, are kept.
PieceCounts countPieces(std::span<const Piece> pieces)
{
    PieceCounts counts;
    for (const Piece &piece : pieces) {
        switch (piece.kind) {
        case Piece::Kind::Entry:
            ++counts.entries;
            counts.highestEntry = std::max(counts.highestEntry, piece.entry);
            break;
        case Piece::Kind::FirstLetter:
            ++counts.firstLetters;
            break;
        case Piece::Kind::SecondLetter:
            ++counts.secondLetters;
            break;
        case Piece::Kind::Separator:
            counts.separators.push_back(piece.separator);
            break;
        }
    }
    return counts;
}

// True for one or more ASCII characters with no letter, digit or line break among them. Blanks
// pass, so ", " is punctuation, while "\r\n", "n-" and "ß" are not. As every accepted byte is
// ASCII, size() of an accepted separator is also its number of characters.
bool isPunctuation(std::string_view separator)
{
    for (char c : separator) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative: it would slip under the
        // 0x80 test and be an invalid argument to std::isalnum.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) || c == '\r' || c == '\n')
            return false;
    }
    return !separator.empty();
}

} // namespace

// Apart from the last test, which starts the program's window and presses its button, the tests
// call the message functions directly.
class InfoMessageTest : public QObject
{
    Q_OBJECT

private slots:
    void fiveLines();
    void withinTheShortStringBound();
    void tableHoldsOneCharacterPerEntry();
    void linesThreeAndFourFromTheFirstFilling();
    void lineFiveFromTheSecondFilling();
    void everyCallGivesTheSameText();
    void infoShowsTheSameMessageEveryTime();
};

void InfoMessageTest::fiveLines()
{
    const std::string text = InfoMessageText();
    const std::vector<std::string> lines = linesOf(text);
    const std::vector<std::string> expected = {
        "Velmaro n-Eck",
        "v0.1ß 12/98",
        "Fläche, Schwerpunkt des n-Ecks",
        "Ecken: y, z links einfügen",
        "Werte: unten; Schnitt: rechts (neu).",
    };
    QCOMPARE(lines, expected);
    // No stray line breaks inside a line, and none at the end.
    QVERIFY(text.find('\n') == text.find("\r\n") + 1);
    // Five lines need four breaks. With four of each character, and none inside the lines compared
    // above, every '\r' and '\n' belongs to a pair.
    QCOMPARE(std::count(text.begin(), text.end(), '\r'), 4);
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 4);
    QVERIFY(!text.ends_with("\r\n"));
}

void InfoMessageTest::withinTheShortStringBound()
{
    const std::string text = InfoMessageText();
    // The bound is checked in characters, not in bytes; the next check shows that the two differ
    // by 3 here.
    QVERIFY(CharacterCount(text) <= ShortString::MaxLength);
    // The umlauts and the sharp s are one character each, two bytes each in UTF-8.
    QCOMPARE(CharacterCount(text), text.size() - 3);
}

void InfoMessageTest::tableHoldsOneCharacterPerEntry()
{
    for (std::string_view entry : InfoMessage::FirstFilling())
        QCOMPARE(CharacterCount(entry), std::size_t{1});
    for (std::string_view entry : InfoMessage::SecondFilling())
        QCOMPARE(CharacterCount(entry), std::size_t{1});
    QCOMPARE(CharacterCount(InfoMessage::FirstLetter()), std::size_t{1});
    QCOMPARE(CharacterCount(InfoMessage::SecondLetter()), std::size_t{1});
}

void InfoMessageTest::linesThreeAndFourFromTheFirstFilling()
{
    const PieceCounts part = countPieces(InfoMessage::ComposedPart1());
    QVERIFY(part.highestEntry < InfoMessage::TableSize);
    QCOMPARE(part.firstLetters, 1);
    QCOMPARE(part.secondLetters, 1);
    QCOMPARE(part.separators.size(), std::size_t{4});
    int lineBreaks = 0;
    for (std::string_view separator : part.separators) {
        QVERIFY(separator.size() <= 3);
        if (separator == "\r\n")
            ++lineBreaks;
        else
            QVERIFY2(isPunctuation(separator), std::string(separator).c_str());
    }
    QCOMPARE(lineBreaks, 1);

    // Lines 3 and 4 hold exactly those pieces: a character per entry and letter, and the
    // separators.
    const std::vector<std::string> lines = linesOf(InfoMessageText());
    std::size_t separatorCharacters = 0;
    for (std::string_view separator : part.separators)
        separatorCharacters += separator == "\r\n" ? 0 : separator.size();
    QCOMPARE(CharacterCount(lines[2]) + CharacterCount(lines[3]),
             static_cast<std::size_t>(part.entries + part.firstLetters + part.secondLetters) +
                 separatorCharacters);
}

void InfoMessageTest::lineFiveFromTheSecondFilling()
{
    const PieceCounts part = countPieces(InfoMessage::ComposedPart2());
    // The last two entries keep their first characters and are not used here.
    QVERIFY(part.highestEntry < InfoMessage::RefilledEntries);
    // With no letters in this part, the sum at the end needs only entries and separators.
    QCOMPARE(part.firstLetters, 0);
    QCOMPARE(part.secondLetters, 0);
    QCOMPARE(part.separators.size(), std::size_t{6});
    std::size_t separatorCharacters = 0;
    for (std::string_view separator : part.separators) {
        QVERIFY(separator.size() <= 3);
        QVERIFY2(isPunctuation(separator), std::string(separator).c_str());
        separatorCharacters += separator.size();
    }
    const std::vector<std::string> lines = linesOf(InfoMessageText());
    // "Werte: unten; Schnitt: rechts (neu)." has 36 characters, which the entries and the six
    // separators must make up together.
    QCOMPARE(CharacterCount(lines[4]),
             static_cast<std::size_t>(part.entries) + separatorCharacters);
}

// Three calls in a row: a text that depended on something an earlier call left behind would differ
// at the second or third.
void InfoMessageTest::everyCallGivesTheSameText()
{
    const std::string first = InfoMessageText();
    QCOMPARE(InfoMessageText(), first);
    QCOMPARE(InfoMessageText(), first);
}

// The start-up's message and two presses of "Info" show the same box: the program's path as
// its title, the information icon, the five lines and one "Ok".
void InfoMessageTest::infoShowsTheSameMessageEveryTime()
{
    StartedForm1 started;
    QVERIFY(started.show());
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    // The start-up's box is the first one recorded, so the first press makes it two. Waiting for
    // the count also keeps the second press from coming before the first box has been recorded.
    QTRY_COMPARE(started.answerer.shown.size(), 2);
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QTRY_COMPARE(started.answerer.shown.size(), 3);

    const std::string expected = InfoMessageText();
    for (const ShownBox &seen : started.answerer.shown) {
        QCOMPARE(seen.message, expected);
        QCOMPARE(seen.title, QCoreApplication::applicationFilePath());
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QStringList{"&Ok"});
        // Five parts, none of them empty: the box has neither a blank line nor a break at its end.
        QCOMPARE(seen.text.split('\n').size(), 5);
        QVERIFY(!seen.text.split('\n').contains(QString()));
    }
}

QTEST_MAIN(InfoMessageTest)
#include "info_message_test.moc"
