// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/application.h"

#include "base/exceptions.h"
#include "classlib/exception_display.h"
#include "classlib/form_loader.h"
#include "classlib/national.h"

#include <cstdlib>

// Brings up Qt and the application-wide services, turns stored designs into live forms and runs
// the event loop. Each form passes through adoptForm, which either keeps it in forms_ or destroys
// it and shows the error. Teardown takes the forms first, then undoes the constructor's steps in
// reverse.
TApplication::TApplication(int &argc, char **argv)
{
    if (!QApplication::instance())
        ownQtApplication_ = std::make_unique<QApplication>(argc, argv);
    // Only the main window's closing ends the loop, not the last message box's.
    QApplication::setQuitOnLastWindowClosed(false);
    uncovering_ = std::make_unique<X11Uncovering>();
    DecimalSeparator();
    previousDisplay_ = SetExceptionDisplay(ShowExceptionDialog);
}

TApplication::~TApplication()
{
    mainForm_ = nullptr;
    // Newest first, while the Qt application their widgets need still exists; the vector itself
    // promises no order.
    while (!forms_.empty())
        forms_.pop_back();
    SetExceptionDisplay(previousDisplay_);
    uncovering_.reset();
    ownQtApplication_.reset();
}

bool TApplication::adoptForm(std::unique_ptr<TForm> form, const std::type_info &type,
                             const std::function<void()> &resetVariable)
{
    const bool first = mainForm_ == nullptr;
    // Set before loading, so MainForm() already answers during the first form's OnCreate; a
    // failure takes it back.
    if (first)
        mainForm_ = form.get();

    // The raw type name serves until the registry supplies the registered one, so an error has a
    // location either way.
    std::string className = type.name();
    auto error = CatchHandlerError("TApplication.CreateForm", [&] {
        const TComponentClass *registered = Classes().Find(std::type_index(type));
        if (!registered)
            throw EComponentError("Form class not registered: " + className +
                                  "\nUse 'RegisterClasses' to register the form!");
        className = registered->Name;
        const TFormDesign *design = Designs().Find(className);
        if (!design)
            throw EComponentError("No stored design for form class '" + className + "'");
        LoadForm(*form, *design);
    });
    if (error)
        error->location = className + ".Create";
    else if (form->OnCreate)
        error =
            CatchHandlerError(form->OnCreate.Location, [&] { form->OnCreate.Handler(form.get()); });

    if (error) {
        if (first)
            mainForm_ = nullptr;
        // Form and variable are cleared before the error is shown, so nothing run by the display
        // finds a dead form.
        form.reset();
        resetVariable();
        ShowHandlerError(*error);
        return false;
    }
    forms_.push_back(std::move(form));
    return true;
}

int TApplication::Run()
{
    if (!mainForm_)
        return EXIT_FAILURE;
    QObject::connect(mainForm_, &TForm::closed, QApplication::instance(),
                     [] { QApplication::exit(0); });
    mainForm_->show();
    // window() is the form itself unless a frame holds it; showing the form alone would leave that
    // frame hidden.
    mainForm_->window()->show();
    return QApplication::exec();
}
