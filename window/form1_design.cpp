// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1_design.h"

#include "base/types.h"

#include <optional>
#include <string>
#include <vector>

namespace
{

// One row of the design table. An empty optional is "not stored": the class default applies
// (a label's height of 20, a control outside the tab chain, the window's font, the class's own
// colour and stacking order).
struct ComponentRow {
    const char *ClassName;
    const char *Name;
    std::optional<std::string> Caption;
    int Left;
    // Counted upwards, so a larger value sits higher: the lists reach from 80 to 80 + 402 = 482,
    // and Label1 above them starts at 485, within the client height of 515.
    int Bottom;
    int Width;
    std::optional<int> Height;
    std::optional<int> TabOrder;
    std::optional<TFontDesign> Font;
    std::optional<TColor> Color;
    // Needed where labels overlap. Label14 spans 420 to 489 and Label10 428 to 441 in the same
    // row, so Label14 asks for zoBottom to lie behind; in front, its own background could cover
    // the smaller sign. Label15 and Label11 are the same case one row down.
    std::optional<std::string> ZOrder;
    std::vector<TEventBinding> Events;
    std::optional<std::string> Items;
};

// Three names for one value: each says in the table why a cell is empty. toDesign sees only an
// empty optional and stores nothing.
constexpr std::nullopt_t classDefault = std::nullopt;
constexpr std::nullopt_t none = std::nullopt;
constexpr std::nullopt_t windowFont = std::nullopt;

const TFontDesign symbol10{"Symbol", 10};
const TFontDesign systemVio4{"System VIO", 4};
const TFontDesign systemVio5{"System VIO", 5};

// The example hexagon (0, 0), (100, 0), (100, 50), (150, 150), (50, 100), (0, 50); the lists
// add their empty entry line themselves once the window is on the screen.
const std::string itemsY = "0\r\n100\r\n100\r\n150\r\n50\r\n0";
// Paired with itemsY by position: the third entries, 100 and 50, make the corner (100, 50). Both
// texts must keep the same number of entries, six here, or a corner loses one of its coordinates.
const std::string itemsZ = "0\r\n0\r\n50\r\n150\r\n100\r\n50";

// Handlers are named by text, so the compiler does not catch a misspelt one. Both lists share this
// binding, so entering either runs EditListBox1OnEnter.
const TEventBinding onEnter{"OnEnter", "EditListBox1OnEnter"};
const TEventBinding onPaint{"OnPaint", "PaintBox1OnPaint"};
const TEventBinding onClick1{"OnClick", "Button1OnClick"};
const TEventBinding onClick2{"OnClick", "Button2OnClick"};

// clang-format off
std::vector<ComponentRow> componentRows()
{
    // Form1Design appends the components in the order of these rows, so moving a row moves the
    // component. Cells are matched to ComponentRow's fields by position alone; Left, Bottom and
    // Width are all plain ints, and swapping two of them would still compile.
    return {
    //   Class           Name            Caption                    Left Bottom Width Height        Tab   Font        Colour        ZOrder        Events      Items
        {"TEditListBox", "EditListBox1", "y",                         12,   80,  121, 402,          0,    windowFont, classDefault, classDefault, {onEnter},  itemsY},
        {"TEditListBox", "EditListBox2", "z",                        136,   80,  121, 402,          1,    windowFont, classDefault, classDefault, {onEnter},  itemsZ},
        {"TPaintBox",    "PaintBox1",    none,                       289,   76,  401, 401,          none, windowFont, clDlgWindow,  classDefault, {onPaint},  none},
        {"TLabel",       "Label1",       "Schwerpunkt von Flächen",   12,  485,  233, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label2",       "A=",                        16,   36,   85, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label3",       "Label3",                    16,   12,   81, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label4",       "ys=",                      128,   36,   85, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label5",       "zs=",                      128,   12,   81, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label6",       "Iy=",                      236,   36,   73, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label7",       "Iz=",                      236,   12,   73, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label8",       "Iyz=",                     332,   36,   73, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label9",       "a=",                       332,   12,   69, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label10",      "h",                        428,   36,   13, classDefault, none, symbol10,   clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label11",      "z",                        428,   12,   13, classDefault, none, symbol10,   clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label12",      "z",                        284,  488,   13, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label13",      "y",                        700,   64,    9, classDefault, none, windowFont, clDlgWindow,  classDefault, {},         none},
        {"TButton",      "Button1",      "Berechnen",                576,    4,  105, 26,           2,    windowFont, classDefault, classDefault, {onClick1}, none},
        {"TButton",      "Button2",      "Info",                     576,   32,  105, 25,           3,    windowFont, classDefault, classDefault, {onClick2}, none},
        {"TLabel",       "Label14",      "I",                        420,   36,   69, classDefault, none, windowFont, clDlgWindow,  "zoBottom",   {},         none},
        {"TLabel",       "Label15",      "I",                        420,   12,   73, classDefault, none, windowFont, clDlgWindow,  "zoBottom",   {},         none},
        {"TLabel",       "Label16",      "400",                      264,  468,   21, 12,           none, systemVio4, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label17",      "0",                        280,   60,    9, 12,           none, systemVio5, clDlgWindow,  classDefault, {},         none},
        {"TLabel",       "Label18",      "400",                      676,   64,   21, 8,            none, systemVio4, clDlgWindow,  classDefault, {},         none},
    };
}
// clang-format on

TComponentDesign toDesign(const ComponentRow &row)
{
    TComponentDesign design{row.ClassName, row.Name, {}, row.Events};
    auto &properties = design.Properties;
    // An empty cell leaves the property out altogether instead of writing a default value. Label1
    // therefore ends up with Caption, Left, Bottom, Width and Color, and nothing about height, tab
    // order, font or stacking.
    if (row.Caption)
        properties.emplace_back("Caption", *row.Caption);
    properties.emplace_back("Left", row.Left);
    properties.emplace_back("Bottom", row.Bottom);
    properties.emplace_back("Width", row.Width);
    if (row.Height)
        properties.emplace_back("Height", *row.Height);
    if (row.TabOrder)
        properties.emplace_back("TabOrder", *row.TabOrder);
    // A font of its own takes two entries, and ParentFont comes first: the list keeps its order,
    // so whoever applies it from front to back cuts the tie to the window's font before setting
    // the new one.
    if (row.Font) {
        properties.emplace_back("ParentFont", false);
        properties.emplace_back("Font", *row.Font);
    }
    if (row.Color)
        properties.emplace_back("Color", *row.Color);
    if (row.ZOrder)
        properties.emplace_back("ZOrder", *row.ZOrder);
    if (row.Items)
        properties.emplace_back("Items", *row.Items);
    return design;
}

} // namespace

// Builds a fresh design at each call. The stored frame of 719 by 547 around a client area of 711
// by 515 leaves 8 in width and 32 in height for the decoration.
TFormDesign Form1Design()
{
    TFormDesign design;
    design.ClassName = "TForm1";
    design.Name = "Form1";
    // The frame size comes before the client size: the client size is what the window gets,
    // the frame size only places the frame until the window manager reports its decoration.
    // Colour and font are the class defaults (clDlgWindow, the desktop's default font), and the
    // sizeable frame carries the system menu, minimise and maximise buttons.
    design.Properties = {
        {"Caption", std::string("Velmaro v0.1ß")},
        {"Left", 267},
        {"Bottom", 18},
        {"Width", 719},
        {"Height", 547},
        {"ClientWidth", 711},
        {"ClientHeight", 515},
        {"BorderStyle", std::string("bsSizeable")},
        {"WindowState", std::string("wsNormal")},
        {"Position", std::string("poDesigned")},
        {"Icon", std::string(":/icons/n-eck.xpm")},
    };
    design.Events = {{"OnCreate", "Form1OnCreate"}};
    // The rows are a temporary that lives until the loop ends; toDesign copies what it needs, and
    // the class and component names point to string literals.
    for (const ComponentRow &row : componentRows())
        design.Components.push_back(toDesign(row));
    return design;
}
