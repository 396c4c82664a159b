// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>

// A caption with "~" before its mnemonic letter as Qt button text ("~Ok" -> "&Ok"; "&" shown
// as itself), and the caption as read aloud ("Ok").
QString MnemonicText(const std::string &caption);
QString PlainCaption(const std::string &caption);
