// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/material_text.h"

#include "section/read/corner_fields.h"
#include "section/text/quoted_text.h"
#include "section/text/section_error.h"

#include <cmath>
#include <string>

namespace
{

double valueOf(std::string_view text)
{
    bool underflow = false;
    const auto value = cornerNumber(text, underflow);
    if (!value || !std::isfinite(*value))
        throw SectionError(quotedText(text) + " is not a number");
    return *value;
}

} // namespace

MaterialText readMaterial(std::string_view name, const std::vector<std::string_view> &settings)
{
    // A '=' means that the name was left out and the first setting stands in its place, as in
    // "material E=210000".
    if (name.empty() || name.find('=') != std::string_view::npos)
        throw SectionError("a material needs a name");
    MaterialText result;
    result.material.name = std::string(name);
    bool eGiven = false;
    for (const std::string_view setting : settings) {
        const std::size_t equals = setting.find('=');
        if (equals == std::string_view::npos)
            throw SectionError(quotedText(setting) + " is no setting; write KEY=VALUE");
        const std::string_view key = setting.substr(0, equals);
        const std::string_view text = setting.substr(equals + 1);
        bool *given = nullptr;
        // Made anew for each setting: the mark set through `given` is lost at the end of the turn,
        // and the next turn finds fy through the value stored below. The marks for E and nu
        // outlive the loop instead, as those members cannot show by themselves whether they were
        // given.
        bool fyGiven = result.material.fy.has_value();
        if (key == "E")
            given = &eGiven;
        else if (key == "nu")
            given = &result.nuGiven;
        else if (key == "fy")
            given = &fyGiven;
        else
            throw SectionError(quotedText(key) + " is no key of a material; use E, nu or fy");
        // Tested before the value is read, so a repeated key is told as such even when its second
        // value is malformed.
        if (*given)
            throw SectionError(quotedText(key) + " is given twice");
        *given = true;
        const double value = valueOf(text);
        // Written as the negations, so that a NaN could not pass either.
        if (key == "E") {
            if (!(value > 0))
                throw SectionError("E must be above 0, not " + std::string(text));
            result.material.E = value;
        } else if (key == "nu") {
            // Both bounds are excluded: the shear modulus E / (2 (1 + nu)) has no finite value at
            // -1, nor the bulk modulus E / (3 (1 - 2 nu)) at 0.5.
            if (!(value > -1 && value < 0.5))
                throw SectionError("nu must lie above -1 and below 0.5, not " + std::string(text));
            result.material.nu = value;
        } else {
            if (!(value > 0))
                throw SectionError("fy must be above 0, not " + std::string(text));
            result.material.fy = value;
        }
    }
    // Asked only after the loop, since the settings may come in any order.
    if (!eGiven)
        throw SectionError("material " + quotedText(name) + " needs E=...");
    return result;
}

// The values are compared exactly, without a tolerance. Two materials without fy agree in it, one
// with and one without do not; a nu left out equals a nu written as 0.
bool sameMaterial(const Material &a, const Material &b)
{
    return a.name == b.name && a.E == b.E && a.nu == b.nu && a.fy == b.fy;
}
