// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/strings.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Items = std::vector<std::string>;

Items textsOf(const TStringList &list)
{
    Items texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.Get(i));
    return texts;
}

// A change touches the item it names and no other, also when the list grows and its storage
// moves.
TEST(StringList, ChangesTouchOnlyTheirItems)
{
    const struct {
        const char *name;
        std::function<void(TStringList &)> change;
        Items texts;
    } rows[] = {
        {"put", [](TStringList &l) { l.Put(1, "20"); }, {"10", "20", "12"}},
        {"put_same_text", [](TStringList &l) { l.Put(2, "12"); }, {"10", "11", "12"}},
        {"add_many",
         [](TStringList &l) {
             for (int i = 0; i < 100; ++i)
                 l.Add("7");
         },
         [] {
             Items texts{"10", "11", "12"};
             // The three original texts stay at the front and resize pads only the new places, so
             // 3 items plus the 100 added ones make 103.
             texts.resize(103, "7");
             return texts;
         }()},
        {"copy", [](TStringList &l) { l = TStringList(l); }, {"10", "11", "12"}},
    };
    // A new list for each row, so one row's change can't carry over into the next.
    for (const auto &row : rows) {
        TStringList list{"10", "11", "12"};
        row.change(list);
        EXPECT_EQ(textsOf(list), row.texts) << row.name;
    }
}

TEST(StringList, PutOutsideTheListIsAnIndexError)
{
    TStringList list{"1"};
    // The nearest wrong index on each side: a list of one item has only index 0, so -1 lies just
    // before it and 1 just past it.
    for (int index : {-1, 1}) {
        try {
            list.Put(index, "2");
            ADD_FAILURE() << index << ": no error";
        } catch (const EListBoxIndexError &e) {
            EXPECT_EQ(e.Message(), "Invalid listbox item index");
        }
    }
    // The refused calls must leave the list as it was, with neither the old text replaced nor "2"
    // appended.
    EXPECT_EQ(textsOf(list), Items{"1"});
}

} // namespace
