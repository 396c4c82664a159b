// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/corner_columns.h"
#include "base/types.h"
#include "classlib/form.h"

#include <cstdint>
#include <optional>
#include <string>

class TButton;
class TEditListBox;
class TLabel;
class TPaintBox;

// The main window. Its design (window/form1_design.h) names the components and binds their
// events to the handlers below by name; the loader fills the component fields. Everything else
// the window holds is the state of the last check: rc, Anz, MS, zmax and ymax, all zero until
// the drawing area first paints.
class TForm1 : public TForm
{
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Filled from the design, in design order; owned by the window, never replaced.
    TEditListBox *EditListBox1 = nullptr; // y of the corners
    TEditListBox *EditListBox2 = nullptr; // z of the corners
    TPaintBox *PaintBox1 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *Label6 = nullptr;
    TLabel *Label7 = nullptr;
    TLabel *Label8 = nullptr;
    TLabel *Label9 = nullptr;
    TLabel *Label10 = nullptr;
    TLabel *Label11 = nullptr;
    TLabel *Label12 = nullptr;
    TLabel *Label13 = nullptr;
    TButton *Button1 = nullptr; // "Berechnen"
    TButton *Button2 = nullptr; // "Info"
    TLabel *Label14 = nullptr;
    TLabel *Label15 = nullptr;
    TLabel *Label16 = nullptr;
    TLabel *Label17 = nullptr;
    TLabel *Label18 = nullptr;

    TRect rc;              // the drawing area's rectangle in drawing units
    std::uint16_t Anz = 0; // index of the last corner
    double MS = 0;         // section units per drawing unit
    double zmax = 0;       // running maxima of the rounded coordinates
    double ymax = 0;

    // Published: bound to the design's events by these names. None of them uses its sender.
    void Form1OnCreate(TComponent *Sender);
    void EditListBox1OnEnter();
    void Button1OnClick(TComponent *Sender);
    void Button2OnClick();
    void PaintBox1OnPaint(TComponent *Sender, const TRect &rec);

    // The vertex check: Anz, the running maxima and MS from the lists; Label3 and Label8.
    void KPruefung();
    // Area and centroid of the corners 0..Anz; the result labels.
    void Berechnung(double &A, double &ys, double &zs);
    void ZeichneErgebnis();
    void LoescheZeichnung();
    void ZeichneUmriss();

    // Names the drawing area for assistive technology, once the design is loaded.
    void Loaded() override;

private:
    // The corners of the two lists as read so far, for the separator of `corners_`. Made on the
    // first read; an item edited in place is forgotten, any other change of a list drops it all.
    CornerColumns &corners();
    void watchLists();
    void describeDrawing(const std::string &description);

    std::optional<CornerColumns> corners_;
    bool watching_ = false;
};

// The one main window; set before its Form1OnCreate runs.
extern TForm1 *Form1;

// The unit's initialisation: registers the classes of the design. The start-up runs it once,
// after the class library is ready.
void Unit1Initialization();
