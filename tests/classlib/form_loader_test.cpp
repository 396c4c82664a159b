// SPDX-License-Identifier: GPL-3.0-or-later

// The form loader: a window built from a stored design, properties in their stored order,
// events bound to the form's published handlers by name, fields filled by name, and the errors
// of a design that does not fit.

#include "base/exceptions.h"
#include "classlib/button.h"
#include "classlib/form.h"
#include "classlib/form_loader.h"
#include "classlib/label.h"

#include <QTest>

#include <optional>

namespace
{

// A control that records what the loader does to it.
class TRecorder : public QWidget, public TControl
{
public:
    // Holds the names in the order of the SetProperty calls, which lets a test compare that order
    // with the stored one.
    std::vector<std::string> propertiesSet;
    bool loaded = false;
    TNotifyEvent OnPoke;
    TPaintEvent OnDraw;

    QWidget *Widget() override { return this; }
    bool SetProperty(std::string_view property, const TPropertyValue &value) override
    {
        // The name is noted before the value is judged, so a refused property appears in the list
        // too.
        propertiesSet.emplace_back(property);
        // Tag is judged by its type alone and its value is dropped: 7 gives true, the string
        // "seven" gives false, which the loader reports as a value the property cannot take.
        if (property == "Tag")
            return std::holds_alternative<int>(value);
        return TControl::SetProperty(property, value);
    }
    // Hands out the address of the event member so that the loader can store the bound handler in
    // it. Null means that there is no notify event of that name.
    TNotifyEvent *NotifyEvent(std::string_view event) override
    {
        return event == "OnPoke" ? &OnPoke : nullptr;
    }
    // Paint events have a lookup of their own because their handlers also take a rectangle; asking
    // NotifyEvent for OnDraw gives null.
    TPaintEvent *PaintEvent(std::string_view event) override
    {
        return event == "OnDraw" ? &OnDraw : nullptr;
    }
    void Loaded() override { loaded = true; }
};

class TLoaderForm : public TForm
{
public:
    // Publishing in the constructor has the names ready before LoadForm needs them. Design and
    // form meet only through these strings, so a name changed here must change in goodDesign too.
    TLoaderForm()
    {
        PublishField("Recorder1", Recorder1);
        PublishField("Button1", Button1);
        PublishMethod("Button1OnClick", &TLoaderForm::Button1OnClick);
        // This handler takes no sender while Button1OnClick takes one; PublishMethod accepts both
        // shapes for a notify event.
        PublishMethod("Recorder1OnPoke", &TLoaderForm::Recorder1OnPoke);
        PublishMethod("Recorder1OnDraw", &TLoaderForm::Recorder1OnDraw);
        PublishMethod("LoaderFormOnCreate", &TLoaderForm::LoaderFormOnCreate);
    }

    // Null until LoadForm has created the component published under this name. The pointer does
    // not own its object, which belongs to the form's component list.
    TRecorder *Recorder1 = nullptr;
    TButton *Button1 = nullptr;

    std::vector<std::string> calls;
    // Written by Button1OnClick and Recorder1OnDraw; the other two handlers leave the earlier
    // sender in place.
    TComponent *lastSender = nullptr;
    TRect lastRect;
    bool failOnClick = false;

    void Button1OnClick(TComponent *sender)
    {
        calls.emplace_back("Button1OnClick");
        lastSender = sender;
        // The call and its sender are recorded before the throw, so a failing click still leaves
        // its trace.
        if (failOnClick)
            throw ERangeError();
    }
    void Recorder1OnPoke() { calls.emplace_back("Recorder1OnPoke"); }
    void Recorder1OnDraw(TComponent *sender, const TRect &rect)
    {
        calls.emplace_back("Recorder1OnDraw");
        lastSender = sender;
        lastRect = rect;
    }
    void LoaderFormOnCreate(TComponent *) { calls.emplace_back("LoaderFormOnCreate"); }
};

TClassRegistry loaderClasses()
{
    TClassRegistry classes;
    classes.Register({ComponentClass<TRecorder>("TRecorder"), ComponentClass<TButton>("TButton"),
                      ComponentClass<TLabel>("TLabel")});
    return classes;
}

// The baseline that loads without error. It is returned by value, so a test can spoil one entry of
// its own copy and know that this entry causes the error.
TFormDesign goodDesign()
{
    TFormDesign design;
    design.ClassName = "TLoaderForm";
    design.Name = "LoaderForm";
    design.Properties = {
        {"Caption", std::string("Loader")}, {"ClientWidth", 300}, {"ClientHeight", 200}};
    design.Events = {{"OnCreate", "LoaderFormOnCreate"}};
    // The positions matter: the rejection rows address the recorder as 0, the button as 1 and the
    // label as 2.
    design.Components = {
        {"TRecorder",
         "Recorder1",
         {{"Left", 10}, {"Tag", 7}, {"Bottom", 20}, {"Width", 30}, {"Height", 40}},
         {{"OnPoke", "Recorder1OnPoke"}, {"OnDraw", "Recorder1OnDraw"}}},
        // The design may spell a class name in any case.
        {"tbutton",
         "Button1",
         {{"Left", 100},
          {"Bottom", 10},
          {"Width", 80},
          {"Height", 25},
          {"Caption", std::string("Go")}},
         {{"OnClick", "Button1OnClick"}}},
        {"TLabel", "Label1", {{"Caption", std::string("no field")}}, {}},
    };
    return design;
}

// Gives the message of a failed load, or nullopt when the load succeeds, so a design accepted by
// mistake differs from every expected message. Exceptions of other types pass through and fail the
// test.
std::optional<std::string> loadError(TForm &form, const TFormDesign &design)
{
    try {
        LoadForm(form, design, loaderClasses());
    } catch (const EComponentError &error) {
        return error.Message();
    }
    return std::nullopt;
}

} // namespace

// Lets QTest carry a whole design in a data column. The macro has to stand outside any namespace
// and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(TFormDesign)

class FormLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheComponentsOfTheDesign()
    {
        TLoaderForm form;
        LoadForm(form, goodDesign(), loaderClasses());

        QCOMPARE(form.ClassName(), std::string("TLoaderForm"));
        QCOMPARE(form.objectName(), QStringLiteral("LoaderForm"));
        QCOMPARE(form.Caption(), std::string("Loader"));
        QCOMPARE(static_cast<int>(form.Components().size()), 3);
        const char *names[] = {"Recorder1", "Button1", "Label1"};
        for (int i = 0; i < 3; ++i) {
            const auto *control = dynamic_cast<TControl *>(form.Components()[i].get());
            QVERIFY(control);
            QCOMPARE(control->Name, std::string(names[i]));
            // Widget() is not a const method, hence the cast on the pointer that was taken as
            // const above.
            QCOMPARE(const_cast<TControl *>(control)->Widget()->objectName(), QString(names[i]));
            QCOMPARE(const_cast<TControl *>(control)->Widget()->parentWidget(), &form);
        }
        QCOMPARE(form.Recorder1, form.FindComponent("Recorder1"));
        QCOMPARE(form.Button1, form.FindComponent("Button1"));
        QCOMPARE(form.Button1->text(), QStringLiteral("Go"));
        QVERIFY(form.Recorder1->loaded);
    }

    // Tag stands between the placement properties in the design, so a loader that grouped or
    // sorted them would give another list.
    void setsPropertiesInStoredOrder()
    {
        TLoaderForm form;
        LoadForm(form, goodDesign(), loaderClasses());
        const std::vector<std::string> expected = {"Left", "Tag", "Bottom", "Width", "Height"};
        QCOMPARE(form.Recorder1->propertiesSet, expected);
    }

    void bindsEventsByNameWithTheirLocation()
    {
        TLoaderForm form;
        LoadForm(form, goodDesign(), loaderClasses());
        QVERIFY(form.calls.empty()); // OnCreate is the application's to fire

        // The location is the form's class name, a dot and the published method name. It is stored
        // at binding time, so it can be checked before any event fires.
        QCOMPARE(form.Button1->OnClick.Location, std::string("TLoaderForm.Button1OnClick"));
        QCOMPARE(form.Recorder1->OnPoke.Location, std::string("TLoaderForm.Recorder1OnPoke"));
        QCOMPARE(form.Recorder1->OnDraw.Location, std::string("TLoaderForm.Recorder1OnDraw"));
        QCOMPARE(form.OnCreate.Location, std::string("TLoaderForm.LoaderFormOnCreate"));

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // These events are called directly, as the control would do it. The sender is passed to
        // OnPoke as well, although its handler takes none.
        form.Recorder1->OnPoke(form.Recorder1);
        form.Recorder1->OnDraw(form.Recorder1, TRect{1, 2, 3, 4});
        form.OnCreate(&form);

        const std::vector<std::string> expected = {"Button1OnClick", "Recorder1OnPoke",
                                                   "Recorder1OnDraw", "LoaderFormOnCreate"};
        QCOMPARE(form.calls, expected);
        // The click sets the button as sender, the poke changes nothing, the draw sets the
        // recorder and OnCreate ignores its argument, so the recorder remains.
        QCOMPARE(form.lastSender, form.Recorder1);
        QCOMPARE(form.lastRect, (TRect{1, 2, 3, 4}));
    }

    void aHandlerErrorIsShownWithItsLocation()
    {
        std::vector<CaughtError> shown;
        const ExceptionDisplay previous =
            SetExceptionDisplay([&shown](const CaughtError &error) { shown.push_back(error); });
        TLoaderForm form;
        LoadForm(form, goodDesign(), loaderClasses());
        form.failOnClick = true;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QTest::mouseClick(form.Button1, Qt::LeftButton);

        // The display function refers to the local vector, so the previous one goes back before
        // the comparisons, where a failing QCOMPARE would leave the function at once.
        SetExceptionDisplay(previous);
        // One entry means that the click path caught the handler's exception and passed it on
        // exactly once.
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].message,
                 std::string("Range check error exception (ERangeError) occured"));
        QCOMPARE(shown[0].location, std::string("TLoaderForm.Button1OnClick"));
    }

    void rejectsADesignThatDoesNotFit_data()
    {
        QTest::addColumn<TFormDesign>("design");
        QTest::addColumn<QString>("message");

        TFormDesign design = goodDesign();
        design.Components[2].ClassName = "TEditListBox";
        QTest::newRow("unregistered class")
            << design
            << "Component 'TEditListBox' not found\nUse 'RegisterClasses' to register the "
               "component!";

        design = goodDesign();
        // The expected message quotes the class as the design spells it, "tbutton", not as it is
        // registered.
        design.Components[1].Properties.push_back({"Colour", 5});
        QTest::newRow("unknown property") << design
                                          << "Property 'Colour' of 'Button1' (tbutton) is unknown "
                                             "or cannot take the stored value";

        design = goodDesign();
        // The valid Tag 7 stays in the list and is set first; the load fails on the second entry,
        // whose string the recorder refuses.
        design.Components[0].Properties.push_back({"Tag", std::string("seven")});
        QTest::newRow("value of the wrong type")
            << design
            << "Property 'Tag' of 'Recorder1' (TRecorder) is unknown or cannot take the stored "
               "value";

        design = goodDesign();
        design.Properties.push_back({"ZOrder", std::string("zoBottom")});
        QTest::newRow("property the form lacks")
            << design
            << "Property 'ZOrder' of 'LoaderForm' (TLoaderForm) is unknown or cannot take the "
               "stored value";

        design = goodDesign();
        // Recorder1OnDraw is published, so the missing piece is the event on the button, and the
        // message names the event instead of the method.
        design.Components[1].Events.push_back({"OnPaint", "Recorder1OnDraw"});
        QTest::newRow("unknown event") << design << "Event 'OnPaint' not found in 'Button1'";

        design = goodDesign();
        design.Components[1].Events = {{"OnClick", "Button9OnClick"}};
        QTest::newRow("handler not published")
            << design
            << "Method 'Button9OnClick' not found in 'TLoaderForm' for event 'OnClick' of "
               "'Button1'";

        design = goodDesign();
        // The method exists but has the paint signature. A handler is looked up together with its
        // kind, so the message is the same as for an unpublished name.
        design.Components[1].Events = {{"OnClick", "Recorder1OnDraw"}};
        QTest::newRow("paint handler for a notify event")
            << design
            << "Method 'Recorder1OnDraw' not found in 'TLoaderForm' for event 'OnClick' of "
               "'Button1'";

        design = goodDesign();
        // The component keeps the name Button1 but becomes a label, which the TButton pointer
        // published under that name cannot hold. The events are cleared so that the OnClick entry
        // cannot be what stops the load.
        design.Components[1].ClassName = "TLabel";
        design.Components[1].Events.clear();
        QTest::newRow("field of another class")
            << design
            << "Published field 'Button1' does not fit the class of the component of that name";
    }
    void rejectsADesignThatDoesNotFit()
    {
        QFETCH(TFormDesign, design);
        QFETCH(QString, message);
        TLoaderForm form;
        QCOMPARE(loadError(form, design), std::optional<std::string>(message.toStdString()));
    }

    // Class names are compared without regard to case, both when adding and when finding. The
    // second design, "TLOADERFORM", therefore replaces the first, and an unknown name gives null.
    void designsAreFoundByClassName()
    {
        TDesignRegistry designs;
        TFormDesign first = goodDesign();
        designs.Add(first);
        TFormDesign replacement = goodDesign();
        replacement.ClassName = "TLOADERFORM";
        replacement.Name = "Replacement";
        designs.Add(replacement);

        QVERIFY(designs.Find("TOtherForm") == nullptr);
        QVERIFY(designs.Find("tloaderform") != nullptr);
        QCOMPARE(designs.Find("TLoaderForm")->Name, std::string("Replacement"));
    }
};

QTEST_MAIN(FormLoaderTest)
#include "form_loader_test.moc"
