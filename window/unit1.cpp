// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/unit1.h"

#include "window/captions.h"
#include "window/drawing_description.h"
#include "window/info_message.h"

#include "drawing/axis_frame.h"
#include "drawing/centroid_marker.h"
#include "drawing/clearing.h"
#include "drawing/outline.h"

#include "analysis/section_properties.h"
#include "analysis/vertex_check.h"
#include "classlib/button.h"
#include "classlib/class_registry.h"
#include "classlib/edit_list_box.h"
#include "classlib/label.h"
#include "classlib/message_box.h"
#include "classlib/national.h"
#include "classlib/paint_box.h"

#include <QAbstractItemModel>

#include <string>

// Connects the main window's lists, buttons and paint box to the free functions that check,
// calculate and draw a section. Painting, entering a list and Button1 all go through
// EditListBox1OnEnter, which checks the lists, clears the drawing and draws the outline; Button1
// then adds the result labels and the centroid. The check leaves Anz, MS and the maxima in the
// window, and the later steps read them, so it has to run first. Corner values come from a cache
// that signals of the two lists keep up to date.
TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    // The design finds fields and handlers by these strings, so each has to stay equal to the name
    // used there, even if the member is renamed.
    PublishField("EditListBox1", EditListBox1);
    PublishField("EditListBox2", EditListBox2);
    PublishField("PaintBox1", PaintBox1);
    PublishField("Label1", Label1);
    PublishField("Label2", Label2);
    PublishField("Label3", Label3);
    PublishField("Label4", Label4);
    PublishField("Label5", Label5);
    PublishField("Label6", Label6);
    PublishField("Label7", Label7);
    PublishField("Label8", Label8);
    PublishField("Label9", Label9);
    PublishField("Label10", Label10);
    PublishField("Label11", Label11);
    PublishField("Label12", Label12);
    PublishField("Label13", Label13);
    PublishField("Button1", Button1);
    PublishField("Button2", Button2);
    PublishField("Label14", Label14);
    PublishField("Label15", Label15);
    PublishField("Label16", Label16);
    PublishField("Label17", Label17);
    PublishField("Label18", Label18);

    PublishMethod("Form1OnCreate", &TForm1::Form1OnCreate);
    PublishMethod("EditListBox1OnEnter", &TForm1::EditListBox1OnEnter);
    PublishMethod("Button1OnClick", &TForm1::Button1OnClick);
    PublishMethod("Button2OnClick", &TForm1::Button2OnClick);
    PublishMethod("PaintBox1OnPaint", &TForm1::PaintBox1OnPaint);
}

void TForm1::Form1OnCreate(TComponent *)
{
    Label2->SetCaption(kCaptionArea);
    Label4->SetCaption(kCaptionYs);
    Label5->SetCaption(kCaptionZs);
    Label3->SetCaption("");
    Label6->SetCaption(kCaptionIy);
    Label7->SetCaption(kCaptionIz);
    Label8->SetCaption(kCaptionIyz);
    Label9->SetCaption(kCaptionAlpha);
    Label14->SetCaption(kCaptionPrincipalAtStart);
    Label15->SetCaption(kCaptionPrincipalAtStart);
    // Shown as eta and zeta in the labels' Symbol font.
    Label10->SetCaption("h");
    Label11->SetCaption("z");
    // The window is not on the screen yet, so the message comes up first and alone.
    Button2OnClick();
}

void TForm1::EditListBox1OnEnter()
{
    // The axes come first: a check that fails leaves them drawn and the area as it was.
    ::ZeichneAchsen(Canvas());
    // Sets the Anz, MS and maxima that the description, the axis labels and the outline below
    // read. An exception from it skips all of them.
    KPruefung();
    LoescheZeichnung();
    describeDrawing(DrawingDescription(Anz, DecimalSeparator()));
    const std::string axisValue = axisLabelText(ymax, zmax, DecimalSeparator());
    Label16->SetCaption(axisValue);
    Label18->SetCaption(axisValue);
    ZeichneUmriss();
}

// The redraw comes first because Berechnung needs Anz and ZeichneErgebnis needs MS from the check;
// a check that throws ends the click before a result label changes.
void TForm1::Button1OnClick(TComponent *)
{
    EditListBox1OnEnter();
    double A = 0;
    double ys = 0;
    double zs = 0;
    Berechnung(A, ys, zs);
    ZeichneErgebnis();
}

void TForm1::Button2OnClick()
{
    ShowMessage(InfoMessageText());
}

void TForm1::PaintBox1OnPaint(TComponent *, const TRect &)
{
    EditListBox1OnEnter();
}

void TForm1::KPruefung()
{
    // The check starts from the members, so the maxima of earlier checks carry over into this one.
    CheckState state{Anz, MS, zmax, ymax};
    // A check that fails halfway keeps what it did: Anz is set and the maxima keep any rise.
    struct CopyBack {
        TForm1 &form;
        const CheckState &state;
        // Runs on a normal return and while an exception unwinds. copyBack is declared after state
        // and so destroyed before it, which keeps the reference valid here.
        ~CopyBack()
        {
            form.Anz = state.Anz;
            form.MS = state.MS;
            form.zmax = state.zmax;
            form.ymax = state.ymax;
        }
    } copyBack{*this, state};

    ::KPruefung(corners(), state);
    // Reached only when the check returned; after an exception both labels keep their former text.
    const CheckCaptions captions = checkCaptions(state, DecimalSeparator());
    Label3->SetCaption(captions.scale);
    Label8->SetCaption(captions.cornerCount);
}

// Anz is the index of the last corner, not a count: 3 means the four corners 0 to 3. It has to
// come from a check of the present lists.
void TForm1::Berechnung(double &A, double &ys, double &zs)
{
    const SectionProperties properties = ::Berechnung(corners(), Anz);
    A = properties.A;
    ys = properties.ys;
    zs = properties.zs;
    const SectionCaptions captions = sectionCaptions(properties, DecimalSeparator());
    Label2->SetCaption(captions.Label2);
    Label4->SetCaption(captions.Label4);
    Label5->SetCaption(captions.Label5);
    Label6->SetCaption(kCaptionIy);
    Label7->SetCaption(kCaptionIz);
    Label9->SetCaption(kCaptionAlpha);
    Label14->SetCaption(kCaptionPrincipal);
    Label15->SetCaption(kCaptionPrincipal);
}

// Clears nothing itself and draws onto what the paint box already shows, so the outline has to be
// there and MS set before the call.
void TForm1::ZeichneErgebnis()
{
    // Berechnung runs again here and writes the result labels once more, with the same texts.
    double A = 0;
    double ys = 0;
    double zs = 0;
    Berechnung(A, ys, zs);
    ::ZeichneErgebnis(PaintBox1->Canvas(), ys, zs, MS);
    describeDrawing(DrawingDescription(Anz, ys, zs, DecimalSeparator()));
}

void TForm1::LoescheZeichnung()
{
    ::LoescheZeichnung(PaintBox1->Canvas(), rc);
}

void TForm1::ZeichneUmriss()
{
    ::ZeichneUmriss(PaintBox1->Canvas(), corners(), Anz, MS);
}

// The reference holds only until a list changes its rows or the separator changes, since both
// replace the cache. Callers fetch it anew for each use instead of keeping it.
CornerColumns &TForm1::corners()
{
    watchLists();
    // The separator decides how a text is read as a number, so values read with another one cannot
    // be reused.
    if (!corners_ || corners_->separator() != DecimalSeparator())
        corners_.emplace(EditListBox1->Items, EditListBox2->Items, DecimalSeparator());
    return *corners_;
}

// Connects on first use, not in the constructor, where the list pointers are still null. The flag
// keeps later calls from connecting the same slots again.
void TForm1::watchLists()
{
    if (watching_)
        return;
    watching_ = true;
    const auto watch = [this](QAbstractItemModel *list, void (CornerColumns::*forget)(int, int)) {
        // An edit in place leaves the row numbers as they are, so only the rows first to last are
        // forgotten: an edit of row 2 forgets row 2 alone. Without a cache there is nothing to
        // forget.
        connect(list, &QAbstractItemModel::dataChanged, this,
                [this, forget](const QModelIndex &first, const QModelIndex &last) {
                    if (corners_)
                        ((*corners_).*forget)(first.row(), last.row());
                });
        // These changes can shift which row a cached value belongs to, so none is kept; the next
        // corners() call builds a new cache.
        const auto drop = [this] { corners_.reset(); };
        connect(list, &QAbstractItemModel::rowsInserted, this, drop);
        connect(list, &QAbstractItemModel::rowsRemoved, this, drop);
        connect(list, &QAbstractItemModel::rowsMoved, this, drop);
        connect(list, &QAbstractItemModel::modelReset, this, drop);
        connect(list, &QAbstractItemModel::layoutChanged, this, drop);
    };
    // Each list forgets only its own coordinate: editing a y keeps the z values already read.
    watch(&EditListBox1->Items, &CornerColumns::forgetY);
    watch(&EditListBox2->Items, &CornerColumns::forgetZ);
}

// Needs the paint box and the labels, which are null until the design has been loaded.
void TForm1::Loaded()
{
    TForm::Loaded();
    PaintBox1->setAccessibleName(QString::fromUtf8(DrawingName));
    // The principal moments' labels show their Greek letter from a label of its own.
    Label14->SetOverlaidBy(*Label10);
    Label15->SetOverlaidBy(*Label11);
}

void TForm1::describeDrawing(const std::string &description)
{
    PaintBox1->setAccessibleDescription(QString::fromStdString(description));
}

// A component class newly used in the design needs an entry here under the name the design gives
// it.
void Unit1Initialization()
{
    RegisterClasses({ComponentClass<TForm1>("TForm1"), ComponentClass<TEditListBox>("TEditListBox"),
                     ComponentClass<TPaintBox>("TPaintBox"), ComponentClass<TLabel>("TLabel"),
                     ComponentClass<TButton>("TButton")});
}
