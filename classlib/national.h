// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The national decimal separator, which the window hands to the core's conversions in both
// directions. It is read once, on first use (TApplication fixes it at start-up), from the C
// library's LC_NUMERIC after setlocale(LC_ALL, ""); "." when the locale gives none or a
// multi-byte one.
char DecimalSeparator();

// Fixes the separator without touching the process locale; for tests.
void SetDecimalSeparator(char separator);

// The separator that the user's locale gives now (sets the process locale from the
// environment, as every Qt application does at start-up).
char LocaleDecimalSeparator();
