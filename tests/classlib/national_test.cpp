// SPDX-License-Identifier: GPL-3.0-or-later

// The national decimal separator as the user's locale gives it. The test runner compiles the
// locales into the build tree and passes them through LOCPATH; a missing locale fails the test.

#include "classlib/national.h"

#include <QTest>

#include <clocale>
#include <string>

namespace
{

// Points the process at `locale` the way a user's environment would.
void useLocale(const char *locale)
{
    // Changes only the environment. The C library's current locale stays as it is until setlocale
    // is called with an empty name, which reads LC_ALL ahead of the other locale variables.
    qputenv("LC_ALL", locale);
}

std::string processLocale()
{
    // A null name only queries the locale. The result is copied because a later setlocale call may
    // overwrite the returned buffer.
    return std::setlocale(LC_ALL, nullptr);
}

} // namespace

class NationalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        savedLcAll_ = qgetenv("LC_ALL");
        // setlocale returns null for a locale it cannot load. A failure here makes QtTest skip the
        // test functions.
        for (const char *locale : {"de_DE.UTF-8", "ps_AF.UTF-8"}) {
            QVERIFY2(std::setlocale(LC_ALL, locale),
                     qPrintable(QStringLiteral("%1 missing (LOCPATH=%2)")
                                    .arg(locale, qEnvironmentVariable("LOCPATH"))));
        }
        // The loop leaves the last locale it probed active, so the process is put back to "C"
        // before the tests start.
        std::setlocale(LC_ALL, "C");
    }
    void cleanupTestCase()
    {
        // The variable is restored first because the setlocale call after it reads the
        // environment.
        qputenv("LC_ALL", savedLcAll_);
        std::setlocale(LC_ALL, "");
    }

    // Must stay the first test: QtTest runs the slots in the order of declaration, and an earlier
    // DecimalSeparator call would already have fixed the value.
    void isReadOnceFromTheLocaleAtFirstUse()
    {
        useLocale("de_DE.UTF-8");
        QCOMPARE(DecimalSeparator(), ',');
        useLocale("C");
        // The fresh reading follows the environment to the point, while the value kept since the
        // first use stays a comma.
        QCOMPARE(LocaleDecimalSeparator(), '.');
        QCOMPARE(DecimalSeparator(), ',');
    }

    void localeGivesTheSeparator_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("German: comma") << QByteArray("de_DE.UTF-8") << ',';
        QTest::newRow("C: point") << QByteArray("C") << '.';
        QTest::newRow("Pashto: a two-byte separator, so a point")
            << QByteArray("ps_AF.UTF-8") << '.';
    }
    void localeGivesTheSeparator()
    {
        QFETCH(QByteArray, locale);
        QFETCH(char, separator);
        useLocale(locale.constData());
        QCOMPARE(LocaleDecimalSeparator(), separator);
    }

    void setterLeavesTheProcessLocaleAlone()
    {
        useLocale("de_DE.UTF-8");
        // useLocale alone does not switch the process, so this call comes before the locale is
        // recorded; the comma expected from localeconv below depends on it.
        QCOMPARE(LocaleDecimalSeparator(), ',');
        const std::string before = processLocale();

        SetDecimalSeparator('.');
        QCOMPARE(DecimalSeparator(), '.');
        SetDecimalSeparator(',');
        QCOMPARE(DecimalSeparator(), ',');

        QCOMPARE(processLocale(), before);
        QCOMPARE(std::string(std::localeconv()->decimal_point), std::string(","));
    }

private:
    QByteArray savedLcAll_;
};

QTEST_MAIN(NationalTest)
#include "national_test.moc"
