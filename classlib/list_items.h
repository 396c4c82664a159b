// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/strings.h"

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

// The items of an edit list box: the texts the program reads, and the model its list view
// shows. The texts are kept as UTF-8 so that reading one (Get) costs no conversion; only the
// rows on the screen are turned into QString, in data().
//
// Every text holds at most MaxLength characters (counted as the edit line counts them, in
// UTF-16 units); a longer one is cut there, as the program's short strings are. An index
// outside the list raises EListBoxIndexError.
//
// Every change is announced as a model's changes are: a text replaced in place (Put, and both
// items of an Exchange) by dataChanged for its row, the others by the row and reset signals.
class TListItems : public QAbstractListModel, public TStrings
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 255;

    explicit TListItems(QObject *parent = nullptr);

    int Count() const override { return static_cast<int>(items_.size()); }
    const std::string &Get(int index) const override;

    int Add(std::string text);
    // index may be Count(): the text is appended.
    void Insert(int index, std::string text);
    // Inserts all of `texts` before `index` in one step (one model change, not one per text).
    void InsertAll(int index, std::vector<std::string> texts);
    void Delete(int index);
    // Deletes `count` items from `index` on in one step; count 0 deletes nothing.
    void DeleteRange(int index, int count);
    void Exchange(int index1, int index2);
    void Put(int index, std::string text);
    void Clear();
    // Replaces every item by the lines of `text` (see Lines).
    void SetText(std::string_view text);

    // The lines of `text`, split at CR LF, LF or CR; a line break at the very end ends the last
    // line and starts no new one, so "" has no lines and "\r\n" one empty line.
    static std::vector<std::string> Lines(std::string_view text);
    // `text` cut after MaxLength characters, never inside a character.
    static std::string Limited(std::string text);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void check(int index, int count) const;

    std::vector<std::string> items_;
};
