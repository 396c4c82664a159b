// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

// The one-line field that an edit list box opens over the row being edited. It only reports
// how the user ends the edit; the list box decides what storing means.
class ItemEditLine : public QLineEdit
{
    Q_OBJECT

public:
    explicit ItemEditLine(QWidget *parent = nullptr);

signals:
    // Enter (step 0), Up arrow (step -1) or Down arrow (step +1): store, then select the item
    // `step` rows away.
    void storeRequested(int step);
    void cancelRequested();
    // The focus moved to another widget of the window.
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
