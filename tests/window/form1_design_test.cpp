// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as built from its stored design, against the design table: each component's
// class, name, rectangle (Left and Bottom from the client area's lower left corner, y upwards),
// caption after Form1OnCreate, font, colour, stacking, tab order and event binding; the window's
// own properties; resizing; and a screenshot with every component at its rectangle.

#include "support/started_form1.h"

#include "classlib/button.h"
#include "classlib/canvas.h"
#include "classlib/edit_list_box.h"
#include "classlib/item_list_view.h"
#include "classlib/label.h"
#include "classlib/paint_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{

// The designed client size. window() checks the form against it, the resize test goes back to it,
// and designedRect() takes its height as the default for turning y around.
constexpr int clientWidth = 711;
constexpr int clientHeight = 515;

// The rectangle of a component in Qt's y-down client coordinates.
QRect designedRect(int left, int bottom, int width, int height, int client = clientHeight)
{
    // Bottom counts upwards from the lower edge, so the top in Qt is what remains above the
    // component: EditListBox1 with Bottom 80 and Height 402 gets 515 - 80 - 402 = 33, and 318 in a
    // client area 800 high.
    return {left, client - bottom - height, width, height};
}

// Told by dynamic_cast rather than by a stored name. "unknown" matches no row of the table, so a
// component of another class fails in components().
QString classOf(TComponent *component)
{
    if (dynamic_cast<TEditListBox *>(component))
        return "TEditListBox";
    if (dynamic_cast<TPaintBox *>(component))
        return "TPaintBox";
    if (dynamic_cast<TLabel *>(component))
        return "TLabel";
    if (dynamic_cast<TButton *>(component))
        return "TButton";
    return "unknown";
}

// No value, as for a paint box, differs from an empty caption: initTestCase() makes no entry for
// the former and an empty entry for the latter.
std::optional<std::string> captionOf(TComponent *component)
{
    if (auto *list = dynamic_cast<TEditListBox *>(component))
        return list->Caption();
    if (auto *label = dynamic_cast<TLabel *>(component))
        return label->Caption();
    if (auto *button = dynamic_cast<TButton *>(component))
        return button->Caption();
    return std::nullopt;
}

TColor colorOf(TComponent *component)
{
    if (auto *list = dynamic_cast<TEditListBox *>(component))
        return list->Color();
    if (auto *box = dynamic_cast<TPaintBox *>(component))
        return box->Color();
    if (auto *label = dynamic_cast<TLabel *>(component))
        return label->Color();
    if (auto *button = dynamic_cast<TButton *>(component))
        return button->Color();
    // Also the answer for a class not listed above, so the result means a colour only once
    // classOf() has been checked, as components() does.
    return 0;
}

QWidget *widgetOf(TComponent *component)
{
    auto *control = dynamic_cast<TControl *>(component);
    // The cast gives nullptr for a component that is no control and for a null component, so both
    // end as nullptr here.
    return control ? control->Widget() : nullptr;
}

// The component whose widget holds `widget`, or nullptr.
TComponent *ownerOf(QWidget *widget)
{
    // The focus can sit on an inner widget, such as the list inside a TEditListBox, so climb until
    // the direct child of Form1 is reached. A widget outside Form1 climbs to nullptr.
    for (; widget && widget->parentWidget() != Form1; widget = widget->parentWidget()) {
    }
    if (!widget)
        return nullptr;
    for (const auto &component : Form1->Components()) {
        if (widgetOf(component.get()) == widget)
            return component.get();
    }
    return nullptr;
}

// Position among the client area's children from the bottom of the stack.
int stackIndex(QWidget *widget)
{
    // Qt keeps child widgets in stacking order, the topmost last, and moves them in this list on
    // raise() and lower(). A higher index therefore means painted later and lying on top.
    int index = 0;
    for (QObject *child : Form1->children()) {
        if (child == widget)
            return index;
        // Children that are no widgets have no place in the stack and must not shift the count.
        if (child->isWidgetType())
            ++index;
    }
    // Not a direct child of Form1. components() checks the parent before it relies on an index.
    return -1;
}

} // namespace

// Qt Test runs the slots in the order declared here, and all of them share one window. A test that
// changes it has to put it back; only principalMomentRowsReadAsDesigned() leaves its changes, so
// it has to stay last.
class Form1DesignTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void window();
    void icon();
    void fieldsReferToTheComponentsInDesignOrder();
    void components_data();
    void components();
    void resizingKeepsTheLowerLeftCorner_data();
    void resizingKeepsTheLowerLeftCorner();
    void screenshot();
    void principalMomentRowsReadAsDesigned_data();
    void principalMomentRowsReadAsDesigned();

private:
    // Made in initTestCase() and held until cleanupTestCase(); the tests reach the window through
    // the global Form1 in between.
    std::unique_ptr<StartedForm1> started_;
    // By component name, filled before the window is first shown. A component without a caption
    // has no entry.
    std::map<std::string, std::string> captionsAfterCreate_;
    // The position in this list is the tab order that the table expects, with EditListBox1 at 0.
    QList<TComponent *> tabChain_;
};

void Form1DesignTest::initTestCase()
{
    started_ = std::make_unique<StartedForm1>();
    // A failure in initTestCase() keeps Qt Test from running the test functions, so they need not
    // check for a missing window.
    QVERIFY(started_->created());
    // The refresh at the first paint writes some captions anew: take them as Form1OnCreate
    // left them.
    for (const auto &component : Form1->Components()) {
        if (auto caption = captionOf(component.get()))
            captionsAfterCreate_[component->Name] = *caption;
    }
    QVERIFY(started_->show());
    Form1->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the walk below would have
    // nothing to send its keys to.
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    // The tab chain as the user walks it, from the y list on.
    Form1->EditListBox1->List()->setFocus(Qt::TabFocusReason);
    tabChain_ << ownerOf(QApplication::focusWidget());
    // Ends when the focus is back at the first component. With the four designed stops, three
    // steps add a component and the fourth returns to EditListBox1; the bound of 10 ends a walk
    // that never returns.
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TComponent *next = ownerOf(QApplication::focusWidget());
        if (next == tabChain_.front())
            break;
        tabChain_ << next;
    }
}

void Form1DesignTest::cleanupTestCase()
{
    // Ends the window while the QApplication made by QTEST_MAIN still exists.
    started_.reset();
}

void Form1DesignTest::window()
{
    TForm1 &form = *Form1;
    QCOMPARE(form.Caption(), std::string("Velmaro v0.1ß"));
    // The caption is checked on Qt's side as well, so a caption that is stored but does not reach
    // the real window title fails here.
    QCOMPARE(form.windowTitle(), QString("Velmaro v0.1ß"));
    QCOMPARE(form.ClientWidth(), clientWidth);
    QCOMPARE(form.ClientHeight(), clientHeight);
    QCOMPARE(form.Left(), 267);
    QCOMPARE(form.Bottom(), 18);
    QCOMPARE(form.Color(), clDlgWindow);
    QCOMPARE(form.font(), QApplication::font());
    QCOMPARE(form.WindowState(), wsNormal);
    // The same state as the line above, asked of the widget itself.
    QVERIFY(!form.isMaximized() && !form.isMinimized());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // An event carries its handler's place as class and method joined by a dot; components()
    // builds the same form for the other bindings.
    QCOMPARE(form.OnCreate.Location, std::string("TForm1.Form1OnCreate"));
    QCOMPARE(form.Name, std::string("Form1"));
    QCOMPARE(form.ClassName(), std::string("TForm1"));
}

// A polygon in blue around its centroid in red, 32 by 32.
void Form1DesignTest::icon()
{
    const QIcon icon = Form1->windowIcon();
    // The icon has to hold this size itself, as pixmap() could otherwise hand out a picture scaled
    // down from another size.
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage picture = icon.pixmap(32, 32).toImage();
    QCOMPARE(picture.size(), QSize(32, 32));
    int blue = 0;
    int red = 0;
    int clear = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // qRgb() gives full opacity, so only pixels of exactly the pure colour count; blended
            // or half transparent edge pixels belong to none of the three sums.
            blue += pixel == qRgb(0, 0, 255) ? 1 : 0;
            red += pixel == qRgb(255, 0, 0) ? 1 : 0;
            clear += qAlpha(pixel) == 0 ? 1 : 0;
        }
    }
    // Limits instead of exact counts, out of 1024 pixels: an outline of more than 60, a small
    // marker of 5 to 19, and more than 200 fully transparent ones.
    QVERIFY2(blue > 60, qPrintable(QString::number(blue)));
    QVERIFY(red > 4 && red < 20);
    QVERIFY(clear > 200);
    // The centroid lies inside the outline: blue on both sides of the red marker's row.
    int markerRow = -1;
    // Finds the topmost row with a red pixel. The outer condition ends the search after that row,
    // and -1 remains if there is no red at all.
    for (int y = 0; y < 32 && markerRow < 0; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (picture.pixel(x, y) == qRgb(255, 0, 0)) {
                markerRow = y;
                break;
            }
        }
    }
    QVERIFY(markerRow > 0);
    bool blueLeft = false;
    bool blueRight = false;
    bool redSeen = false;
    for (int x = 0; x < 32; ++x) {
        // One row below the marker's first row. Blue met before the first red pixel counts as
        // left, blue after it as right; a row without red leaves blueRight false and fails.
        const QRgb pixel = picture.pixel(x, markerRow + 1);
        redSeen = redSeen || pixel == qRgb(255, 0, 0);
        if (pixel == qRgb(0, 0, 255))
            (redSeen ? blueRight : blueLeft) = true;
    }
    QVERIFY(blueLeft && blueRight);
}

void Form1DesignTest::fieldsReferToTheComponentsInDesignOrder()
{
    TForm1 &f = *Form1;
    // The order of creation, in which Button1 and Button2 come between Label13 and Label14. The
    // stacking check in components() depends on this order too.
    const QList<TComponent *> fields = {
        f.EditListBox1, f.EditListBox2, f.PaintBox1, f.Label1,  f.Label2,  f.Label3,
        f.Label4,       f.Label5,       f.Label6,    f.Label7,  f.Label8,  f.Label9,
        f.Label10,      f.Label11,      f.Label12,   f.Label13, f.Button1, f.Button2,
        f.Label14,      f.Label15,      f.Label16,   f.Label17, f.Label18};
    // Equal sizes make the comparison below complete: a component that no field refers to would
    // fail here.
    QCOMPARE(static_cast<int>(f.Components().size()), fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        QVERIFY2(fields[i] != nullptr, qPrintable(QString::number(i)));
        QCOMPARE(fields[i], f.Components()[static_cast<std::size_t>(i)].get());
    }
}

// One row for each component. The row's name is also the key with which components() looks it up,
// so it must be the component's exact name.
void Form1DesignTest::components_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("tabOrder"); // -1: not in the tab chain
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontSize"); // 0 with an empty name: the window's font
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("zBottom");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("handler");

    // Stays empty: a row with this font name expects the font of Form1 itself, and its font size 0
    // is not looked at.
    const QString windowFont;
    // clang-format off
    //                                class           caption                    Left Bottom Width Height Tab windowFont Colour       zoBottom event      handler
    QTest::newRow("EditListBox1") << "TEditListBox" << "y"                       << 12  << 80  << 121 << 402 << 0  << windowFont << 0  << clEntryField << false << "OnEnter" << "EditListBox1OnEnter";
    // Both lists are bound to the same handler, so EditListBox1OnEnter here is intended to differ
    // from the component's name.
    QTest::newRow("EditListBox2") << "TEditListBox" << "z"                       << 136 << 80  << 121 << 402 << 1  << windowFont << 0  << clEntryField << false << "OnEnter" << "EditListBox1OnEnter";
    // The null QString() skips the caption check, as captionOf() gives nothing for a paint box.
    QTest::newRow("PaintBox1")    << "TPaintBox"    << QString()                 << 289 << 76  << 401 << 401 << -1 << windowFont << 0  << clDlgWindow  << true  << "OnPaint" << "PaintBox1OnPaint";
    QTest::newRow("Label1")       << "TLabel"       << "Schwerpunkt von Flächen" << 12  << 485 << 233 << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label2")       << "TLabel"       << "A="                      << 16  << 36  << 85  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    // An empty caption, not a null one: it is compared, so Label3 must really be empty after
    // Form1OnCreate.
    QTest::newRow("Label3")       << "TLabel"       << ""                        << 16  << 12  << 81  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label4")       << "TLabel"       << "ys="                     << 128 << 36  << 85  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label5")       << "TLabel"       << "zs="                     << 128 << 12  << 81  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label6")       << "TLabel"       << "Iy="                     << 236 << 36  << 73  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label7")       << "TLabel"       << "Iz="                     << 236 << 12  << 73  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label8")       << "TLabel"       << "Iyz="                    << 332 << 36  << 73  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label9")       << "TLabel"       << "α="                      << 332 << 12  << 69  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label10")      << "TLabel"       << "h"                       << 428 << 36  << 13  << 20  << -1 << "Symbol"     << 10 << clDlgWindow  << false << "" << "";
    QTest::newRow("Label11")      << "TLabel"       << "z"                       << 428 << 12  << 13  << 20  << -1 << "Symbol"     << 10 << clDlgWindow  << false << "" << "";
    QTest::newRow("Label12")      << "TLabel"       << "z"                       << 284 << 488 << 13  << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label13")      << "TLabel"       << "y"                       << 700 << 64  << 9   << 20  << -1 << windowFont << 0  << clDlgWindow  << false << "" << "";
    QTest::newRow("Button1")      << "TButton"      << "Berechnen"               << 576 << 4   << 105 << 26  << 2  << windowFont << 0  << clBtnFace    << false << "OnClick" << "Button1OnClick";
    QTest::newRow("Button2")      << "TButton"      << "Info"                    << 576 << 32  << 105 << 25  << 3  << windowFont << 0  << clBtnFace    << false << "OnClick" << "Button2OnClick";
    // Label14 and Label15 span the x range of Label10 and Label11, which were created earlier.
    // Being zoBottom keeps them beneath, so that the Greek letters stay visible.
    QTest::newRow("Label14")      << "TLabel"       << "I   ="                   << 420 << 36  << 69  << 20  << -1 << windowFont << 0  << clDlgWindow  << true  << "" << "";
    QTest::newRow("Label15")      << "TLabel"       << "I   ="                   << 420 << 12  << 73  << 20  << -1 << windowFont << 0  << clDlgWindow  << true  << "" << "";
    QTest::newRow("Label16")      << "TLabel"       << "400"                     << 264 << 468 << 21  << 12  << -1 << "System VIO" << 4  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label17")      << "TLabel"       << "0"                       << 280 << 60  << 9   << 12  << -1 << "System VIO" << 5  << clDlgWindow  << false << "" << "";
    QTest::newRow("Label18")      << "TLabel"       << "400"                     << 676 << 64  << 21  << 8   << -1 << "System VIO" << 4  << clDlgWindow  << false << "" << "";
    // clang-format on
}

void Form1DesignTest::components()
{
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, bottom);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, tabOrder);
    QFETCH(QString, fontName);
    QFETCH(int, fontSize);
    QFETCH(int, color);
    QFETCH(bool, zBottom);
    QFETCH(QString, event);
    QFETCH(QString, handler);

    const std::string name = QTest::currentDataTag();
    TComponent *component = Form1->FindComponent(name);
    QVERIFY(component != nullptr);
    QCOMPARE(classOf(component), className);
    QWidget *widget = widgetOf(component);
    QVERIFY(widget != nullptr);
    // geometry() is relative to the parent and stackIndex() looks only at direct children of
    // Form1, so the checks below hold only with this parent.
    QCOMPARE(widget->parentWidget(), Form1);
    QCOMPARE(widget->objectName(), QString::fromStdString(name));

    QCOMPARE(widget->geometry(), designedRect(left, bottom, width, height));

    // Compares the caption saved before the first paint, not the present one. at() would throw for
    // a component without an entry, which is why the null caption has to be skipped.
    if (!caption.isNull())
        QCOMPARE(QString::fromStdString(captionsAfterCreate_.at(name)), caption);

    if (fontName.isEmpty()) {
        QCOMPARE(widget->font(), Form1->font());
        if (auto *label = dynamic_cast<TLabel *>(component))
            QVERIFY(label->ParentFont());
    } else {
        // Only labels have a font of their own in the table; another class with a font name fails
        // at the next line.
        auto *label = dynamic_cast<TLabel *>(component);
        QVERIFY(label != nullptr);
        QVERIFY(!label->ParentFont());
        QCOMPARE(label->Font(), (TFontDesign{fontName.toStdString(), fontSize}));
    }

    QCOMPARE(colorOf(component), static_cast<TColor>(color));

    // zoBottom lies under every zoTop control; zoTop lies over every control created before it.
    const int index = stackIndex(widget);
    // True while the loop is at components created before the tested one. Label13 must lie above
    // Label12 for this reason, and above the later Label14 because that is zoBottom.
    bool before = true;
    for (const auto &other : Form1->Components()) {
        auto *control = dynamic_cast<TControl *>(other.get());
        if (other.get() == component) {
            before = false;
            continue;
        }
        const int otherIndex = stackIndex(control->Widget());
        const QByteArray which = QByteArray("against ") + other->Name.c_str();
        // Two zoBottom controls are not compared with each other. For two zoTop controls the check
        // is made in the row of the one created later.
        if (zBottom && control->ZOrder == zoTop)
            QVERIFY2(index < otherIndex, which);
        if (!zBottom && (control->ZOrder == zoBottom || before))
            QVERIFY2(index > otherIndex, which);
    }

    if (tabOrder < 0) {
        QVERIFY(!tabChain_.contains(component));
        // Asked in addition to the walked chain, so that the widget refuses the Tab focus by its
        // own policy.
        QVERIFY(!(widget->focusPolicy() & Qt::TabFocus));
    } else {
        // Checked before indexing, as a chain that came out too short would otherwise be read past
        // its end; the message gives its length.
        QVERIFY2(tabOrder < tabChain_.size(), qPrintable(QString::number(tabChain_.size())));
        QCOMPARE(tabChain_[tabOrder], component);
    }

    if (!event.isEmpty()) {
        const std::string location = "TForm1." + handler.toStdString();
        // Events come in two types, looked up one after the other: OnEnter and OnClick as
        // TNotifyEvent, OnPaint as TPaintEvent. Button1 expects "TForm1.Button1OnClick".
        if (TNotifyEvent *notify = component->NotifyEvent(event.toStdString()))
            QCOMPARE(notify->Location, location);
        else if (TPaintEvent *paint = component->PaintEvent(event.toStdString()))
            QCOMPARE(paint->Location, location);
        else
            QFAIL("the event is missing");
    }
}

void Form1DesignTest::resizingKeepsTheLowerLeftCorner_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("larger") << QSize(1000, 800);
    QTest::newRow("wider") << QSize(900, clientHeight);
    QTest::newRow("taller") << QSize(clientWidth, 700);
    // Smaller than the components need: with a height of 400 the top of EditListBox1 goes to 400 -
    // 80 - 402 = -82, and it must neither be moved nor shrunk to fit.
    QTest::newRow("smaller") << QSize(600, 400);
}

void Form1DesignTest::resizingKeepsTheLowerLeftCorner()
{
    QFETCH(QSize, client);
    // The check macros return from the function on failure, so a destructor gives the next row and
    // the later tests the designed size back in either case.
    struct Restore {
        ~Restore() { Form1->resize(clientWidth, clientHeight); }
    } restore;
    Form1->resize(client);
    // Waits for the new size, since the window system may apply a resize later.
    QTRY_COMPARE(Form1->size(), client);
    for (const auto &component : Form1->Components()) {
        auto *control = dynamic_cast<TControl *>(component.get());
        // Only the client height enters the conversion. Button1, with Bottom 4 and Height 26,
        // moves from y 485 to 670 when the height grows from 515 to 700, while its x stays.
        const QRect expected = designedRect(control->Left, control->Bottom, control->Width,
                                            control->Height, client.height());
        QVERIFY2(control->Widget()->geometry() == expected, component->Name.c_str());
    }
}

// In the window's own picture, every label, both lists and both buttons show at their designed
// rectangles: the part of each that nothing above it covers looks exactly as the component
// painted alone, and every label fills its whole rectangle. The labels get colours of their own
// for this, as they would all blend into the window otherwise.
void Form1DesignTest::screenshot()
{
    // Gives the labels their colours back at the end of the test, also when a check returns early.
    struct LabelColours {
        std::map<TLabel *, TColor> saved;
        ~LabelColours()
        {
            for (auto [label, colour] : saved)
                label->SetColor(colour);
        }
    } colours;
    int shade = 0;
    for (const auto &component : Form1->Components()) {
        if (auto *label = dynamic_cast<TLabel *>(component.get())) {
            colours.saved[label] = label->Color();
            ++shade;
            // The counter starts at 1 and changes two of the three colour parts, so each of the 18
            // labels has its own colour: 9 and 246 for the first, 162 and 93 for the last.
            label->SetColor(0x40 << 16 | (shade * 9) << 8 | (255 - shade * 9));
        }
    }

    // Both this picture and those of the single components are brought to one format, so that
    // their pixel values can be compared directly.
    const QImage window = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(window.size(), QSize(clientWidth, clientHeight));
    // The fill is checked with each label's text in its own colour: the axis labels' numbers
    // from the refresh ("150", rewritten by every paint of the drawing area) reach the corners
    // of their 8-unit-high rectangles.
    struct LabelPalettes {
        // Saved while the test colours are set. Declared after `colours`, this object is destroyed
        // first, so the palettes go back before the original colours do.
        std::map<TLabel *, QPalette> saved;
        ~LabelPalettes()
        {
            for (const auto &[label, palette] : saved)
                label->setPalette(palette);
        }
    } palettes;
    for (const auto &[label, colour] : colours.saved) {
        palettes.saved[label] = label->palette();
        QPalette hidden = label->palette();
        // Text in the colour of its own ground is invisible, which leaves a plain area for the
        // corner checks.
        hidden.setColor(QPalette::WindowText, ToQColor(label->Color()));
        label->setPalette(hidden);
    }
    const QImage fills = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Must happen before the loop below: it paints each component alone and compares it with
    // `window`, which was taken with the text visible.
    for (const auto &[label, palette] : palettes.saved)
        label->setPalette(palette);

    for (const auto &component : Form1->Components()) {
        auto *control = dynamic_cast<TControl *>(component.get());
        if (dynamic_cast<TPaintBox *>(component.get()))
            continue;
        const QRect rect =
            designedRect(control->Left, control->Bottom, control->Width, control->Height);
        QWidget *widget = control->Widget();
        const QImage alone = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(alone.size(), rect.size());

        // Takes away the rectangle of every control higher in the stack. Label14 covers x 420 to
        // 488 and Label10 lies over 428 to 440, so two parts remain: 420 to 427 and 441 to 488.
        QRegion visible(rect);
        for (const auto &other : Form1->Components()) {
            auto *above = dynamic_cast<TControl *>(other.get());
            if (stackIndex(above->Widget()) > stackIndex(widget))
                visible -= above->Widget()->geometry();
        }
        int compared = 0;
        for (const QRect &part : visible) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    // `window` has the origin of the client area and `alone` that of the
                    // component, hence the shift by the rectangle's corner.
                    if (window.pixel(x, y) != alone.pixel(x - rect.left(), y - rect.top()))
                        QFAIL(qPrintable(QString("%1 differs at %2, %3")
                                             .arg(component->Name.c_str())
                                             .arg(x)
                                             .arg(y)));
                    ++compared;
                }
            }
        }
        // A component covered completely would have no pixel to compare and pass unseen.
        QVERIFY2(compared > 0, component->Name.c_str());

        if (auto *label = dynamic_cast<TLabel *>(component.get())) {
            // Its colour reaches the rectangle's edges and stops there.
            const QRgb own = ToQColor(label->Color()).rgb();
            const QPoint inside = visible.boundingRect().topLeft();
            QCOMPARE(fills.pixel(inside), own);
            const QPoint corners[] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(),
                                      rect.bottomRight()};
            for (QPoint corner : corners) {
                // A corner under another control shows that control's colour and says nothing
                // about this label.
                if (!visible.contains(corner))
                    continue;
                QVERIFY2(fills.pixel(corner) == own, component->Name.c_str());
                // The diagonal neighbour beyond the corner: for Label1 from (12, 10) to (11, 9),
                // and from (244, 29) to (245, 30). As no two labels share a colour, a neighbouring
                // label there cannot be mistaken for this one.
                const QPoint outside = corner + QPoint(corner.x() == rect.left() ? -1 : 1,
                                                       corner.y() == rect.top() ? -1 : 1);
                if (fills.rect().contains(outside))
                    QVERIFY2(fills.pixel(outside) != own, component->Name.c_str());
            }
        }
    }
}

void Form1DesignTest::principalMomentRowsReadAsDesigned_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("calculated");
    QTest::addColumn<QString>("text");
    // Form1OnCreate writes three blanks, Berechnung two.
    QTest::newRow("I eta =") << "Label14"
                             << "Label10" << false << "I   =";
    QTest::newRow("I zeta =") << "Label15"
                              << "Label11" << false << "I   =";
    // These rows have to follow the uncalculated ones: the click on Button1 is not undone, and the
    // captions with three blanks do not return in this window.
    QTest::newRow("I eta = after Berechnen") << "Label14"
                                             << "Label10" << true << "I  =";
    QTest::newRow("I zeta = after Berechnen") << "Label15"
                                              << "Label11" << true << "I  =";
}

// Each row reads as a capital I, the Greek letter and "=": the letter's label (x 428 to 440)
// lies over the blanks, the "I" shows left of it and the whole "=" right of x 441, its two
// strokes as wide as the glyph.
void Form1DesignTest::principalMomentRowsReadAsDesigned()
{
    QFETCH(QString, row);
    QFETCH(QString, letter);
    QFETCH(bool, calculated);
    QFETCH(QString, text);
    if (calculated)
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    auto *caption = dynamic_cast<TLabel *>(Form1->FindComponent(row.toStdString()));
    auto *greek = dynamic_cast<TLabel *>(Form1->FindComponent(letter.toStdString()));
    QVERIFY(caption && greek);
    QCOMPARE(QString::fromStdString(caption->Caption()), text);
    QCOMPARE(greek->geometry().left(), 428);
    // right() is the last column inside the rectangle: 428 + 13 - 1 = 440.
    QCOMPARE(greek->geometry().right(), 440);

    const QImage window = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect band = caption->geometry();
    const int ground = qGray(ToQColor(clDlgWindow).rgb());
    // Ink is what is darker than the window's ground by more than 96 grey steps, so faint smoothed
    // edges of the glyphs do not count.
    auto ink = [&](int x, int y) { return ground - qGray(window.pixel(x, y)) > 96; };
    // The columns in ascending order, each once, that have ink in at least one row of the
    // caption's band. It reads the picture of the whole window, so between 428 and 440 it sees the
    // letter's label.
    auto inkColumns = [&](int from, int to) {
        QList<int> columns;
        for (int x = from; x <= to; ++x)
            for (int y = band.top(); y <= band.bottom(); ++y)
                if (ink(x, y)) {
                    columns << x;
                    break;
                }
        return columns;
    };
    QVERIFY2(!inkColumns(band.left(), 427).isEmpty(), "no I");
    QVERIFY2(!inkColumns(428, 440).isEmpty(), "no Greek letter");

    // Starts right after the letter's label, so a "=" that is partly covered comes out too narrow
    // below.
    const QList<int> equals = inkColumns(441, band.right());
    QVERIFY2(!equals.isEmpty(), "no = right of x 441");
    const int glyphWidth = QFontMetrics(caption->font()).tightBoundingRect("=").width();
    const int shownWidth = equals.back() - equals.front() + 1;
    // One column less than the font's own measure is accepted, as an edge column can be too faint
    // to count as ink.
    QVERIFY2(shownWidth >= glyphWidth - 1,
             qPrintable(QString("%1 of %2 columns").arg(shownWidth).arg(glyphWidth)));
    // Two strokes: ink rows in two runs.
    int strokes = 0;
    bool inStroke = false;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        bool any = false;
        for (int x = equals.front(); x <= equals.back(); ++x)
            any = any || ink(x, y);
        // Counts a stroke only where ink follows a row without it: rows such as blank, ink, ink,
        // blank, ink give 2. Strokes run together would give 1.
        strokes += any && !inStroke ? 1 : 0;
        inStroke = any;
    }
    QCOMPARE(strokes, 2);
}

QTEST_MAIN(Form1DesignTest)
#include "form1_design_test.moc"
