// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1 as the start-up creates it: Form1 during Form1OnCreate, the message before the window,
// the state fields, the lists once shown, the unit's class registration, and the thin methods
// that hand the lists to the numeric core.

#include "support/separator_scope.h"
#include "support/started_form1.h"

#include "analysis/section_properties.h"
#include "analysis/vertex_check.h"
#include "base/exceptions.h"
#include "classlib/button.h"
#include "classlib/class_registry.h"
#include "classlib/edit_list_box.h"
#include "classlib/label.h"
#include "classlib/national.h"
#include "classlib/paint_box.h"

#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

using ListChange = std::function<void(TListItems &y, TListItems &z)>;
// Lets QVariant carry the std::function, so a data row can hold a piece of code that addColumn
// stores and QFETCH hands back to the test.
Q_DECLARE_METATYPE(ListChange)

namespace
{

// A copy of the form's state at one moment. The defaulted comparison goes member by member and
// compares the doubles exactly, without tolerance.
struct Fields {
    TRect rc;
    std::uint16_t Anz;
    double MS;
    double zmax;
    double ymax;
    friend bool operator==(const Fields &, const Fields &) = default;
};

Fields fieldsOf(const TForm1 &form)
{
    return {form.rc, form.Anz, form.MS, form.zmax, form.ymax};
}

const Fields zero{};

// Copies the texts in list order, an empty entry line included, so a comparison also notices a
// missing or an extra item.
std::vector<std::string> itemsOf(const TEditListBox &list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.Items.Count(); ++i)
        items.push_back(list.Items.Get(i));
    return items;
}

// The state of the fields when the paint box first gets a paint event, before its handler.
class FirstPaintWatcher : public QObject
{
public:
    // Stays empty until the paint box is painted once; later paints leave the first copy as it is.
    std::optional<Fields> atFirstPaint;

protected:
    // An event filter sees the event before the watched object does, so the copy is taken before a
    // paint handler can change the fields.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !atFirstPaint && watched == Form1->PaintBox1)
            atFirstPaint = fieldsOf(*Form1);
        // False passes the event on; true would swallow it and the paint box would never paint.
        return false;
    }
};

} // namespace

// Each test that uses the global Form1 first creates its own StartedForm1, so edits of the lists
// in one test do not carry over to the next.
class Unit1Test : public QObject
{
    Q_OBJECT

private slots:
    void form1RefersToTheWindowDuringForm1OnCreate();
    void theMessageComesFirstAndAlone();
    void fieldsAreZeroUntilTheFirstPaint();
    void listsHoldTheExampleAndTheEntryLineOnceShown_data();
    void listsHoldTheExampleAndTheEntryLineOnceShown();
    void unitRegistersTheClassesOfTheDesign_data();
    void unitRegistersTheClassesOfTheDesign();
    void kPruefungHandsTheListsToTheCheck();
    void kPruefungKeepsWhatAFailedCheckDid();
    void kPruefungUsesTheNationalSeparator();
    void berechnungReturnsAndShowsTheResults();
    void everyChangeOfAListIsReadAgain_data();
    void everyChangeOfAListIsReadAgain();
};

void Unit1Test::form1RefersToTheWindowDuringForm1OnCreate()
{
    // Both start at the value that fails the checks below, so a callback that never runs cannot
    // pass unnoticed.
    TForm1 *duringMessage = nullptr;
    bool visibleDuringMessage = true;
    std::map<std::string, std::string> captions;
    StartedForm1 started([&] {
        duringMessage = Form1;
        visibleDuringMessage = Form1 && Form1->isVisible();
        // The twelve captions come before the message.
        for (TLabel *label : {Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5,
                              Form1->Label6, Form1->Label7, Form1->Label8, Form1->Label9,
                              Form1->Label10, Form1->Label11, Form1->Label14, Form1->Label15})
            captions[label->Name] = label->Caption();
    });
    QVERIFY(started.created());
    QCOMPARE(started.answerer.shown.size(), 1);
    QVERIFY(duringMessage != nullptr);
    QCOMPARE(duringMessage, Form1);
    QVERIFY(!visibleDuringMessage);
    // Label3 is still empty here because no check has run yet; kPruefungHandsTheListsToTheCheck
    // finds "0.375" in it later. Comparing whole maps checks the names as well as the texts.
    const std::map<std::string, std::string> expected = {
        {"Label2", "A="},  {"Label3", ""},    {"Label4", "ys="},    {"Label5", "zs="},
        {"Label6", "Iy="}, {"Label7", "Iz="}, {"Label8", "Iyz="},   {"Label9", "α="},
        {"Label10", "h"},  {"Label11", "z"},  {"Label14", "I   ="}, {"Label15", "I   ="}};
    QVERIFY(captions == expected);
}

void Unit1Test::theMessageComesFirstAndAlone()
{
    StartedForm1 started;
    QVERIFY(started.created());
    QCOMPARE(started.answerer.shown.size(), 1);
    QCOMPARE(started.answerer.shown.front().otherVisibleWindows, QStringList());
    // Answered, and still the window waits for the event loop to show it.
    QVERIFY(!Form1->isVisible());
    QVERIFY(started.show());
    // The count is still 1, so showing the window brings up no second message.
    QCOMPARE(started.answerer.shown.size(), 1);
}

void Unit1Test::fieldsAreZeroUntilTheFirstPaint()
{
    StartedForm1 started;
    QVERIFY(started.created());
    QVERIFY(fieldsOf(*Form1) == zero);
    // The watcher has to be installed between creation and show; any later and the first paint
    // could already be over.
    FirstPaintWatcher watcher;
    Form1->PaintBox1->installEventFilter(&watcher);
    QVERIFY(started.show());
    // Runs the event loop until the paint has come, since the filter may not have been called yet
    // when show returns.
    QTRY_VERIFY(watcher.atFirstPaint.has_value());
    QVERIFY(*watcher.atFirstPaint == zero);
}

void Unit1Test::listsHoldTheExampleAndTheEntryLineOnceShown_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("values");
    // Items with the same index in the two rows form one corner: (0, 0), (100, 0), (100, 50),
    // (150, 150), (50, 100), (0, 50).
    QTest::newRow("y") << "EditListBox1" << QStringList{"0", "100", "100", "150", "50", "0"};
    QTest::newRow("z") << "EditListBox2" << QStringList{"0", "0", "50", "150", "100", "50"};
}

void Unit1Test::listsHoldTheExampleAndTheEntryLineOnceShown()
{
    QFETCH(QString, list);
    QFETCH(QStringList, values);
    StartedForm1 started;
    QVERIFY(started.created());
    // Null both when no component has this name and when it is of another class, so the next check
    // covers both cases.
    auto *box = dynamic_cast<TEditListBox *>(Form1->FindComponent(list.toStdString()));
    QVERIFY(box != nullptr);
    std::vector<std::string> expected;
    for (const QString &value : values)
        expected.push_back(value.toStdString());
    QVERIFY(itemsOf(*box) == expected);

    QVERIFY(started.show());
    // Showing the window appends one empty item to the six numbers, which makes seven. The checks
    // below depend on this entry line.
    expected.push_back("");
    QCOMPARE(box->Items.Count(), 7);
    QVERIFY(itemsOf(*box) == expected);
}

void Unit1Test::unitRegistersTheClassesOfTheDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::type_index>("type");
    QTest::newRow("TForm1") << "TForm1" << std::type_index(typeid(TForm1));
    QTest::newRow("TEditListBox") << "TEditListBox" << std::type_index(typeid(TEditListBox));
    QTest::newRow("TPaintBox") << "TPaintBox" << std::type_index(typeid(TPaintBox));
    QTest::newRow("TLabel") << "TLabel" << std::type_index(typeid(TLabel));
    QTest::newRow("TButton") << "TButton" << std::type_index(typeid(TButton));
    // The lookup has to ignore letter case, so the lower-case name must find the same class.
    QTest::newRow("any letter case") << "teditlistbox" << std::type_index(typeid(TEditListBox));
}

void Unit1Test::unitRegistersTheClassesOfTheDesign()
{
    QFETCH(QString, name);
    QFETCH(std::type_index, type);
    // The first call makes sure the classes are registered, whatever ran before; the second must
    // then leave the count unchanged.
    Unit1Initialization();
    const int count = Classes().Count();
    Unit1Initialization();
    QCOMPARE(Classes().Count(), count);

    const TComponentClass *registered = Classes().Find(name.toStdString());
    QVERIFY(registered != nullptr);
    QVERIFY(registered->Type == type);
    std::unique_ptr<TComponent> made = registered->Create();
    // typeid of the dereferenced pointer gives the class really created, not the base class
    // TComponent that Create returns.
    QVERIFY(std::type_index(typeid(*made)) == type);
}

void Unit1Test::kPruefungHandsTheListsToTheCheck()
{
    StartedForm1 started;
    QVERIFY(started.show());
    Form1->KPruefung();
    // Anz is the index of the last corner, not the number of corners: seven items less the entry
    // line are six corners, 0 to 5. Label8 shows the 6.
    QCOMPARE(Form1->Anz, std::uint16_t{5});
    QCOMPARE(Form1->ymax, 150.0);
    QCOMPARE(Form1->zmax, 150.0);
    QCOMPARE(Form1->MS, 0.375);
    QCOMPARE(Form1->Label3->Caption(), std::string("0.375"));
    QCOMPARE(Form1->Label8->Caption(), std::string("Iyz= 6"));
}

// Corners 0 and 1 are read (y 0 and 200, z 0 and 180) before "abc" stops the check at corner 2
// of the seven. The first paint's refresh has checked the design lists: MS 0.375 and its labels
// stay from that check.
void Unit1Test::kPruefungKeepsWhatAFailedCheckDid()
{
    StartedForm1 started;
    QVERIFY(started.show());
    // Makes sure the first paint's check has run, as the values expected to survive below come
    // from it.
    QCOMPARE(Form1->ymax, 150.0);
    Form1->EditListBox1->Items.Put(1, "200");
    Form1->EditListBox2->Items.Put(1, "180");
    Form1->EditListBox1->Items.Put(2, "abc");
    for (TEditListBox *list : {Form1->EditListBox1, Form1->EditListBox2}) {
        // Overwrites the entry line with a seventh corner, then adds a new entry line. Both lists
        // grow to eight items, so Anz must become 6 and can be told from the earlier 5.
        list->Items.Put(6, "7");
        list->Items.Add("");
    }
    QVERIFY_THROWS_EXCEPTION(EConvertError, Form1->KPruefung());
    // The new Anz stands although the check threw, so it is set before the corners are read and is
    // not rolled back. Label8 still shows the old 6 corners.
    QCOMPARE(Form1->Anz, std::uint16_t{6});
    QCOMPARE(Form1->ymax, 200.0);
    QCOMPARE(Form1->zmax, 180.0);
    // MS follows only from a completed check. After a failure it belongs to the old maximum of 150
    // while ymax is already 200.
    QCOMPARE(Form1->MS, 0.375);
    QCOMPARE(Form1->Label3->Caption(), std::string("0.375"));
    QCOMPARE(Form1->Label8->Caption(), std::string("Iyz= 6"));
}

void Unit1Test::kPruefungUsesTheNationalSeparator()
{
    // Set before the form is created, so the first paint's check also runs with the comma; the
    // design's whole numbers read the same either way.
    SeparatorScope comma(',');
    StartedForm1 started;
    QVERIFY(started.show());
    Form1->EditListBox1->Items.Put(3, "300,4");
    Form1->KPruefung();
    // The maximum is kept as a whole number: 300,4 gives 300. Twice the earlier 150 also doubles
    // MS, from 0.375 to 0.75.
    QCOMPARE(Form1->ymax, 300.0);
    QCOMPARE(Form1->Label3->Caption(), std::string("0,75"));
}

void Unit1Test::berechnungReturnsAndShowsTheResults()
{
    StartedForm1 started;
    QVERIFY(started.show());
    // Sets Anz, the last corner index that the computation works with, so it comes before
    // Berechnung.
    Form1->KPruefung();
    double A = 0;
    double ys = 0;
    double zs = 0;
    Form1->Berechnung(A, ys, zs);
    // By the shoelace formula the cross products of the six edges are 0, 5000, 7500, 7500, 2500
    // and 0; half their sum of 22500 is 11250.
    QCOMPARE(A, 11250.0);
    QCOMPARE(ys, 200.0 / 3);
    // 80-bit sums rounded to double where stored: not the plain double quotient 160/2.7.
    QCOMPARE(Form1->Label5->Caption(), std::string("zs=59.2592592592592666"));
    // The map is ordered by label address, which does not matter as each caption is checked on its
    // own. The moments and the angle keep captions without a number.
    const std::map<TLabel *, std::string> expected = {
        {Form1->Label2, "A=11250"}, {Form1->Label4, "ys=66.6666666666666714"},
        {Form1->Label6, "Iy="},     {Form1->Label7, "Iz="},
        {Form1->Label9, "α="},      {Form1->Label14, "I  ="},
        {Form1->Label15, "I  ="}};
    for (const auto &[label, caption] : expected)
        QCOMPARE(label->Caption(), caption);
    QVERIFY(zs > 59.259 && zs < 59.26);
}

// The window keeps what it read of the lists: after any change, the check and the computation
// must give what lists read afresh give.
void Unit1Test::everyChangeOfAListIsReadAgain_data()
{
    QTest::addColumn<ListChange>("change");
    // clang-format off
    QTest::newRow("put_y")        << ListChange([](TListItems &y, TListItems &) { y.Put(3, "175.25"); });
    QTest::newRow("put_z")        << ListChange([](TListItems &, TListItems &z) { z.Put(0, "-12.5"); });
    // Swaps 100 and 50. The number of items stays the same, so a count alone would not reveal this
    // change.
    QTest::newRow("exchange")     << ListChange([](TListItems &y, TListItems &) { y.Exchange(1, 4); });
    // Inserting and deleting touch both lists at the same index, so that the y and z of each
    // corner stay paired.
    QTest::newRow("insert")       << ListChange([](TListItems &y, TListItems &z) { y.Insert(2, "70"); z.Insert(2, "20"); });
    QTest::newRow("delete")       << ListChange([](TListItems &y, TListItems &z) { y.Delete(2); z.Delete(2); });
    QTest::newRow("set_text")     << ListChange([](TListItems &y, TListItems &z) { y.SetText("0\n40\n0\n"); z.SetText("0\n0\n30\n"); });
    // Only y is refilled, again with seven items including the entry line, so it still matches the
    // untouched z list.
    QTest::newRow("clear_refill") << ListChange([](TListItems &y, TListItems &) {
                                         y.Clear();
                                         for (const char *text : {"5", "300", "300", "150", "50", "0", ""})
                                             y.Add(text);
                                     });
    // clang-format on
}

void Unit1Test::everyChangeOfAListIsReadAgain()
{
    QFETCH(ListChange, change);
    StartedForm1 started;
    QVERIFY(started.show());
    // Makes the form read the lists once before the change, so that it has old values it could
    // wrongly reuse.
    Form1->Button1OnClick(nullptr);
    change(Form1->EditListBox1->Items, Form1->EditListBox2->Items);
    Form1->KPruefung();
    double A = 0;
    double ys = 0;
    double zs = 0;
    Form1->Berechnung(A, ys, zs);

    // Reads the changed lists anew, independently of what the form keeps. The point is the
    // separator here, as this test sets no other.
    CornerColumns fresh(Form1->EditListBox1->Items, Form1->EditListBox2->Items, '.');
    CheckState state;
    ::KPruefung(fresh, state);
    // The leading colons select the free functions of the numeric core. They get the same lists as
    // the form's methods, so any difference comes from what the form kept.
    const SectionProperties expected = ::Berechnung(fresh, state.Anz);
    QCOMPARE(Form1->Anz, state.Anz);
    QCOMPARE(A, expected.A);
    QCOMPARE(ys, expected.ys);
    QCOMPARE(zs, expected.zs);
}

QTEST_MAIN(Unit1Test)
#include "unit1_test.moc"
