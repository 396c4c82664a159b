// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

// What a reader may remember of one item: the value it read from the item's text with
// `separator` as the decimal point. Only a reading that succeeded is remembered (valid).
struct TItemMemo {
    double value = 0;
    char separator = 0;
    bool valid = false;
};

class TMemoText;

// An ordered list of texts, numbered from 0, as a list box's Items.
// Get raises EListBoxIndexError for an index outside 0 .. Count()-1.
class TStrings
{
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual const std::string &Get(int index) const = 0;

    // The items with their memos, when the list keeps memos: element i holds the text that
    // Get(i) returns. Empty by default. A list that keeps memos drops an item's memo with every
    // change of that item's text, so a valid memo always belongs to the text Get returns now.
    // The span is good until the list next changes.
    virtual std::span<const TMemoText> MemoTexts() const { return {}; }
    // The memo of item `index`, or nullptr: for a list without memos and outside the list.
    TItemMemo *Memo(int index) const;
};

// One item's text with its memo. The text cannot be changed in place: a new text is a new
// TMemoText without a memo, and a copy, move or swap takes the memo along with its own text.
class TMemoText
{
public:
    explicit TMemoText(std::string text) : text_(std::move(text)) {}

    const std::string &Text() const { return text_; }
    TItemMemo &Memo() const { return memo_; }

private:
    std::string text_;
    mutable TItemMemo memo_;
};

inline TItemMemo *TStrings::Memo(int index) const
{
    const std::span<const TMemoText> texts = MemoTexts();
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size())
        return nullptr;
    return &texts[static_cast<std::size_t>(index)].Memo();
}

// A plain list of texts that keeps a memo per item; the core's tests and the command-line tools
// read corners from it.
class TStringList : public TStrings
{
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> items);
    explicit TStringList(std::vector<std::string> items);

    int Count() const override { return static_cast<int>(items_.size()); }
    const std::string &Get(int index) const override;
    std::span<const TMemoText> MemoTexts() const override { return items_; }
    void Add(std::string text) { items_.emplace_back(std::move(text)); }
    // Replaces the text of item `index` (EListBoxIndexError outside the list).
    void Put(int index, std::string text);

private:
    std::vector<TMemoText> items_;
};
