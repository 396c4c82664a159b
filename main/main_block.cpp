// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/main_block.h"
#include "main/program_information.h"

#include "window/form1_design.h"
#include "window/form1_frame.h"
#include "window/unit1.h"

#include "classlib/application.h"
#include "classlib/form_loader.h"
#include "classlib/national.h"
#include "classlib/qt_translation.h"

#include <QGuiApplication>

#include <QStringList>

#include <cfenv>
#include <memory>

namespace
{

// What is left of the command line once Qt has taken its own options out.
QStringList ProgramArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int RunMainBlock(int &argc, char **argv)
{
    if (const auto information = RequestedInformation(argc, argv))
        return PrintInformation(*information);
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
        // The window is German by design, so Qt's own dialogs and key names are German too.
        InstallQtTranslation(QStringLiteral("de"));
        // Form1OnCreate shows the information message before the window is on the screen.
        application.CreateForm(Form1);
        // The menu bar's frame around the window; without a main window Run ends at once.
        std::unique_ptr<Form1Frame> frame;
        if (Form1) {
            frame = std::make_unique<Form1Frame>(*Form1);
            frame->Start(ProgramArguments(argc, argv));
        }
        exitCode = application.Run();
    }
    // The application destroyed every window, Form1 among them.
    Form1 = nullptr;
    return exitCode;
}
