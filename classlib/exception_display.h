// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/handler_boundary.h"

#include <functional>

// The default exception display, which TApplication installs: the "Critical Error" box (stop
// icon, Yes and No) with "<message> at <location> !" and "Terminate program ?". No, which is
// also the default button and the answer of Esc: it returns and the event loop goes on. Yes: the
// "Exception occured" box (question icon, OK) with "Exception occured: <message> at <location>" and
// "Program is terminated.", then the program ends through the program end below with EXIT_FAILURE.
void ShowExceptionDialog(const CaughtError &error);

// How the program ends after the user chose to terminate. By default it flushes the standard
// streams and leaves the process at once, without unwinding through the Qt frames below the
// handler. Tests replace it; returns the previous one.
using ProgramEnd = std::function<void(int exitCode)>;
ProgramEnd SetProgramEnd(ProgramEnd end);
