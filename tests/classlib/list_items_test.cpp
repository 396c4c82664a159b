// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/list_items.h"

#include <QtTest>

#include <functional>
#include <string>
#include <vector>

using ListChange = std::function<void(TListItems &)>;
Q_DECLARE_METATYPE(ListChange)

namespace
{

const QStringList kStart = {"10", "11", "12", "13", "14"};

// Marks every item's memo as read, with the value of its text.
void markAllRead(const TListItems &items)
{
    for (int i = 0; i < items.Count(); ++i)
        *items.Memo(i) = {std::stod(items.Get(i)), '.', true};
}

QStringList texts(const TListItems &items)
{
    QStringList result;
    for (int i = 0; i < items.Count(); ++i)
        result << QString::fromStdString(items.Get(i));
    return result;
}

} // namespace

class ListItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeDropsTheMemosOfChangedItems_data();
    void everyChangeDropsTheMemosOfChangedItems();
    void memoIsNullOutsideTheList();
};

// A memo belongs to the text it was read from: every change of an item's text drops it, and
// items that only move keep theirs with their own value.
void ListItemsTest::everyChangeDropsTheMemosOfChangedItems_data()
{
    QTest::addColumn<ListChange>("change");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<bool>>("kept");

    QTest::newRow("put") << ListChange([](TListItems &l) { l.Put(2, "99"); })
                         << QStringList{"10", "11", "99", "13", "14"}
                         << QList<bool>{true, true, false, true, true};
    QTest::newRow("put_same_text") << ListChange([](TListItems &l) { l.Put(0, "10"); }) << kStart
                                   << QList<bool>{false, true, true, true, true};
    QTest::newRow("insert") << ListChange([](TListItems &l) { l.Insert(1, "50"); })
                            << QStringList{"10", "50", "11", "12", "13", "14"}
                            << QList<bool>{true, false, true, true, true, true};
    QTest::newRow("add") << ListChange([](TListItems &l) { l.Add("15"); })
                         << QStringList{"10", "11", "12", "13", "14", "15"}
                         << QList<bool>{true, true, true, true, true, false};
    // A paste inserts its lines in one step.
    QTest::newRow("insert_all") << ListChange([](TListItems &l) {
        l.InsertAll(2, {"7", "8"});
    }) << QStringList{"10", "11", "7", "8", "12", "13", "14"}
                                << QList<bool>{true, true, false, false, true, true, true};
    QTest::newRow("delete") << ListChange([](TListItems &l) { l.Delete(1); })
                            << QStringList{"10", "12", "13", "14"}
                            << QList<bool>{true, true, true, true};
    QTest::newRow("exchange") << ListChange([](TListItems &l) { l.Exchange(0, 3); })
                              << QStringList{"13", "11", "12", "10", "14"}
                              << QList<bool>{true, true, true, true, true};
    // Items added after a Clear take the places of the old ones, with none of their memos.
    QTest::newRow("clear_and_refill") << ListChange([](TListItems &l) {
        l.Clear();
        for (const char *text : {"10", "11", "20"})
            l.Add(text);
    }) << QStringList{"10", "11", "20"}
                                      << QList<bool>{false, false, false};
    QTest::newRow("set_text") << ListChange([](TListItems &l) { l.SetText("10\r\n11\r\n5"); })
                              << QStringList{"10", "11", "5"} << QList<bool>{false, false, false};
}

void ListItemsTest::everyChangeDropsTheMemosOfChangedItems()
{
    QFETCH(ListChange, change);
    QFETCH(QStringList, after);
    QFETCH(QList<bool>, kept);

    TListItems items;
    items.SetText(kStart.join("\n").toStdString());
    markAllRead(items);
    change(items);

    QCOMPARE(texts(items), after);
    for (int i = 0; i < items.Count(); ++i) {
        const TItemMemo &memo = *items.Memo(i);
        QCOMPARE(memo.valid, kept[i]);
        if (memo.valid)
            QCOMPARE(memo.value, std::stod(items.Get(i)));
    }
}

void ListItemsTest::memoIsNullOutsideTheList()
{
    TListItems items;
    QCOMPARE(items.Memo(0), nullptr);
    items.Add("1");
    QVERIFY(items.Memo(0) != nullptr);
    QVERIFY(!items.Memo(0)->valid);
    QCOMPARE(items.Memo(-1), nullptr);
    QCOMPARE(items.Memo(1), nullptr);
}

QTEST_MAIN(ListItemsTest)
#include "list_items_test.moc"
