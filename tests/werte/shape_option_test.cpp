// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/shape_option.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

// Puts text through the reader of --shape from two tables. Accepted rows go through parseShape and
// back through shapeText, which must give the canonical text; refused rows must end in a
// SectionError with exactly the message beside them. Each table has a row type, a PrintTo that
// shows a row by its text, an empty fixture carrying the parameter, and one test body. No rings
// are built here, so whether dimensions fit together is not judged. A last test holds the help
// text to its list of forms and its line width.
struct Accepted {
    const char *text;
    const char *canonical; // shapeText of what was read: the form's key order, shortest numbers
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Accepted; without it a failing row would be shown as raw bytes.
void PrintTo(const Accepted &row, std::ostream *out)
{
    *out << row.text;
}

class AcceptedShape : public testing::TestWithParam<Accepted>
{
};

TEST_P(AcceptedShape, ReadsTheKindAndItsDimensions)
{
    // Comparing text checks kind, key order and values in one go: "kreis:d=1e2" must come back as
    // "kreis:d=100".
    EXPECT_EQ(shapeText(parseShape(GetParam().text)), GetParam().canonical);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedShape,
    testing::Values(
        Accepted{"i:h=300,b=150,tw=7.1,tf=10.7,r=15", "i:h=300,b=150,tw=7.1,tf=10.7,r=15"},
        // Any order; the form's order comes back.
        Accepted{"i:r=15,tf=10.7,tw=7.1,b=150,h=300", "i:h=300,b=150,tw=7.1,tf=10.7,r=15"},
        // The I's second form by its own keys.
        Accepted{"i:h=400,bu=300,bo=200,tfo=20,tfu=30,tw=10,r=20",
                 "i:h=400,bo=200,tfo=20,bu=300,tfu=30,tw=10,r=20"},
        Accepted{"kreis:d=1e2", "kreis:d=100"}, Accepted{"rohr:d=.5,t=0.05", "rohr:d=0.5,t=0.05"},
        Accepted{"l:h=100,b=100,t=10,r1=12,r2=6", "l:h=100,b=100,t=10,r1=12,r2=6"},
        // Radii may be 0 (and so may a value of -0, which the dimension checks then judge).
        Accepted{"kasten:b=60,h=90,t=4,ra=0,ri=0", "kasten:b=60,h=90,t=4,ra=0,ri=0"}));

struct Refused {
    const char *text;
    const char *message;
};

void PrintTo(const Refused &row, std::ostream *out)
{
    *out << row.text;
}

class RefusedShape : public testing::TestWithParam<Refused>
{
};

TEST_P(RefusedShape, NamesWhatIsWrong)
{
    // A plain try block instead of EXPECT_THROW, because the message is needed as well as the
    // type. An exception of another type leaves the body and GoogleTest reports it as a failure.
    try {
        parseShape(GetParam().text);
        // Reached only when parseShape returns, that is, when it accepted the text.
        ADD_FAILURE() << "read " << GetParam().text;
    } catch (const SectionError &error) {
        // The std::string makes this a comparison of characters; two const char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// A missing key is reported against the form that the given keys point to: with b the message
// lists the five keys of the first form, with bo the seven of the second. Kinds are
// case-sensitive, so 'I' is refused where 'i' is read.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedShape,
    testing::Values(
        Refused{"ipe:h=300", "'ipe' is no shape; --shape-help lists them"},
        Refused{"I:h=300,b=150,tw=7.1,tf=10.7,r=15", "'I' is no shape; --shape-help lists them"},
        Refused{"kreis", "shape 'kreis' needs KEY=VALUE after ':'"},
        Refused{"kreis:", "shape 'kreis' needs KEY=VALUE after ':'"},
        Refused{"kreis:d", "'d' of shape 'kreis' is no KEY=VALUE (\",\" separates the keys, "
                           "\".\" is the decimal point)"},
        // A decimal comma splits the value.
        Refused{"rohr:d=168,3,t=7.1", "'3' of shape 'rohr' is no KEY=VALUE (\",\" separates the "
                                      "keys, \".\" is the decimal point)"},
        Refused{"kreis:d=10,", "'' of shape 'kreis' is no KEY=VALUE (\",\" separates the keys, "
                               "\".\" is the decimal point)"},
        Refused{"kreis:r=10", "shape 'kreis' has no key 'r'; its keys are d"},
        Refused{"i:h=300,b=150,tw=7.1,tf=10.7,r=15,x=1",
                "shape 'i' has no key 'x'; its keys are h, b, tw, tf, r (or h, bo, tfo, bu, tfu, "
                "tw, r)"},
        Refused{"i:h=300,b=150,h=310,tw=7.1,tf=10.7,r=15", "key 'h' of shape 'i' is given twice"},
        Refused{"i:h=300,b=150,tw=7.1,r=15",
                "shape 'i' needs the key 'tf' (its keys are h, b, tw, tf, r)"},
        Refused{"i:h=300,bo=150,tfo=10,bu=150,tfu=10,r=15",
                "shape 'i' needs the key 'tw' (its keys are h, bo, tfo, bu, tfu, tw, r)"},
        Refused{"i:h=300,b=150,tw=7.1,tf=10.7,r=15,bo=150",
                "shape 'i' takes h, b, tw, tf, r or the keys of its other form, not both: 'bo' is "
                "of the other"},
        Refused{"kreis:d=ten", "'ten' of key 'd' is not a number (the decimal point is '.')"},
        Refused{"kreis:d=", "'' of key 'd' is not a number (the decimal point is '.')"},
        Refused{"kreis:d=1e400", "'1e400' of key 'd' is not a number (the decimal point is '.')"},
        Refused{"kreis:d=inf", "'inf' of key 'd' is not a number (the decimal point is '.')"},
        Refused{"kreis:d=nan", "'nan' of key 'd' is not a number (the decimal point is '.')"},
        Refused{"kreis:d=+5", "'+5' of key 'd' is not a number (the decimal point is '.')"}));

TEST(ShapeHelp, ListsEveryFormWithItsKeys)
{
    const std::string help = shapeHelpText();
    // The line break closing each entry pins the end of the key list: "kreis:d" followed by a
    // further key would not match.
    for (const char *form : {"rechteck:b,h\n", "kreis:d\n", "rohr:d,t\n", "kasten:b,h,t,ra,ri\n",
                             "i:h,b,tw,tf,r\n", "i:h,bo,tfo,bu,tfu,tw,r\n", "u:h,b,tw,tf,r\n",
                             "t:h,b,tw,tf,r\n", "l:h,b,t,r1,r2\n", "z:h,b,tw,tf,r\n"})
        EXPECT_NE(help.find(std::string("    ") + form), std::string::npos) << form;
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        // The width leaves out the line break itself, so a line of 92 passes and one of 93 fails.
        EXPECT_LE(end - start, 92u) << help.substr(start, end - start);
        start = end + 1;
    }
}

} // namespace
