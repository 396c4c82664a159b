// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/corner_paste.h"

#include "window/pasted_columns.h"

#include "classlib/edit_list_box.h"
#include "classlib/national.h"

#include <QMessageBox>

#include <utility>

namespace
{

// Whether the paste of `text` into `into` is taken care of.
bool pasteCorners(TEditListBox &into, TEditListBox &y, TEditListBox &z, const std::string &text)
{
    PastedColumns pasted = readPastedColumns(text, DecimalSeparator());
    switch (pasted.kind) {
    case PastedColumns::Kind::Refused:
        QMessageBox::warning(into.window(), QStringLiteral("Einfügen"),
                             QString::fromStdString(pasted.refusal));
        // A refusal counts as taken care of too: the user has seen the reason, so the list's own
        // paste must not follow.
        return true;
    case PastedColumns::Kind::TwoColumns: {
        // Counted before the columns are moved from below, since a moved-from vector's size can't
        // be relied on.
        const std::size_t corners = pasted.first.size();
        const QString step = corners == 1
                                 ? QStringLiteral("Einfügen einer Ecke")
                                 : QStringLiteral("Einfügen von %1 Ecken").arg(qulonglong{corners});
        into.InsertRows(step, {{&y, std::move(pasted.first)}, {&z, std::move(pasted.second)}});
        return true;
    }
    // One column falls through to false, which leaves the text to the list's own paste.
    case PastedColumns::Kind::OneColumn:
        break;
    }
    return false;
}

} // namespace

void TakeCornerPastes(TEditListBox &y, TEditListBox &z)
{
    // The pointer is captured by value because it changes with each pass; y and z are captured by
    // reference, so both lists must outlive these handlers.
    for (TEditListBox *list : {&y, &z})
        list->PasteText = [list, &y, &z](const std::string &text) {
            return pasteCorners(*list, y, z, text);
        };
}
