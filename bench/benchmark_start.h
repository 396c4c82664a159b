// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The start of every benchmark program that makes widgets: the headless platform unless the
// caller names one (xcb under Xvfb, say), before the application is made; its end is
// benchmark_run.h's, on what is left of the command line once Qt has taken its options.

#include "bench/benchmark_run.h"

#include <QByteArray>
#include <QtGlobal>

inline void UseHeadlessPlatformUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
