// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/form.h"
#include "classlib/handler_boundary.h"
#include "classlib/x11_uncovering.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The application object: owns the Qt application (unless one exists already, as in tests),
// every form it created, and the default exception display while it lives.
//
//     TApplication application(argc, argv);
//     application.CreateForm(Form1); // TForm1 *Form1, TForm1 registered with RegisterClasses
//     return application.Run();
class TApplication
{
public:
    // Creates the Qt application if there is none yet, fixes the national decimal separator,
    // installs the default exception display (until the application is destroyed) and, on X11,
    // lets the paint boxes repaint what is uncovered.
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Creates a form of class T into `variable`: the object is made and stored in `variable`,
    // then its design (found by T's registered class name) is loaded and its OnCreate fired, so
    // the variable already refers to the form while OnCreate runs. The first form becomes the
    // main window. An error while loading or in OnCreate is shown by the exception display;
    // the form is destroyed and `variable` reset to nullptr, and Run then ends at once.
    template <class T> void CreateForm(T *&variable);

    // Shows the main window (with the frame that holds it, if it has one) and dispatches events
    // until it is closed. Returns the exit code:
    // 0, or EXIT_FAILURE at once when there is no main window (its creation failed).
    int Run();

    TForm *MainForm() const { return mainForm_; }
    const std::vector<std::unique_ptr<TForm>> &Forms() const { return forms_; }

private:
    // Loads the design of the form class `type` into the form and fires OnCreate; false after an
    // error, which it has shown and after which `form` is destroyed.
    bool adoptForm(std::unique_ptr<TForm> form, const std::type_info &type,
                   const std::function<void()> &resetVariable);

    std::unique_ptr<QApplication> ownQtApplication_;
    // Made after the Qt application and gone before it.
    std::unique_ptr<X11Uncovering> uncovering_;
    ExceptionDisplay previousDisplay_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm *mainForm_ = nullptr;
};

template <class T> void TApplication::CreateForm(T *&variable)
{
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
    std::unique_ptr<T> form;
    const auto error =
        CatchHandlerError("TApplication.CreateForm", [&form] { form = std::make_unique<T>(); });
    if (error) {
        variable = nullptr;
        ShowHandlerError(*error);
        return;
    }
    variable = form.get();
    adoptForm(std::move(form), typeid(T), [&variable] { variable = nullptr; });
}
