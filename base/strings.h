// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// An ordered list of texts, numbered from 0, as a list box's Items.
// Get raises EListBoxIndexError for an index outside 0 .. Count()-1.
class TStrings
{
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual const std::string &Get(int index) const = 0;
};

// A plain list of texts; the core's tests and the command-line tools read corners from it.
class TStringList : public TStrings
{
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> items) : items_(items) {}
    explicit TStringList(std::vector<std::string> items) : items_(std::move(items)) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    const std::string &Get(int index) const override;
    void Add(std::string text) { items_.push_back(std::move(text)); }
    // Replaces the text of item `index` (EListBoxIndexError outside the list).
    void Put(int index, std::string text);

private:
    std::vector<std::string> items_;
};
