// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/list_items.h"

#include "base/exceptions.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{

// The texts, each cut to MaxLength.
std::vector<std::string> limited(std::vector<std::string> texts)
{
    // Each text is moved into Limited and back, so the strings are cut without being copied.
    for (auto &text : texts)
        text = TListItems::Limited(std::move(text));
    return texts;
}

} // namespace

TListItems::TListItems(QObject *parent) : QAbstractListModel(parent) {}

// `count` is the first index refused: callers pass Count() for an existing item and Count() + 1
// where the place after the last item is allowed too. They check before the begin... call, so a
// throw leaves no model change half announced.
void TListItems::check(int index, int count) const
{
    if (index < 0 || index >= count)
        throw EListBoxIndexError();
}

const std::string &TListItems::Get(int index) const
{
    check(index, Count());
    // The reference points into items_, so it holds only until the list next changes.
    return items_[static_cast<std::size_t>(index)];
}

int TListItems::Add(std::string text)
{
    const int index = Count();
    Insert(index, std::move(text));
    return index;
}

void TListItems::Insert(int index, std::string text)
{
    check(index, Count() + 1);
    beginInsertRows(QModelIndex(), index, index);
    items_.insert(items_.begin() + index, Limited(std::move(text)));
    endInsertRows();
}

void TListItems::InsertAll(int index, std::vector<std::string> texts)
{
    check(index, Count() + 1);
    // An empty insertion would announce a last row before its first (index - 1), which the model
    // protocol does not allow.
    if (texts.empty())
        return;
    std::vector<std::string> items = limited(std::move(texts));
    // The last row is inclusive: three texts at index 2 announce rows 2 to 4.
    beginInsertRows(QModelIndex(), index, index + static_cast<int>(items.size()) - 1);
    items_.insert(items_.begin() + index, std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    endInsertRows();
}

void TListItems::DeleteRange(int index, int count)
{
    // This comes before the checks, so index may equal Count() here, as when ApplySplice appends
    // and has nothing to remove.
    if (count == 0)
        return;
    check(index, Count());
    check(index + count - 1, Count());
    beginRemoveRows(QModelIndex(), index, index + count - 1);
    items_.erase(items_.begin() + index, items_.begin() + index + count);
    endRemoveRows();
}

void TListItems::Delete(int index)
{
    check(index, Count());
    beginRemoveRows(QModelIndex(), index, index);
    items_.erase(items_.begin() + index);
    endRemoveRows();
}

void TListItems::Exchange(int index1, int index2)
{
    check(index1, Count());
    check(index2, Count());
    // Both texts were cut when they were stored, so the swap needs no Limited.
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
    emit dataChanged(this->index(index1), this->index(index1));
    emit dataChanged(this->index(index2), this->index(index2));
}

void TListItems::Put(int index, std::string text)
{
    check(index, Count());
    items_[static_cast<std::size_t>(index)] = Limited(std::move(text));
    // The parameter hides QAbstractListModel::index, hence this->.
    emit dataChanged(this->index(index), this->index(index));
}

void TListItems::Clear()
{
    beginResetModel();
    items_.clear();
    endResetModel();
}

void TListItems::SetText(std::string_view text)
{
    // The lines are copied out before items_ is replaced, so `text` may even view one of the
    // current items.
    std::vector<std::string> items = limited(Lines(text));
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

std::vector<std::string> TListItems::Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF, which would otherwise add an empty line: in "a\r\nb" the
        // break at 1 moves i to 2 and the next line starts at 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string TListItems::Limited(std::string text)
{
    // Every UTF-16 unit takes at least one byte, so a short text needs no count.
    if (text.size() <= static_cast<std::size_t>(MaxLength))
        return text;
    int units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Four-byte sequences lie outside the Basic Multilingual Plane: a surrogate pair.
        const int needed = bytes == 4 ? 2 : 1;
        // A surrogate pair is kept whole or dropped: after 254 ASCII letters a four-byte character
        // would make 256 units, so the text ends at 254.
        if (units + needed > MaxLength)
            break;
        units += needed;
        i += bytes;
    }
    // A sequence broken off at the end of the text can carry i past it; without the min, resize
    // would pad with NULs.
    text.resize(std::min(i, text.size()));
    return text;
}

int TListItems::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : Count();
}

QVariant TListItems::data(const QModelIndex &index, int role) const
{
    // An index kept from before a removal may lie past the end, and then gives an empty value
    // instead of an exception.
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return QString::fromStdString(items_[static_cast<std::size_t>(index.row())]);
}

Qt::ItemFlags TListItems::flags(const QModelIndex &index) const
{
    // Not Qt::ItemIsEditable: the edit list box opens its own edit line.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}
