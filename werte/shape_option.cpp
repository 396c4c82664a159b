// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/shape_option.h"

#include "section/text/quoted_text.h"
#include "section/text/section_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

std::string keyList(const ShapeForm &form)
{
    std::string list;
    for (const std::string_view key : form.keys)
        list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

// Every form of `kind`, the first the usual one.
std::vector<const ShapeForm *> formsOf(std::string_view kind)
{
    // The pointers refer to the elements of shapeForms() itself, so these must outlive the list.
    // Their order is kept, and parseShape relies on it when it picks the first form that fits.
    std::vector<const ShapeForm *> forms;
    for (const ShapeForm &form : shapeForms())
        if (form.kind == kind)
            forms.push_back(&form);
    return forms;
}

// Needs at least one form, which parseShape ensures by refusing an unknown kind first. Two forms
// with the keys a, b and a, c give "a, b (or a, c)".
std::string keysOfAll(const std::vector<const ShapeForm *> &forms)
{
    std::string text = keyList(*forms.front());
    for (std::size_t i = 1; i < forms.size(); ++i)
        text += " (or " + keyList(*forms[i]) + ")";
    return text;
}

bool holds(const ShapeForm &form, std::string_view key)
{
    return std::find(form.keys.begin(), form.keys.end(), key) != form.keys.end();
}

// from_chars ignores the locale and stops at the first character that does not fit, so the end
// must be reached: "7.1mm" is refused. It also reads "inf" and "nan", which the isfinite test
// turns away. Zero and negative numbers pass here.
double numberOf(std::string_view text, std::string_view key)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        throw SectionError(quotedText(std::string(text)) + " of key '" + std::string(key) +
                           "' is not a number (the decimal point is '.')");
    return value;
}

// The words of `text` in lines of at most 92 characters, each starting with `indent`.
std::string wrapped(std::string_view text, std::string_view indent)
{
    constexpr std::size_t kWidth = 92;
    std::string lines;
    std::string line(indent);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(at, end - at);
        // The 1 is the space before the word: a line of 88 characters still takes a word of 3 (88
        // + 1 + 3 = 92), but not one of 4. A line that holds only the indent takes its word
        // whatever the length, so an overlong word gets a line to itself and no line is left
        // empty.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
            lines += line + '\n';
            line = indent;
        }
        if (line.size() > indent.size())
            line += ' ';
        line += word;
        at = end + 1;
    }
    return lines + line + '\n';
}

} // namespace

ShapeDimensions parseShape(std::string_view text)
{
    // Without a colon, substr takes the whole text as the kind, so an unknown kind is reported
    // before missing values are.
    const std::size_t colon = text.find(':');
    const std::string kind(text.substr(0, colon));
    const std::vector<const ShapeForm *> forms = formsOf(kind);
    if (forms.empty())
        throw SectionError(quotedText(kind) + " is no shape; --shape-help lists them");
    if (colon == std::string_view::npos || colon + 1 == text.size())
        throw SectionError("shape '" + kind + "' needs KEY=VALUE after ':'");

    std::vector<std::pair<std::string, double>> given;
    std::string_view rest = text.substr(colon + 1);
    // Each round either throws or adds one entry, so `given` is never empty after the loop. A
    // comma at the end leaves an empty part, which is refused for lacking "=".
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos || equals == 0)
            throw SectionError(
                quotedText(std::string(part)) + " of shape '" + kind +
                "' is no KEY=VALUE (\",\" separates the keys, \".\" is the decimal point)");
        const std::string key(part.substr(0, equals));
        // A key of any form of the kind passes here; whether all the keys belong to one form can
        // only be told once every one has been read.
        const bool known = std::any_of(forms.begin(), forms.end(),
                                       [&key](const ShapeForm *form) { return holds(*form, key); });
        if (!known)
            throw SectionError("shape '" + kind + "' has no key " + quotedText(key) +
                               "; its keys are " + keysOfAll(forms));
        if (std::any_of(given.begin(), given.end(),
                        [&key](const auto &g) { return g.first == key; }))
            throw SectionError("key '" + key + "' of shape '" + kind + "' is given twice");
        given.emplace_back(key, numberOf(part.substr(equals + 1), key));
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }

    // The form is the first that holds every key given; the others are then missing from it.
    const ShapeForm *form = nullptr;
    for (const ShapeForm *candidate : forms)
        if (std::all_of(given.begin(), given.end(),
                        [candidate](const auto &g) { return holds(*candidate, g.first); })) {
            form = candidate;
            break;
        }
    // Neither search below can come up empty. The first key was accepted because some form holds
    // it, and had that form held all the others too, the loop above would have chosen it. For
    // b=10,bo=20, `first` is the first form with b, and if that form lacks bo, bo is the stray
    // key.
    if (!form) {
        // Keys of two forms mixed (b with bo, say): name one that the first form given lacks.
        const ShapeForm *first = *std::find_if(forms.begin(), forms.end(), [&](const ShapeForm *f) {
            return holds(*f, given.front().first);
        });
        const auto stray = std::find_if(given.begin(), given.end(),
                                        [first](const auto &g) { return !holds(*first, g.first); });
        throw SectionError(
            "shape '" + kind + "' takes " + keyList(*first) + " or the keys of its " +
            "other form, not both: " + quotedText(stray->first) + " is of the other");
    }
    // The values are stored in the order of form->keys, however the user ordered them, and the
    // first key missing in that order is the one reported.
    ShapeDimensions shape{kind, {}};
    for (const std::string_view key : form->keys) {
        const auto found = std::find_if(given.begin(), given.end(),
                                        [key](const auto &g) { return g.first == key; });
        if (found == given.end())
            throw SectionError("shape '" + kind + "' needs the key '" + std::string(key) +
                               "' (its keys are " + keyList(*form) + ")");
        shape.values.push_back(*found);
    }
    return shape;
}

std::string shapeHelpText()
{
    std::string text =
        "n-eck-werte --shape KIND:KEY=VALUE,... computes a standard section from its\n"
        "dimensions, every length in your unit and \".\" as the decimal point. The section lies\n"
        "with the middle of its bounding box at the origin, y to the right, z upwards; root\n"
        "and corner radii are exact quarter circles and may be 0 for a sharp corner.\n\n";
    for (const ShapeForm &form : shapeForms()) {
        text += "    ";
        text += form.kind;
        // A colon goes before the first key and a comma before each later one, so a kind k with
        // the keys a and b prints as "k:a,b", the same pattern that parseShape reads.
        char separator = ':';
        for (const std::string_view key : form.keys) {
            text += separator;
            text += key;
            separator = ',';
        }
        text += '\n' + wrapped(form.sketch, "        ");
    }
    text += "\nFor example: n-eck-werte --shape i:h=300,b=150,tw=7.1,tf=10.7,r=15 (an IPE 300)\n";
    return text;
}
