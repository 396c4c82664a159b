// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window for the window's benchmarks, made as the main block makes it: the
// information message answered with its first button, then shown and painted on the headless
// platform. And the lists filled as after a paste into a new list.

#include "window/form1_design.h"
#include "window/unit1.h"

#include "classlib/application.h"
#include "classlib/edit_list_box.h"
#include "classlib/form_loader.h"
#include "classlib/national.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

struct Polygon {
    std::vector<std::string> y;
    std::vector<std::string> z;
};

// The window's lists hold the corners and the entry line, as after a paste into a new list.
inline void fillList(TEditListBox &box, const std::vector<std::string> &texts)
{
    std::string text;
    for (const std::string &line : texts)
        text += line + "\n";
    box.Items.SetText(text);
    box.Items.Add(std::string());
}

class RunningProgram
{
public:
    // `name` is the benchmark's, for the message when the window cannot be made.
    RunningProgram(int &argc, char **argv, const char *name)
    {
        std::fesetround(FE_TONEAREST);
        DecimalSeparator();
        AddFormDesign(Form1Design());
        Unit1Initialization();
        application_ = std::make_unique<TApplication>(argc, argv);
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->isVisible() && !box->buttons().isEmpty())
                box->buttons().front()->click();
        });
        answerer.start(1);
        application_->CreateForm(Form1);
        answerer.stop();
        if (!Form1) {
            std::fprintf(stderr, "%s: the main window was not created\n", name);
            std::exit(EXIT_FAILURE);
        }
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1)) {
            std::fprintf(stderr, "%s: the main window was not shown\n", name);
            std::exit(EXIT_FAILURE);
        }
        QCoreApplication::processEvents();
    }
    ~RunningProgram()
    {
        application_.reset();
        Form1 = nullptr;
    }
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

private:
    std::unique_ptr<TApplication> application_;
};
