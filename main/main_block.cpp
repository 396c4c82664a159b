// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/main_block.h"

#include "window/form1_design.h"
#include "window/unit1.h"

#include "classlib/application.h"
#include "classlib/form_loader.h"
#include "classlib/national.h"

#include <QGuiApplication>

#include <cfenv>

int RunMainBlock(int &argc, char **argv)
{
    // The C run time starts with every floating-point exception masked and the x87 unit at its
    // 64-bit significand; the rounding is stated here so that nothing depends on an inherited one.
    std::fesetround(FE_TONEAREST);
    DecimalSeparator();
    AddFormDesign(Form1Design());
    Unit1Initialization();
    // The installed desktop entry, so that the desktop shows the window with the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("invalid.example.neck"));

    int exitCode = 0;
    {
        TApplication application(argc, argv);
        // Form1OnCreate shows the information message before the window is on the screen.
        application.CreateForm(Form1);
        exitCode = application.Run();
    }
    // The application destroyed every window, Form1 among them.
    Form1 = nullptr;
    return exitCode;
}
