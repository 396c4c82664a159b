// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/component.h"

#include <QPushButton>

#include <string>

// A push button with a caption ("~" marks the mnemonic letter, as in "~Ok"). OnClick fires on a
// mouse click and, while the button has the focus, on Space, Return or Enter.
class TButton : public QPushButton, public TControl
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

    const std::string &Caption() const { return caption_; }
    void SetCaption(const std::string &caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    void SetFont(const TFontDesign &font);

    TNotifyEvent OnClick;

    QWidget *Widget() override { return this; }
    bool SetProperty(std::string_view property, const TPropertyValue &value) override;
    TNotifyEvent *NotifyEvent(std::string_view event) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::string caption_;
    TColor color_ = clBtnFace;
    bool parentFont_ = true;
    TFontDesign font_;
};
