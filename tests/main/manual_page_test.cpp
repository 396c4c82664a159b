// SPDX-License-Identifier: GPL-3.0-or-later

// The manual page n-eck(1) as `man n-eck` shows it names every menu of the running window
// under its own heading, in the menu bar's order, and under it every command of that menu, as
// the menu shows it, with the keys that the command answers to. A command added to the menu
// bar, renamed or given another key fails here until the page says so.

#include "support/framed_window.h"

#include "window/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

namespace
{

// A menu's or a command's text as a reader finds it on the page: without the mnemonic's "&",
// and "..." where the menu shows an ellipsis (the page is also read on terminals without one).
QString readable(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.replace(QStringLiteral("…"), QStringLiteral("..."));
}

// A key as the page names it: Qt's portable text, with the name printed on the key for the
// two that Qt abbreviates.
QString keyName(const QKeySequence &key)
{
    QString text = key.toString(QKeySequence::PortableText);
    text.replace(QRegularExpression(QStringLiteral("\\bIns$")), QStringLiteral("Insert"));
    text.replace(QRegularExpression(QStringLiteral("\\bDel$")), QStringLiteral("Delete"));
    return text;
}

bool namedIn(const QString &body, const QString &name)
{
    const QRegularExpression word(QStringLiteral("(?<![\\w+])") + QRegularExpression::escape(name) +
                                  QStringLiteral("(?![\\w+])"));
    return word.match(body).hasMatch();
}

// The page rendered for a terminal, without hyphenation and without bold or underlining.
QString renderedPage(QString *errors)
{
    QProcess groff;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    groff.setProcessEnvironment(environment);
    groff.start(QStringLiteral(NECK_GROFF),
                {"-man", "-Tutf8", "-P-cbou", "-rHY=0", "-ww", QStringLiteral(NECK_MANUAL_PAGE)});
    if (!groff.waitForFinished(30000)) {
        groff.kill();
        groff.waitForFinished();
    }
    *errors = QString::fromUtf8(groff.readAllStandardError());
    if (groff.exitStatus() != QProcess::NormalExit || groff.exitCode() != 0)
        *errors += QStringLiteral("groff failed");
    return QString::fromUtf8(groff.readAllStandardOutput());
}

struct Subsection {
    QString heading;
    QString body; // its lines joined by single blanks
};

// The subsections of the section `name`: a section heading starts at the left margin, a
// subsection heading three columns in, the text further in.
QList<Subsection> subsectionsOf(const QString &page, const QString &name)
{
    QList<Subsection> found;
    bool inside = false;
    for (const QString &line : page.split('\n')) {
        if (!line.isEmpty() && !line.front().isSpace()) {
            inside = line == name;
            continue;
        }
        if (!inside)
            continue;
        static const QRegularExpression heading(QStringLiteral("^   (\\S.*)$"));
        if (const auto match = heading.match(line); match.hasMatch())
            found.append({match.captured(1).trimmed(), {}});
        else if (!found.isEmpty() && !line.trimmed().isEmpty())
            found.back().body += QLatin1Char(' ') + line.simplified();
    }
    return found;
}

} // namespace

class ManualPageTest : public QObject
{
    Q_OBJECT

private slots:
    void namesEveryMenuCommand();
};

void ManualPageTest::namesEveryMenuCommand()
{
    QString errors;
    const QString page = renderedPage(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QList<Subsection> described = subsectionsOf(page, QStringLiteral("MENU"));

    FramedWindow window;
    QVERIFY(window.shown);
    const QList<QAction *> menus = window.frame->Menus()->actions();
    QVERIFY(!menus.isEmpty());
    QStringList headings;
    for (const Subsection &subsection : described)
        headings << subsection.heading;
    QStringList titles;
    for (QAction *menu : menus)
        titles << readable(menu->text());
    QCOMPARE(headings, titles);

    for (qsizetype m = 0; m < menus.size(); ++m) {
        const QString &body = described[m].body;
        for (QAction *command : menus[m]->menu()->actions()) {
            if (command->isSeparator())
                continue;
            const QString text = readable(command->text());
            QVERIFY2(namedIn(body, text),
                     qPrintable(QStringLiteral("%1 → %2 is not named under %1 in: %3")
                                    .arg(titles[m], text, body)));
            for (const QKeySequence &key : command->shortcuts())
                QVERIFY2(namedIn(body, keyName(key)),
                         qPrintable(QStringLiteral("%1 → %2: its key %3 is not named under %1")
                                        .arg(titles[m], text, keyName(key))));
        }
    }
}

QTEST_MAIN(ManualPageTest)
#include "manual_page_test.moc"
