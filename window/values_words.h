// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstddef>
#include <string>

// The values window's German for what n-eck-werte says in English. Symbols, digits and the
// texts of list items quoted in a message stay as n-eck-werte writes them.

// What the quantity of csv and json key `key` ("A", "I_eta", "mesh_elements" …) is; empty for
// a key that has no German meaning here.
std::string GermanMeaning(const std::string &key);

// The heading above the finite-element values.
std::string GermanFiniteElementHeading();

// The first line: "<n> Ecken, gegen den Uhrzeigersinn" (or "im Uhrzeigersinn").
std::string GermanSummary(std::size_t corners, bool counterClockwise);

// A reason or note of n-eck-werte in German, phrase by phrase, so that the combined messages
// (an outline that crosses itself names two edges, a note names the reason of the mesh)
// read as a whole. A phrase this table does not know stays as it is, so that nothing of
// the message is lost.
QString GermanMessage(const QString &english);
