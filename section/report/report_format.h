// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The forms a report is written in: the text for reading, csv and json for other programs.
enum class ReportFormat { Text, Csv, Json };
