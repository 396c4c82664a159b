// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/list_values.h"

#include <string>
#include <vector>

// The rows of the values window's table, in the order and with the symbols and number texts of
// n-eck-werte's text report, the meanings and the heading in German: its values first, then,
// under the heading, the finite-element values when there are any. Numbers are the report's
// digits with `separator` as the decimal point.
struct ValuesTableRow {
    std::string value;
    std::string symbol;
    std::string meaning;
    bool heading = false; // a line of text across the table, with the text in `meaning`
};

std::vector<ValuesTableRow> valuesTableRows(const ListValues &values, char separator);

// The report's first line in German: "<n> Ecken, gegen den Uhrzeigersinn" (or "im
// Uhrzeigersinn").
std::string valuesSummary(const ListValues &values);

// The table for the clipboard: one line "<symbol>\t<value>" for every quantity, so that a
// spreadsheet takes it as two columns; headings are left out.
std::string tabSeparated(const std::vector<ValuesTableRow> &rows);
