// SPDX-License-Identifier: GPL-3.0-or-later

// The window opens a file as n-eck-werte reads it: for every file below, the corners that
// readCorners gives and the items that ReadSectionFile gives, read as the window reads them
// with a decimal comma, are the same corners in the same order.

#include "analysis/real_text.h"
#include "section/read/corner_text.h"
#include "window/section_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A corner as a failure shows it, found by gtest beside Corner.
void PrintTo(const Corner &corner, std::ostream *out)
{
    *out << '(' << corner.y << ", " << corner.z << ')';
}

namespace
{

// The triangle that every file below holds, unless its row says otherwise.
const std::vector<Corner> kTriangle = {{0, 0}, {1.5, 0}, {0, 2.25}};

struct SameFile {
    const char *name;
    std::string text;
    std::vector<Corner> corners = kTriangle;
};

std::ostream &operator<<(std::ostream &out, const SameFile &file)
{
    return out << file.name;
}

// The window's items as its computation reads them, the decimal sign a comma (a point is
// read as well).
std::vector<Corner> windowCorners(const SectionLists &lists)
{
    EXPECT_EQ(lists.y.size(), lists.z.size());
    std::vector<Corner> corners;
    for (std::size_t i = 0; i < std::min(lists.y.size(), lists.z.size()); ++i) {
        try {
            corners.push_back({parseFiniteReal(lists.y[i], ','), parseFiniteReal(lists.z[i], ',')});
        } catch (const EConvertError &) {
            ADD_FAILURE() << "row " << i + 1 << " is no corner: '" << lists.y[i] << "' / '"
                          << lists.z[i] << "'";
        }
    }
    return corners;
}

class BothPrograms : public testing::TestWithParam<SameFile>
{
};

TEST_P(BothPrograms, ReadTheSameCorners)
{
    const SameFile &file = GetParam();
    EXPECT_EQ(readCorners(file.text).corners, file.corners);
    EXPECT_EQ(windowCorners(ReadSectionFile(file.text)), file.corners);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, BothPrograms,
    testing::Values(
        SameFile{"header_with_a_blank", "y z\n0 0\n1,5 0\n0 2,25\n"},
        SameFile{"header_with_a_semicolon", "y;z\n0;0\n1,5;0\n0;2,25\n"},
        SameFile{"quoted_header", "\"y\";\"z\"\n0;0\n1,5;0\n0;2,25\n"},
        SameFile{"quoted_header_with_blanks_and_a_tab",
                 "\"y [cm]\"\t\"z [cm]\"\n0\t0\n1,5\t0\n0\t2,25\n"},
        SameFile{"quoted_fields", "\"0\";\"0\"\n\"1,5\";\"0\"\n\"0\" \"2,25\"\n"},
        SameFile{"quoted_fields_with_tabs", "\"0\"\t\"0\"\n\"1,5\"\t0\n0\t\"2,25\"\n"},
        SameFile{"trailing_separator", "0;0;\n1,5;0;\n0 2,25 ;  \n"},
        SameFile{"windows_line_ends", "y;z\r\n0;0\r\n1,5;0\r\n0;2,25\r\n"},
        SameFile{"old_mac_line_ends", "0;0\r1,5;0\r0;2,25\r"},
        SameFile{"byte_order_mark", "\xEF\xBB\xBF"
                                    "y;z\r\n0;0\r\n1,5;0\r\n0;2,25"},
        SameFile{"comments", "# Profil\n0 0\n  # unten rechts\n1,5 0\n\t#\n0 2,25\n# Ende"},
        SameFile{"tabs_and_blanks", "\t0\t \t0 \n1.5  \t0\n 0 2.25\t\n"},
        SameFile{"decimal_comma_and_point", "0\t0\n1,5\t0\n0\t2.25\n"},
        SameFile{"blank_lines_between_rings",
                 "0 0\n1,5 0\n0 2,25\n\n \t\n1 1\n2 1\n1 2\n",
                 {{0, 0}, {1.5, 0}, {0, 2.25}, {1, 1}, {2, 1}, {1, 2}}},
        SameFile{"the_windows_own_file", "# n-Eck 0.1.0, 2026-12-22 12:00\n"
                                         "# y: 3 Werte, z: 3 Werte\n0\t0\n1,5\t0\n0\t2,25\n"},
        SameFile{"exponents_and_signs", "-1e3 +2,5E-1\n.5 5.\n", {{-1000, 0.25}, {0.5, 5}}},
        SameFile{"nothing_but_the_header", "\"y\";\"z\"\n", {}}),
    [](const testing::TestParamInfo<SameFile> &info) { return std::string(info.param.name); });

} // namespace
