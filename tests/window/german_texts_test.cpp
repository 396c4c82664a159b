// SPDX-License-Identifier: GPL-3.0-or-later

// Every text that the window adds is German: the menus with the names of their keys, the values
// window (labels, buttons, table cells, tooltips, its title) in each of its states, and the
// dialogs the menus open (the shape dialog for every kind, the guide's frame, the file dialogs
// of Öffnen and Exportieren, the print dialog and the print preview). A text fails when it
// holds an English word that is not German too. n-eck-werte's symbols ("Wy,top", "elements")
// and its command lines ("n-eck-werte --mesh GRÖSSE") are names, not words, and stay as
// n-eck-werte writes them.

#include "support/dialog_answers.h"
#include "support/running_window.h"
#include "support/shape_dialog_answers.h"

#include "window/form1_frame.h"
#include "window/menu_bar.h"
#include "window/recent_files.h"
#include "window/values_window.h"

#include "section/report/report.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

using namespace running;

namespace
{

constexpr int kWaitMilliseconds = 60'000;

// English words that German does not share (so not "Name", "Moment", "Symbol", "Torsion",
// "Export", "in", "die"), among them every word n-eck-werte's reports use and Qt's English
// names of keys and of its dialogs' parts.
const QSet<QString> kEnglish = {
    "about",     "across",   "all",       "and",      "apply",     "are",       "area",
    "as",        "at",       "axis",      "back",     "be",        "beyond",    "bottom",
    "by",        "cancel",   "cannot",    "centroid", "choose",    "clockwise", "close",
    "coarser",   "coincide", "color",     "colour",   "computes",  "constant",  "copy",
    "corner",    "corners",  "counter",   "cover",    "create",    "cross",     "crosses",
    "ctrl",      "custom",   "cut",       "definite", "degrees",   "del",       "delete",
    "directory", "discard",  "edge",      "edges",    "elements",  "error",     "estimated",
    "exit",      "factor",   "file",      "files",    "folder",    "for",       "forward",
    "from",      "gyration", "has",       "height",   "help",      "insert",    "instead",
    "is",        "it",       "its",       "itself",   "joined",    "larger",    "least",
    "left",      "line",     "lines",     "look",     "meet",      "mesh",      "meshed",
    "modulus",   "moments",  "needs",     "new",      "no",        "not",       "note",
    "number",    "of",       "on",        "only",     "open",      "or",        "outside",
    "page",      "pages",    "parent",    "parts",    "paste",     "perimeter", "plastic",
    "point",     "preview",  "principal", "print",    "printer",   "quit",      "range",
    "recent",    "redo",     "reset",     "restore",  "right",     "ring",      "rings",
    "same",      "save",     "section",   "sections", "select",    "separate",  "shape",
    "shear",     "shift",    "size",      "smaller",  "stiffness", "that",      "the",
    "thick",     "this",     "to",        "top",      "touch",     "type",      "undo",
    "value",     "values",   "view",      "wall",     "warping",   "whatever",  "width",
    "with",      "would",    "yes",
};

// n-eck-werte's symbols, every one its reports can show.
QStringList werteSymbols()
{
    torsion::Result torsion;
    torsion.parts = 2;
    QStringList symbols;
    for (const auto &rows : {reportRows(SectionValues{}), torsionRows(torsion)})
        for (const ReportRow &row : rows)
            symbols << QString::fromUtf8(row.symbol);
    // The longer first, so that "Wpl,y" goes before "y" could be taken from it.
    std::sort(symbols.begin(), symbols.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return symbols;
}

// The symbols that are no plain word ("Wy,top", "IT", "As,y"), each where it stands alone.
QRegularExpression symbolNames()
{
    static const QRegularExpression plainWord(QStringLiteral("^[a-z]+$"));
    QStringList names;
    for (const QString &symbol : werteSymbols())
        if (!plainWord.match(symbol).hasMatch())
            names << QRegularExpression::escape(symbol);
    return QRegularExpression(
        QStringLiteral(R"((?<![\p{L}\d,])(%1)(?![\p{L}\d,]))").arg(names.join('|')));
}

// The English words of `text`, once its names are taken out: n-eck-werte's symbols that are
// no plain word, its command lines and options, file patterns and paths.
QStringList englishWordsIn(QString text)
{
    // A mnemonic's "&" stands inside a word ("Be&rechnen").
    text.remove(QLatin1Char('&'));
    static const QRegularExpression symbols = symbolNames();
    text.replace(symbols, QStringLiteral(" "));
    static const QRegularExpression names(
        QStringLiteral(R"(n-eck-werte|n-Eck|--[a-z-]+|\*\.[a-z]+|(?:/[^\s/]+)+)"));
    text.replace(names, QStringLiteral(" "));
    static const QRegularExpression word(QStringLiteral(R"(\p{L}+)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : word.globalMatch(text))
        if (kEnglish.contains(match.captured().toLower()))
            found << match.captured();
    return found;
}

// The texts a user sees or hears of a widget and of everything in it, shown or not, each with
// where it stands.
class Texts
{
public:
    void add(const QString &where, const QString &text)
    {
        if (!text.isEmpty())
            texts_ << qMakePair(where, text);
    }

    void addWidget(QWidget *root)
    {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *widget : widgets)
            addOne(widget);
    }

    void addActions(const QString &where, const QList<QAction *> &actions)
    {
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            const QString here = where + " / " + action->text();
            add(here, action->text());
            add(here + " (tooltip)", action->toolTip());
            add(here + " (key)", action->shortcut().toString(QKeySequence::NativeText));
            if (QMenu *menu = action->menu()) {
                emit menu->aboutToShow();
                addActions(here, menu->actions());
            }
        }
    }

    // "where: text (words)" for every text with English in it.
    QStringList english() const
    {
        QStringList faults;
        for (const auto &[where, text] : texts_) {
            const QStringList words = englishWordsIn(text);
            if (!words.isEmpty())
                faults << where + ": " + text + " (" + words.join(", ") + ")";
        }
        return faults;
    }

    // Whether `text` is shown, its mnemonic or not.
    bool contains(const QString &text) const
    {
        const QString plain = QString(text).remove(QLatin1Char('&'));
        for (const auto &shown : texts_)
            if (QString(shown.second).remove(QLatin1Char('&')).contains(plain))
                return true;
        if (qEnvironmentVariableIsSet("NECK_SHOW_TEXTS"))
            for (const auto &shown : texts_)
                qInfo("%s: %s", qPrintable(shown.first), qPrintable(shown.second));
        return false;
    }

private:
    void addOne(QWidget *widget)
    {
        const QString where =
            QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->objectName();
        if (widget->isWindow())
            add(where + " (title)", widget->windowTitle());
        add(where + " (tooltip)", widget->toolTip());
        add(where + " (what's this)", widget->whatsThis());
        add(where + " (status tip)", widget->statusTip());
        add(where + " (accessible name)", widget->accessibleName());
        add(where + " (accessible description)", widget->accessibleDescription());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(where, label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(where, button->text());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(where, group->title());
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            add(where + " (placeholder)", line->placeholderText());
        // The folders a file dialog offers are paths, not texts of ours.
        auto *combo = qobject_cast<QComboBox *>(widget);
        if (combo && widget->objectName() != QLatin1String("lookInCombo"))
            for (int i = 0; i < combo->count(); ++i)
                add(where + " (item)", combo->itemText(i));
        if (auto *table = qobject_cast<QTableWidget *>(widget))
            addTable(where, *table);
        addActions(where, widget->actions());
    }

    // The values window's symbol column holds n-eck-werte's symbols, which stay as they are.
    void addTable(const QString &where, const QTableWidget &table)
    {
        static const QStringList symbols = werteSymbols();
        for (int column = 0; column < table.columnCount(); ++column)
            if (const QTableWidgetItem *header = table.horizontalHeaderItem(column))
                add(where + " (header)", header->text());
        for (int row = 0; row < table.rowCount(); ++row)
            for (int column = 0; column < table.columnCount(); ++column) {
                const QTableWidgetItem *item = table.item(row, column);
                if (!item || (column == 1 && symbols.contains(item->text())))
                    continue;
                add(where + QStringLiteral(" (%1, %2)").arg(row + 1).arg(column + 1), item->text());
                add(where + " (tooltip)", item->toolTip());
            }
    }

    QList<QPair<QString, QString>> texts_;
};

// The started window in its frame, with "Zuletzt geöffnet" holding a file.
class FramedWindow
{
public:
    FramedWindow()
    {
        frame = std::make_unique<Form1Frame>(*Form1);
        {
            DialogAnswers nothingAtStart;
            frame->Start({});
        }
        frame->show();
        frame->activateWindow();
        shown =
            QTest::qWaitForWindowExposed(frame.get()) && QTest::qWaitForWindowActive(frame.get());
    }

    StartedForm1 started;
    std::unique_ptr<Form1Frame> frame;
    bool shown = false;
};

// What the dialog shows while it is up; DialogAnswers then closes it.
DialogAnswers::Step collectInto(Texts &texts)
{
    return [&texts](QDialog *dialog) { texts.addWidget(dialog); };
}

} // namespace

class GermanTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void wordListFindsEnglish_data();
    void wordListFindsEnglish();
    void menusAndTheirKeys();
    void valuesWindow_data();
    void valuesWindow();
    void shapeDialogOfEveryKind();
    void dialogsOfTheMenus_data();
    void dialogsOfTheMenus();
};

// The check itself: English is found in what n-eck-werte and Qt say untranslated, German and
// the names of n-eck-werte pass.
void GermanTextsTest::wordListFindsEnglish_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("english");

    QTest::newRow("n-eck-werte's first line")
        << "253 corners, counter-clockwise" << QStringList{"corners", "counter", "clockwise"};
    QTest::newRow("a key in Qt's English") << "Ctrl+Shift+S" << QStringList{"Ctrl", "Shift"};
    QTest::newRow("Qt's file dialog") << "Look in:" << QStringList{"Look"};
    QTest::newRow("German with a symbol") << "Formbeiwert, Wpl,y / Wy,top" << QStringList{};
    QTest::newRow("a command line")
        << "Hinweis: n-eck-werte --mesh GRÖSSE berechnet sie" << QStringList{};
    QTest::newRow("words German shares") << "Torsion, Moment, Symbol, Name" << QStringList{};
    QTest::newRow("a symbol that is a word") << "error" << QStringList{"error"};
}

void GermanTextsTest::wordListFindsEnglish()
{
    QFETCH(QString, text);
    QFETCH(QStringList, english);
    QCOMPARE(englishWordsIn(text), english);
}

// Every menu and command, "Zuletzt geöffnet" with a file in it, and the names of the keys.
void GermanTextsTest::menusAndTheirKeys()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    RecentFiles::Add(folder.filePath("profil.txt"));
    FramedWindow window;
    QVERIFY(window.shown);
    Texts texts;
    texts.addActions("menu bar", window.frame->menuBar()->actions());
    QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join('\n')));
    // Qt's names of the keys, in German.
    QVERIFY(texts.contains("Strg+Umschalt+S"));
    QVERIFY(texts.contains("Entf"));
    QVERIFY(texts.contains("Einfg"));
}

void GermanTextsTest::valuesWindow_data()
{
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");
    // A text the window must show, so that the walk is known to have reached it.
    QTest::addColumn<QString>("shown");

    QTest::newRow("values of the design polygon")
        << designY << designZ << QString::fromUtf8("Schubmittelpunkt, y");
    QTest::newRow("a last corner that repeats the first")
        << QStringList{"0", "30", "0", "0"} << QStringList{"0", "0", "40", "0"}
        << "die letzte Ecke wiederholt die erste";
    QTest::newRow("a text that is no number")
        << QStringList{"0", "1x", "0"} << QStringList{"0", "0", "1"} << "ist keine Zahl";
    QTest::newRow("a row that the z list lacks")
        << QStringList{"0", "1", "0"} << QStringList{"0", "0"} << "nur eine Zahl";
    QTest::newRow("an outline that crosses itself")
        << QStringList{"0", "100", "100", "0"} << QStringList{"0", "100", "0", "100"}
        << "schneidet sich selbst";
    QTest::newRow("a corner twice") << QStringList{"0", "100", "100", "100", "0"}
                                    << QStringList{"0", "0", "0", "100", "100"} << "derselbe Punkt";
    QTest::newRow("two corners") << QStringList{"0", "1"} << QStringList{"0", "1"} << "nur 2 Ecken";
    QTest::newRow("on one line") << QStringList{"0", "1", "2"} << QStringList{"0", "1", "2"}
                                 << "auf einer Geraden";
    QTest::newRow("beyond the range of a double")
        << QStringList{"0", "1e300", "0"} << QStringList{"0", "0", "1e300"} << "Zahlenbereichs";
}

void GermanTextsTest::valuesWindow()
{
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);
    QFETCH(QString, shown);

    StartedForm1 started;
    QVERIFY(showActive(started));
    setLists(y, z);
    ValuesWindow *values = ShowValuesWindow(*Form1);
    QSignalSpy updated(values, &ValuesWindow::Updated);
    QVERIFY(updated.wait(kWaitMilliseconds));
    Texts texts;
    texts.addWidget(values);
    QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join('\n')));
    QVERIFY2(texts.contains(shown), qPrintable(shown));
}

// Each kind shows its own dimensions; a dimension that cannot be gives its reason.
void GermanTextsTest::shapeDialogOfEveryKind()
{
    FramedWindow window;
    QVERIFY(window.shown);
    Texts texts;
    int kinds = 0;
    DialogAnswers answers({[&](QDialog *dialog) {
        ShapeDialog *shape = shape_dialog::of(dialog);
        QVERIFY(shape);
        auto *kind = shape->findChild<QComboBox *>(QStringLiteral("shapeKind"));
        QVERIFY(kind);
        for (int i = 0; i < kind->count(); ++i) {
            QVERIFY(shape_dialog::chooseKind(shape, kind->itemText(i)));
            texts.addWidget(shape);
            ++kinds;
        }
        QVERIFY(shape_dialog::chooseKind(shape, "I-Profil"));
        QVERIFY(shape_dialog::typeDimension(shape, "r", "80"));
        texts.addWidget(shape);
        shape_dialog::press(shape, "Abbrechen");
    }});
    window.frame->Menus()->FindCommand(QStringLiteral("Neu aus &Profil…"))->trigger();
    QVERIFY(answers.done());
    QVERIFY(kinds >= 9);
    QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join('\n')));
    QVERIFY(texts.contains("Abbrechen"));
}

void GermanTextsTest::dialogsOfTheMenus_data()
{
    QTest::addColumn<QString>("command");
    // A text of Qt's own that the dialog shows in German.
    QTest::addColumn<QString>("shown");

    QTest::newRow("guide") << "&Anleitung" << QString::fromUtf8("Schließen");
    QTest::newRow("open") << QString::fromUtf8("Ö&ffnen…") << "Dateiname:";
    QTest::newRow("export picture") << QString::fromUtf8("Bild e&xportieren…") << "Dateiname:";
    QTest::newRow("print") << QString::fromUtf8("&Drucken…") << "Drucker";
    QTest::newRow("print preview") << "Druck&vorschau"
                                   << "Seite einrichten";
    QTest::newRow("values window's export") << QString::fromUtf8("Alle &Werte…") << "Dateiname:";
}

void GermanTextsTest::dialogsOfTheMenus()
{
    QFETCH(QString, command);
    QFETCH(QString, shown);

    FramedWindow window;
    QVERIFY(window.shown);
    Texts texts;
    DialogAnswers answers({collectInto(texts)});
    QAction *action = window.frame->Menus()->FindCommand(command);
    QVERIFY2(action, qPrintable(command));
    action->trigger();
    if (command == QString::fromUtf8("Alle &Werte…")) {
        ValuesWindow *values = FindValuesWindow(*Form1);
        QVERIFY(values);
        QTRY_VERIFY_WITH_TIMEOUT(values->ExportButton()->isEnabled(), kWaitMilliseconds);
        QTest::mouseClick(values->ExportButton(), Qt::LeftButton);
    }
    QVERIFY(answers.done());
    QVERIFY2(texts.english().isEmpty(), qPrintable(texts.english().join('\n')));
    QVERIFY2(texts.contains(shown), qPrintable(shown));
}

QTEST_MAIN(GermanTextsTest)
#include "german_texts_test.moc"
