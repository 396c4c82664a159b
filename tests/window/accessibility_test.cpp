// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as assistive technology reads it through Qt's accessibility interfaces: a
// frame window with the title as its name, the drawing area as a picture named "Zeichnung" whose
// description follows what it shows (the corners, and the centroid after "Berechnen"), and
// every other component under the name it shows, the principal moments' labels with the Greek
// letter that another label shows over their blanks. The values window is a window too, and
// every part of it has a name.

#include "support/running_window.h"

#include "support/modal_answerer.h"

#include "window/drawing_description.h"
#include "window/values_picture.h"
#include "window/values_window.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace running;

namespace
{

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString drawingDescription()
{
    return accessibleOf(Form1->PaintBox1)->text(QAccessible::Description);
}

const QString designRunDescription =
    QStringLiteral("6 Ecken; Schwerpunkt ys=66.6666666666666714; zs=59.2592592592592666");

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        started_ = std::make_unique<StartedForm1>();
        QVERIFY(showActive(*started_));
    }
    void cleanup() { started_.reset(); }

    void windowIsAFrameNamedByItsTitle()
    {
        QAccessibleInterface *window = accessibleOf(Form1);
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Velmaro v0.1ß"));
        QCOMPARE(window->childCount(), static_cast<int>(Form1->Components().size()));
    }

    void componentsKeepTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        // After the first paint: the check has written the scale, the corner count and the
        // axis values.
        const auto text = int(QAccessible::StaticText);
        QTest::newRow("EditListBox1") << "y" << int(QAccessible::Client);
        QTest::newRow("EditListBox2") << "z" << int(QAccessible::Client);
        QTest::newRow("PaintBox1") << "Zeichnung" << int(QAccessible::Graphic);
        QTest::newRow("Label1") << "Schwerpunkt von Flächen" << text;
        QTest::newRow("Label2") << "A=" << text;
        QTest::newRow("Label3") << "0.375" << text;
        QTest::newRow("Label4") << "ys=" << text;
        QTest::newRow("Label5") << "zs=" << text;
        QTest::newRow("Label6") << "Iy=" << text;
        QTest::newRow("Label7") << "Iz=" << text;
        QTest::newRow("Label8") << "Iyz= 6" << text;
        QTest::newRow("Label9") << "α=" << text;
        QTest::newRow("Label10") << "η" << text;
        QTest::newRow("Label11") << "ζ" << text;
        QTest::newRow("Label12") << "z" << text;
        QTest::newRow("Label13") << "y" << text;
        QTest::newRow("Button1") << "Berechnen" << int(QAccessible::Button);
        QTest::newRow("Button2") << "Info" << int(QAccessible::Button);
        QTest::newRow("Label14") << "I η =" << text;
        QTest::newRow("Label15") << "I ζ =" << text;
        QTest::newRow("Label16") << "150" << text;
        QTest::newRow("Label17") << "0" << text;
        QTest::newRow("Label18") << "150" << text;
    }
    void componentsKeepTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        auto *control = dynamic_cast<TControl *>(Form1->FindComponent(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        // Reached as a child of the window, as a screen reader walks the tree.
        QAccessibleInterface *window = accessibleOf(Form1);
        QAccessibleInterface *found = nullptr;
        for (int i = 0; i < window->childCount() && !found; ++i)
            if (window->child(i)->object() == control->Widget())
                found = window->child(i);
        QVERIFY(found != nullptr);
        QCOMPARE(found->text(QAccessible::Name), name);
        QCOMPARE(int(found->role()), role);
    }

    // The first paint has drawn the outline: the corners are described, no centroid.
    void drawingDescribesWhatItShows()
    {
        QCOMPARE(drawingDescription(), QStringLiteral("6 Ecken"));
        clickBerechnen();
        QCOMPARE(drawingDescription(), designRunDescription);
        // Entering a list erases the marker, and the centroid leaves the description.
        clickIntoList(Form1->EditListBox2);
        QCOMPARE(drawingDescription(), QStringLiteral("6 Ecken"));
        // A square of four corners, centroid (5, 5).
        setLists({"0", "10", "10", "0"}, {"0", "0", "10", "10"});
        clickBerechnen();
        QCOMPARE(drawingDescription(), QStringLiteral("4 Ecken; Schwerpunkt ys=5; zs=5"));
    }

    // A list item that is no number stops the run in the check: the drawing keeps its picture,
    // marker and all, and so its description.
    void failedCheckKeepsTheDescription()
    {
        clickBerechnen();
        QCOMPARE(drawingDescription(), designRunDescription);
        setLists({"0", "abc", "0"}, {"0", "0", "10"});
        ModalAnswerer answerer({"&No"});
        clickBerechnen();
        QTRY_COMPARE(answerer.shown.size(), 1);
        QVERIFY(
            answerer.shown.front().text.startsWith("'abc' is not a legal floating point value"));
        QCOMPARE(drawingDescription(), designRunDescription);
    }

    // "Berechnen" leaves one blank less in the captions; the names stay.
    void principalMomentLabelsKeepTheirLetterAfterBerechnen()
    {
        clickBerechnen();
        QCOMPARE(Form1->Label14->Caption(), std::string("I  ="));
        QCOMPARE(accessibleOf(Form1->Label14)->text(QAccessible::Name), QStringLiteral("I η ="));
        QCOMPARE(accessibleOf(Form1->Label15)->text(QAccessible::Name), QStringLiteral("I ζ ="));
        QCOMPARE(accessibleOf(Form1->Label10)->text(QAccessible::Name), QStringLiteral("η"));
    }

    void valuesWindowIsAWindowWithEveryPartNamed()
    {
        ValuesWindow *values = ShowValuesWindow(*Form1);
        QSignalSpy updated(values, &ValuesWindow::Updated);
        QVERIFY(updated.wait(60'000));
        QAccessibleInterface *window = accessibleOf(values);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Querschnittswerte"));
        QCOMPARE(accessibleOf(values->Picture())->role(), QAccessible::Graphic);
        QCOMPARE(accessibleOf(values->Picture())->text(QAccessible::Name),
                 QStringLiteral("Bild des Querschnitts"));
        QCOMPARE(accessibleOf(values->Progress())->text(QAccessible::Name),
                 QStringLiteral("Berechnung läuft"));
        // Every part of the values' page as a screen reader walks it, shown or not.
        QAccessibleInterface *page = accessibleOf(values->Picture()->parentWidget());
        QVERIFY(page->childCount() >= 8);
        for (int i = 0; i < page->childCount(); ++i) {
            QAccessibleInterface *part = page->child(i);
            QVERIFY2(!part->text(QAccessible::Name).isEmpty(),
                     part->object()->metaObject()->className() + QByteArray(" ") +
                         part->object()->objectName().toUtf8());
        }

        // The message says what the window shows in red.
        setLists({"0", "1"}, {"0", "1"});
        QVERIFY(updated.wait(60'000));
        QAccessibleInterface *message = accessibleOf(values->Message());
        QCOMPARE(message->text(QAccessible::Name), QStringLiteral("Meldung"));
        QCOMPARE(message->text(QAccessible::Description), values->Message()->text());
        QVERIFY(!values->Message()->text().isEmpty());
    }

    // One corner: the singular.
    void oneCorner()
    {
        QCOMPARE(QString::fromStdString(DrawingDescription(0, '.')), QStringLiteral("1 Ecke"));
        QCOMPARE(QString::fromStdString(DrawingDescription(2, 0.5, 1.25, ',')),
                 QStringLiteral("3 Ecken; Schwerpunkt ys=0,5; zs=1,25"));
    }

private:
    std::unique_ptr<StartedForm1> started_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
