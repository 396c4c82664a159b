// SPDX-License-Identifier: GPL-3.0-or-later

// The program n-eck: its main block (main/main_block.h).

#include "main/main_block.h"

int main(int argc, char *argv[])
{
    return RunMainBlock(argc, argv);
}
