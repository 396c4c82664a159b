// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as the start-up makes it, inside the test process: the design handed over,
// Unit1 initialised, the application created with Qt's German texts, and Form1 created, with the
// information message answered on the way. The window is not yet shown: show() does what the event
// loop's start does.

#include "support/modal_answerer.h"

#include "window/form1_design.h"
#include "window/unit1.h"

#include "classlib/application.h"
#include "classlib/form_loader.h"
#include "classlib/qt_translation.h"

#include <QTest>

#include <functional>
#include <memory>
#include <utility>

class StartedForm1
{
public:
    explicit StartedForm1(std::function<void()> duringMessage = {})
    {
        AddFormDesign(Form1Design());
        Unit1Initialization();
        application_ = std::make_unique<TApplication>(argc_, argv_);
        InstallQtTranslation(QStringLiteral("de"));
        answerer.duringBox = std::move(duringMessage);
        application_->CreateForm(Form1);
    }
    ~StartedForm1()
    {
        application_.reset();
        Form1 = nullptr;
    }
    StartedForm1(const StartedForm1 &) = delete;
    StartedForm1 &operator=(const StartedForm1 &) = delete;

    bool created() const { return Form1 != nullptr && application_->MainForm() == Form1; }

    // Shows the main window and waits until it is on the screen and has painted.
    bool show()
    {
        Form1->show();
        return QTest::qWaitForWindowExposed(Form1);
    }

    ModalAnswerer answerer{ModalAnswerer::EveryMessage{}};

private:
    int argc_ = 1;
    char name_[6] = "n-eck";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<TApplication> application_;
};
