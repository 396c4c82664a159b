// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/base/strings.h"

#include "classlib/base/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Items = std::vector<std::string>;

// Marks every item's memo as read, with a value that names the item's text.
void markAllRead(const TStringList &list, const std::vector<double> &values)
{
    // The values are indexed without a check, so there must be at least as many as the list has
    // items. The memos can be written although the list is const.
    for (int i = 0; i < list.Count(); ++i)
        *list.Memo(i) = {values[static_cast<std::size_t>(i)], '.', true};
}

Items textsOf(const TStringList &list)
{
    Items texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.Get(i));
    return texts;
}

// Valid indexes run from 0 to Count() - 1: with two items, -1 and 2 give null. An item nobody has
// read yet does have a memo, but one that isn't valid.
TEST(StringList, MemoIsNullOutsideTheList)
{
    const TStringList list{"1", "2"};
    EXPECT_NE(list.Memo(0), nullptr);
    EXPECT_NE(list.Memo(1), nullptr);
    EXPECT_EQ(list.Memo(-1), nullptr);
    EXPECT_EQ(list.Memo(2), nullptr);
    EXPECT_FALSE(list.Memo(0)->valid);
}

// A memo must stay with the text it was read from: a changed item loses it, the others keep
// theirs with their own values, also when the list grows and its storage moves.
TEST(StringList, ChangesDropExactlyTheMemosOfChangedItems)
{
    // kept covers the three original items only. Putting the same text again still counts as a
    // change and drops the memo.
    const struct {
        const char *name;
        std::function<void(TStringList &)> change;
        Items texts;
        std::vector<bool> kept;
    } rows[] = {
        {"put", [](TStringList &l) { l.Put(1, "20"); }, {"10", "20", "12"}, {true, false, true}},
        {"put_same_text",
         [](TStringList &l) { l.Put(2, "12"); },
         {"10", "11", "12"},
         {true, true, false}},
        {"add_many",
         [](TStringList &l) {
             for (int i = 0; i < 100; ++i)
                 l.Add("7");
         },
         {},
         {true, true, true}},
        {"copy",
         [](TStringList &l) { l = TStringList(l); },
         {"10", "11", "12"},
         {true, true, true}},
    };
    for (const auto &row : rows) {
        TStringList list{"10", "11", "12"};
        markAllRead(list, {10, 11, 12});
        row.change(list);
        // Empty texts mean that the row leaves the texts unchecked, as add_many does.
        if (!row.texts.empty()) {
            EXPECT_EQ(textsOf(list), row.texts) << row.name;
        }
        for (std::size_t i = 0; i < row.kept.size(); ++i) {
            const TItemMemo &memo = *list.Memo(static_cast<int>(i));
            EXPECT_EQ(memo.valid, row.kept[i]) << row.name << " item " << i;
            // The value is compared with the item's own text, so a memo that moved to a neighbour
            // is noticed: 11 beside the text "10" fails.
            if (memo.valid) {
                EXPECT_EQ(memo.value, std::stod(list.Get(static_cast<int>(i))))
                    << row.name << " item " << i;
            }
        }
        // Only add_many gets here, with items 3 to 102; the other rows end with three items.
        for (int i = 3; i < list.Count(); ++i)
            EXPECT_FALSE(list.Memo(i)->valid) << row.name << " added item " << i;
    }
}

TEST(StringList, PutOutsideTheListIsAnIndexError)
{
    TStringList list{"1"};
    // Both sides of the only valid index, 0.
    for (int index : {-1, 1}) {
        try {
            list.Put(index, "2");
            ADD_FAILURE() << index << ": no error";
        } catch (const EListBoxIndexError &e) {
            EXPECT_EQ(e.Message(), "Invalid listbox item index");
        }
    }
    EXPECT_EQ(textsOf(list), Items{"1"});
}

} // namespace
