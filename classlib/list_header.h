// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The strip along the top of an edit list box: light grey, the caption at its left and the
// four picture buttons New, Del, Up and Down at its right, each a fixed distance from the
// right edge. The buttons take no focus, so that pressing one leaves the focus where it was.
class ListHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StripHeight = 28;
    static constexpr int ButtonSize = 26;
    // Left edges of New, Del, Up and Down, counted back from the right edge.
    static constexpr int ButtonOffsets[] = {105, 79, 53, 27};
    static constexpr QRgb StripColor = 0xCCCCCC;

    enum Button { New, Del, Up, Down };

    explicit ListHeader(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;
    QToolButton *button(Button which) const { return buttons_[which]; }

signals:
    void clicked(ListHeader::Button which);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *caption_;
    QToolButton *buttons_[4];
};
