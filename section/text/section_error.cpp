// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/text/section_error.h"

// Builds the message's prefix from the known places; a column without a line is left out.
std::string SectionError::located(std::string_view source) const
{
    std::string text(source);
    if (line_ > 0)
        text += ':' + std::to_string(line_);
    if (line_ > 0 && column_ > 0)
        text += ':' + std::to_string(column_);
    return text + ": " + what();
}
