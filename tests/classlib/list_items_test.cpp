// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/list_items.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

using ListChange = std::function<void(TListItems &)>;
// Lets QVariant carry this callback type, so a table column can hold the operation itself;
// addColumn and QFETCH below depend on it.
Q_DECLARE_METATYPE(ListChange)

namespace
{

// The five texts are all different, so an item that moved or was overwritten shows up at a
// definite row, such as "13" at row 3.
const QStringList kStart = {"10", "11", "12", "13", "14"};

// Reads the list through Count and Get instead of the model's roles, so the contents are compared
// independently of the signals.
QStringList texts(const TListItems &items)
{
    QStringList result;
    for (int i = 0; i < items.Count(); ++i)
        result << QString::fromStdString(items.Get(i));
    return result;
}

} // namespace

// One table-driven test: each row names an operation, the texts it must leave behind and the kind
// of signal it must send.
class ListItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeIsAnnounced_data();
    void everyChangeIsAnnounced();
};

// Whoever keeps something per item (the window keeps the parsed corners) learns of every
// change: a text replaced in place by dataChanged for exactly its rows, everything that moves
// items about or makes new ones by a row or reset signal.
void ListItemsTest::everyChangeIsAnnounced_data()
{
    QTest::addColumn<ListChange>("change");
    QTest::addColumn<QStringList>("after");
    // Rows in the order dataChanged reports them, with repeats kept, so announcing a row twice
    // fails as well.
    QTest::addColumn<QList<int>>("changedRows");
    QTest::addColumn<bool>("reshaped");

    // clang-format off
    QTest::newRow("put")              << ListChange([](TListItems &l) { l.Put(2, "99"); })
                                      << QStringList{"10", "11", "99", "13", "14"} << QList<int>{2} << false;
    // Writing the text that is already there still counts as a change: the list stays equal to
    // kStart, yet row 0 must be announced.
    QTest::newRow("put_same_text")    << ListChange([](TListItems &l) { l.Put(0, "10"); })
                                      << kStart << QList<int>{0} << false;
    // Rows 0 and 3 have to be reported apart. One signal spanning both would also cover the
    // untouched rows 1 and 2 and give {0, 1, 2, 3}.
    QTest::newRow("exchange")         << ListChange([](TListItems &l) { l.Exchange(0, 3); })
                                      << QStringList{"13", "11", "12", "10", "14"} << QList<int>{0, 3} << false;
    QTest::newRow("insert")           << ListChange([](TListItems &l) { l.Insert(1, "50"); })
                                      << QStringList{"10", "50", "11", "12", "13", "14"} << QList<int>{} << true;
    QTest::newRow("add")              << ListChange([](TListItems &l) { l.Add("15"); })
                                      << QStringList{"10", "11", "12", "13", "14", "15"} << QList<int>{} << true;
    // A paste inserts its lines in one step.
    QTest::newRow("insert_all")       << ListChange([](TListItems &l) { l.InsertAll(2, {"7", "8"}); })
                                      << QStringList{"10", "11", "7", "8", "12", "13", "14"} << QList<int>{} << true;
    QTest::newRow("delete")           << ListChange([](TListItems &l) { l.Delete(1); })
                                      << QStringList{"10", "12", "13", "14"} << QList<int>{} << true;
    // Several operations run as one change here; only the final texts count, and one row or reset
    // signal among them is enough.
    QTest::newRow("clear_and_refill") << ListChange([](TListItems &l) {
                                             l.Clear();
                                             for (const char *text : {"10", "11", "20"})
                                                 l.Add(text);
                                         })
                                      << QStringList{"10", "11", "20"} << QList<int>{} << true;
    // The CR LF pairs must vanish in the split; a leftover carriage return would make "10\r"
    // differ from "10".
    QTest::newRow("set_text")         << ListChange([](TListItems &l) { l.SetText("10\r\n11\r\n5"); })
                                      << QStringList{"10", "11", "5"} << QList<int>{} << true;
    // clang-format on
}

void ListItemsTest::everyChangeIsAnnounced()
{
    QFETCH(ListChange, change);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, changedRows);
    QFETCH(bool, reshaped);

    TListItems items;
    // Filled before anything is connected, so the signals of this first fill are not counted as
    // part of the change.
    items.SetText(kStart.join("\n").toStdString());
    QList<int> changed;
    connect(&items, &QAbstractItemModel::dataChanged, this,
            [&changed](const QModelIndex &first, const QModelIndex &last) {
                // A dataChanged range includes both ends, so a signal for a single row has first
                // equal to last and adds one entry.
                for (int row = first.row(); row <= last.row(); ++row)
                    changed << row;
            });
    QSignalSpy inserted(&items, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&items, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&items, &QAbstractItemModel::modelReset);
    change(items);

    QCOMPARE(texts(items), after);
    QCOMPARE(changed, changedRows);
    // Works in both directions: a reshaping change needs at least one of these signals, and an
    // in-place change must send none.
    QCOMPARE(inserted.count() + removed.count() + reset.count() > 0, reshaped);
}

QTEST_MAIN(ListItemsTest)
#include "list_items_test.moc"
