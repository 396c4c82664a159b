// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListView>

// The list part of an edit list box: one line per item, uniform row heights so that tens of
// thousands of rows lay out and paint in milliseconds. It turns the user's keys and clicks
// into requests; the list box carries them out on its items.
class ItemListView : public QListView
{
    Q_OBJECT

public:
    explicit ItemListView(QWidget *parent = nullptr);

    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);

    // While set, taking the focus reports no focusEntered(): the list box reports it itself
    // once it has finished the step that moved the focus.
    void setFocusQuietly(bool quiet) { quietFocus_ = quiet; }

signals:
    // The list received the focus from the user or from the program, not merely back from
    // another window or a popup.
    void focusEntered();
    // Open the edit line on `row`: with the item's text all selected, or holding `typed`.
    void editRequested(int row, const QString &typed);
    void newRequested();
    void deleteRequested();
    void pasteRequested();
    void copyRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool quietFocus_ = false;
};
