// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main block of n-Eck: the whole start-up, the event loop until the main window is closed,
// and the end, in the order the program relies on. main() is this call and nothing else; tests
// that play a user run it in their own process, with their Qt application already made (the
// application object then uses that one and leaves it alive).
//
// QApplication takes its options (such as -platform) out of argv. What is left is `n-eck FILE`
// when it is exactly one argument that is no option: FILE opens after the information message.
// Anything else is ignored. `n-eck --help` and `n-eck --version` print their text and return
// before anything starts (main/program_information.h). Returns the exit code: 0 once the main
// window is closed.
int RunMainBlock(int &argc, char **argv);
