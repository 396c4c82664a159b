// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/component.h"

#include <QLabel>
#include <QPointer>

#include <string>

// One line of static text in a fixed rectangle: every paint fills the whole rectangle with
// Color, then writes the caption left-aligned, vertically centred, in the label's font (a run of
// blanks, which makes room for another label over it, three quarters of an em per blank) and the
// window text colour; no wrap, no resizing. In the "Symbol" face the caption's Latin letters show
// as the Greek letters of the Symbol encoding ("h" as η, "z" as ζ) while Caption keeps the letters;
// the accessible name is the text as shown, with the text of a label shown over its run of blanks
// in their place (SetOverlaidBy).
class TLabel : public QLabel, public TControl
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);

    const std::string &Caption() const { return caption_; }
    // Shows at once.
    void SetCaption(const std::string &caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // On (the default): the parent's font. Setting a font turns it off.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    const TFontDesign &Font() const { return font_; }
    void SetFont(const TFontDesign &font);
    // The caption as the label shows it.
    QString DisplayText() const;
    // `overlay` stands over this label's first run of blanks ("I   =" with its η): the
    // accessible name reads the two as one ("I η ="), now and after either caption changes.
    // The pixels stay as they are.
    void SetOverlaidBy(TLabel &overlay);

    QWidget *Widget() override { return this; }
    bool SetProperty(std::string_view property, const TPropertyValue &value) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyFont();
    void showCaption();
    void nameShown();

    std::string caption_;
    TColor color_ = clDlgWindow;
    bool parentFont_ = true;
    TFontDesign font_;
    QPointer<TLabel> overlay_;
    QPointer<TLabel> underneath_;
};
