// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/soft_extended.h"

#include "extended_operands.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

// The number of random operand pairs per operation; the sanitizer build runs fewer.
#ifndef NECK_DIFFERENTIAL_PAIRS
#define NECK_DIFFERENTIAL_PAIRS 4000000
#endif

// Where long double is the x87 format, the hardware is the oracle for every result.
#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define NECK_HARDWARE_ORACLE 1
#else
// Without the oracle the comparisons with the hardware are not compiled, and the recorded digest
// further down checks the bits instead. The macro is defined as 0, not left undefined, so that a
// plain #if can test it.
#define NECK_HARDWARE_ORACLE 0
#endif

namespace
{

constexpr long kPairs = NECK_DIFFERENTIAL_PAIRS;
constexpr int kBias = SoftExtended::kBias;
constexpr int kTopField = ExtendedOperands::kTopField;

// Folds the bits of one result into a running digest (FNV-1a over 64-bit words).
void fold(std::uint64_t &digest, std::uint64_t word)
{
    // The product wraps modulo 2^64. Each step depends on the digest so far, so the same results
    // folded in another order give another digest.
    digest = (digest ^ word) * 0x100000001B3u;
}
void fold(std::uint64_t &digest, SoftExtended v)
{
    // The 16 bits of sign and exponent lie over the top 16 bits of the significand, which makes
    // one word, and so one folding step, of an 80-bit value.
    fold(digest, (std::uint64_t{v.signExponent()} << 48) ^ v.significand());
}

// A seed from an operation's name, the same on every machine.
std::uint64_t seedOf(const std::string &name)
{
    std::uint64_t seed = 0xCBF29CE484222325u;
    // Plain char is signed on some machines and unsigned on others; the cast keeps the seed the
    // same on both.
    for (const char c : name)
        fold(seed, static_cast<unsigned char>(c));
    return seed;
}

// A partner's exponent field that puts op(a, partner) near the edges of the range, or anywhere.
int partnerForSum(int aField, ExtendedOperands &source)
{
    // A distance of up to 70 in either direction runs from operands that overlap fully to ones
    // where the smaller lies wholly below the 64-bit significand of the larger and can only affect
    // the rounding.
    return aField + source.between(-70, 70);
}
int partnerForProduct(int aField, ExtendedOperands &source)
{
    // The field of a product is about aField + partner - kBias, so the partner for a wanted field
    // t is t + kBias - aField. With aField = 100 and t = 0 that is kBias - 100. Targets down to
    // -70 push the result past the last denormal bit; targets up to 3 reach the smallest normal
    // numbers.
    switch (source.bits() % 3) {
    case 0: // the product's field near 0: denormal results, gradual underflow
        return source.between(-70, 3) + kBias - aField;
    case 1: // near overflow
        return source.between(kTopField - 3, kTopField + 2) + kBias - aField;
    default:
        return source.between(1, kTopField);
    }
}
int partnerForQuotient(int aField, ExtendedOperands &source)
{
    // The field of a quotient is about aField - partner + kBias, so the partner for a wanted field
    // t is aField + kBias - t. With aField = 100 and t = 2 that is kBias + 98, and 100 - (kBias +
    // 98) + kBias gives 2 again. The two target ranges are those of the product.
    switch (source.bits() % 3) {
    case 0:
        return aField + kBias - source.between(-70, 3);
    case 1:
        return aField + kBias - source.between(kTopField - 3, kTopField + 2);
    default:
        return source.between(1, kTopField);
    }
}
int partnerForRemainder(int aField, ExtendedOperands &source)
{
    // From 3 fields above a, where the remainder is a itself, down to 300 below, where the
    // quotient has about 300 bits and the reduction takes many steps.
    return aField - source.between(-3, 300);
}

// One row drives both the comparison with the hardware and the digest. The lambdas capture
// nothing, so they convert to plain function pointers.
struct BinaryOperation {
    // Also the seed of the operand sequence: renaming an operation changes its operands and with
    // them the recorded digest.
    const char *name;
    SoftExtended (*soft)(SoftExtended, SoftExtended);
    long double (*hardware)(long double, long double);
    int (*partner)(int, ExtendedOperands &);
    long pairs; // the remainder loops over the exponent difference, so it gets fewer
};

// clang-format off
const BinaryOperation kBinaryOperations[] = {
    {"add",      [](SoftExtended a, SoftExtended b) { return a + b; },
                 [](long double a, long double b) { return a + b; }, partnerForSum, kPairs},
    {"subtract", [](SoftExtended a, SoftExtended b) { return a - b; },
                 [](long double a, long double b) { return a - b; }, partnerForSum, kPairs},
    {"multiply", [](SoftExtended a, SoftExtended b) { return a * b; },
                 [](long double a, long double b) { return a * b; }, partnerForProduct, kPairs},
    {"divide",   [](SoftExtended a, SoftExtended b) { return a / b; },
                 [](long double a, long double b) { return a / b; }, partnerForQuotient, kPairs},
    {"fmod",     [](SoftExtended a, SoftExtended b) { return SoftExtended::fmod(a, b); },
                 [](long double a, long double b) { return std::fmod(a, b); },
                 partnerForRemainder, kPairs / 4},
};
// clang-format on

// Operand pairs: half of them independent, half aimed by the operation's partner rule.
template <typename Check>
void forEachPair(ExtendedOperands &source, const BinaryOperation &op, long count, Check check)
{
    // The operands are drawn in separate statements, a before b, so a seed gives the same pairs
    // with every compiler. The digest relies on this order.
    for (long i = 0; i < count; ++i) {
        const SoftExtended a = source.any();
        const SoftExtended b =
            i % 2 == 0 ? source.any()
                       : source.near(a, op.partner(ExtendedOperands::fieldOf(a), source));
        // i % 2 picks the kind of pair and i % 4 the order, so independent and aimed pairs both
        // come in both orders. Swapping matters for the operations that do not commute: a quotient
        // aimed at field t lands near 2 * kBias - t when swapped, at the other end of the range.
        if (i % 4 < 2)
            check(a, b);
        else
            check(b, a);
    }
}

using UnarySoft = SoftExtended (*)(SoftExtended);
// The one-operand counterpart of BinaryOperation. It has no partner rule, since its operands come
// straight from the source; the name is the seed here too.
struct UnaryOperation {
    const char *name;
    UnarySoft soft;
    long double (*hardware)(long double);
};

// clang-format off
const UnaryOperation kUnaryOperations[] = {
    {"sqrt",     [](SoftExtended a) { return SoftExtended::sqrt(a); },
                 [](long double a) { return std::sqrt(a); }},
    {"round",    [](SoftExtended a) { return a.roundedHalfAway(); },
                 [](long double a) { return std::round(a); }},
    {"fabs",     [](SoftExtended a) { return a.magnitude(); },
                 [](long double a) { return std::fabs(a); }},
    {"negate",   [](SoftExtended a) { return -a; },
                 [](long double a) { return -a; }},
    {"to_double_and_back", [](SoftExtended a) { return SoftExtended{static_cast<double>(a)}; },
                 [](long double a) { return static_cast<long double>(static_cast<double>(a)); }},
};
// clang-format on

#if NECK_HARDWARE_ORACLE

std::string hex(SoftExtended v)
{
    // Four digits, a colon, sixteen digits and the terminator take 22 characters. The value 1
    // reads 3fff:8000000000000000.
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", unsigned{v.signExponent()},
                  static_cast<unsigned long long>(v.significand()));
    return text;
}

bool sameBits(SoftExtended a, SoftExtended b)
{
    // Comparing with == would not do: it calls a NaN different from itself and takes +0 and -0 for
    // equal.
    return a.signExponent() == b.signExponent() && a.significand() == b.significand();
}

// GoogleTest finds this by argument-dependent lookup and prints the name as the parameter;
// otherwise it would dump the bytes of the struct.
void PrintTo(const BinaryOperation &op, std::ostream *out)
{
    *out << op.name;
}

void PrintTo(const UnaryOperation &op, std::ostream *out)
{
    *out << op.name;
}

long double hardware(SoftExtended v)
{
    // The x87 value fills 10 bytes, the significand first and then sign and exponent, but a long
    // double occupies 12 or 16. The zeros give the padding a defined content.
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = v.significand();
    const std::uint16_t signExponent = v.signExponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

SoftExtended soft(long double v)
{
    std::uint64_t significand;
    std::uint16_t signExponent;
    // Only the 10 bytes of the value are read; the padding of a long double may hold anything.
    std::memcpy(&significand, &v, 8);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char *>(&v) + 8, 2);
    return SoftExtended::fromBits(signExponent, significand);
}

// Counts the mismatches and describes the first few of them.
class Mismatches
{
public:
    void add(const std::string &what)
    {
        // The test sees the count before the increment: mismatches one to five are described, the
        // sixth sees 5 and is only counted. An operation that fails on millions of pairs still
        // gives a short report.
        if (count_++ < 5)
            report_ += what + '\n';
    }
    long count() const { return count_; }
    const std::string &report() const { return report_; }

private:
    long count_ = 0;
    std::string report_;
};

class BinaryAgainstHardware : public testing::TestWithParam<BinaryOperation>
{
};

TEST_P(BinaryAgainstHardware, GivesTheSameBits)
{
    const BinaryOperation &op = GetParam();
    // The seed depends on the name alone, so a reported mismatch comes up again on the next run.
    ExtendedOperands source(seedOf(op.name));
    Mismatches mismatches;
    forEachPair(source, op, op.pairs, [&](SoftExtended a, SoftExtended b) {
        const SoftExtended mine = op.soft(a, b);
        // The operands reach the hardware as copied bits, not through a numeric conversion, so a
        // mismatch belongs to the operation itself.
        const SoftExtended x87 = soft(op.hardware(hardware(a), hardware(b)));
        if (!sameBits(mine, x87))
            mismatches.add(hex(a) + ' ' + op.name + ' ' + hex(b) + ": " + hex(mine) +
                           ", the x87 unit " + hex(x87));
    });
    // One expectation after the loop, not one for each pair, keeps a broken operation from
    // flooding the log.
    EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

// The operation's name becomes part of the test's name, so it must be unique in its table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, BinaryAgainstHardware, testing::ValuesIn(kBinaryOperations),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SoftExtendedAgainstHardware, ComparesTheSame)
{
    ExtendedOperands source(1);
    Mismatches mismatches;
    // Only the partner rule of the first row is used here, not its addition: it keeps the
    // exponents of the aimed pairs within 70 of each other.
    forEachPair(source, kBinaryOperations[0], kPairs, [&](SoftExtended a, SoftExtended b) {
        const long double x = hardware(a);
        const long double y = hardware(b);
        // One bit for each relation, so a report shows which of them differ. A smaller a gives 2 +
        // 4 + 8 = 14, equal values 1 + 8 + 32 = 41, a greater a 2 + 16 + 32 = 50, and a NaN on
        // either side only the 2 of !=.
        const int mine =
            (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
        const int x87 =
            (x == y) | (x != y) << 1 | (x < y) << 2 | (x <= y) << 3 | (x > y) << 4 | (x >= y) << 5;
        if (mine != x87)
            mismatches.add(hex(a) + " vs " + hex(b) + ": relations " + std::to_string(mine) +
                           ", the x87 unit " + std::to_string(x87));
    });
    EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

class UnaryAgainstHardware : public testing::TestWithParam<UnaryOperation>
{
};

TEST_P(UnaryAgainstHardware, GivesTheSameBits)
{
    const UnaryOperation &op = GetParam();
    ExtendedOperands source(seedOf(op.name));
    Mismatches mismatches;
    // kPairs counts single operands here.
    for (long i = 0; i < kPairs; ++i) {
        const SoftExtended a = source.any();
        const SoftExtended mine = op.soft(a);
        const SoftExtended x87 = soft(op.hardware(hardware(a)));
        if (!sameBits(mine, x87))
            mismatches.add(std::string(op.name) + ' ' + hex(a) + ": " + hex(mine) +
                           ", the x87 unit " + hex(x87));
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

INSTANTIATE_TEST_SUITE_P(Operations, UnaryAgainstHardware, testing::ValuesIn(kUnaryOperations),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SoftExtendedAgainstHardware, ConvertsDoublesTheSame)
{
    ExtendedOperands source(2);
    Mismatches mismatches;
    for (long i = 0; i < kPairs; ++i) {
        const double d = source.anyDouble();
        // Every finite double fits the wider format exactly, so this direction never rounds a
        // number; the way back, below, has to round to 53 bits and can overflow or underflow.
        const SoftExtended mine = d;
        const SoftExtended x87 = soft(static_cast<long double>(d));
        // The report gives the double as the decimal value of its bit pattern, not as a number.
        if (!sameBits(mine, x87))
            mismatches.add("from double " + std::to_string(std::bit_cast<std::uint64_t>(d)) + ": " +
                           hex(mine) + ", the x87 unit " + hex(x87));
        const SoftExtended a = source.any();
        // Compared as bit patterns, so the sign of a zero and the payload of a NaN count too.
        const auto mineDouble = std::bit_cast<std::uint64_t>(static_cast<double>(a));
        const auto x87Double = std::bit_cast<std::uint64_t>(static_cast<double>(hardware(a)));
        if (mineDouble != x87Double)
            mismatches.add("to double " + hex(a) + ": " + std::to_string(mineDouble) +
                           ", the x87 unit " + std::to_string(x87Double));
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

// Inside the integer's range, where the C++ conversion is defined; outside it see the table
// below.
TEST(SoftExtendedAgainstHardware, ConvertsToIntegersTheSame)
{
    ExtendedOperands source(3);
    Mismatches mismatches;
    for (long i = 0; i < kPairs; ++i) {
        SoftExtended a = source.any();
        // Sign and fraction stay, and the new exponent puts the magnitude between 1/4 and 2^65, on
        // both sides of the limits of both integer types. A field of kBias + 62, for example,
        // means at least 2^62 and below 2^63. The integer bit must be set, because a nonzero
        // exponent field without it is no valid x87 number.
        if (i % 2 == 0) // most of the values above are far outside any integer's range
            a = SoftExtended::fromBits(
                static_cast<std::uint16_t>((a.signExponent() & SoftExtended::kSignBit) |
                                           source.between(kBias - 2, kBias + 64)),
                a.significand() | SoftExtended::kIntegerBit);
        const long double x = hardware(a);
        // False for a NaN as well, so NaNs never reach the C++ conversion.
        if (std::fabs(x) < 0x1p63L) {
            if (static_cast<std::int64_t>(a) != static_cast<std::int64_t>(x))
                mismatches.add("int64 of " + hex(a));
            // Just below 2^63 the values are 0.5 apart. The last one, 2^63 - 0.5, truncates to an
            // integer that fits but rounds to 2^63, which does not, so only the rounding leaves it
            // out.
            if (std::fabs(x) < 0x1p63L - 0.5L &&
                static_cast<long>(a.roundedHalfAway()) != std::lround(x))
                mismatches.add("lround of " + hex(a));
        }
        if (std::fabs(x) < 0x1p31L && static_cast<std::int32_t>(a) != static_cast<std::int32_t>(x))
            mismatches.add("int32 of " + hex(a));
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

#endif // NECK_HARDWARE_ORACLE

// Every operation above on a fixed sequence of operands, folded into one digest. The digest was
// recorded from the x87 unit and is checked against it on every x86 run, so that a machine
// without one checks the same several hundred thousand results.
constexpr std::uint64_t kRecordedDigest = 10982023466083786003u;
// Deliberately independent of NECK_DIFFERENTIAL_PAIRS and of the rows' own pair counts: the digest
// holds only for this exact number of results.
constexpr long kDigestPairs = 200000;

TEST(SoftExtended, GivesTheBitsRecordedFromTheHardware)
{
    // Both digests start from the same value and must fold the same kinds of words in the same
    // order, or they could not both meet the one constant.
    std::uint64_t mine = 0xCBF29CE484222325u;
#if NECK_HARDWARE_ORACLE
    std::uint64_t x87 = mine;
#endif
    for (const BinaryOperation &op : kBinaryOperations) {
        // The offset gives this test a different seed from the comparison above, and so other
        // operands.
        ExtendedOperands source(seedOf(op.name) + 17);
        forEachPair(source, op, kDigestPairs, [&](SoftExtended a, SoftExtended b) {
            fold(mine, op.soft(a, b));
            // 1 for less, 2 for equal, 0 for greater or when a NaN is involved.
            fold(mine, std::uint64_t{a < b} | std::uint64_t{a == b} << 1);
#if NECK_HARDWARE_ORACLE
            const long double x = hardware(a);
            const long double y = hardware(b);
            fold(x87, soft(op.hardware(x, y)));
            fold(x87, std::uint64_t{x < y} | std::uint64_t{x == y} << 1);
#endif
        });
    }
    for (const UnaryOperation &op : kUnaryOperations) {
        ExtendedOperands source(seedOf(op.name) + 17);
        for (long i = 0; i < kDigestPairs; ++i) {
            const SoftExtended a = source.any();
            fold(mine, op.soft(a));
#if NECK_HARDWARE_ORACLE
            fold(x87, soft(op.hardware(hardware(a))));
#endif
        }
    }
    EXPECT_EQ(mine, kRecordedDigest);
#if NECK_HARDWARE_ORACLE
    // This tells two failures apart: if only the first expectation fails, the software arithmetic
    // differs from the hardware; if both fail, the operands, the order of the tables or the
    // folding may have changed, and the constant no longer fits them.
    EXPECT_EQ(x87, kRecordedDigest);
#endif
}

// What a C++ conversion leaves undefined: the program's NaN and out-of-range conversions give
// the x87 "integer indefinite", the type's smallest value.
TEST(SoftExtended, ConvertsNaNAndOutOfRangeToTheSmallestInteger)
{
    constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
    const double kInf = std::numeric_limits<double>::infinity();
    // The value 2^63 - 1 is subtracted in SoftExtended because its 63 significant bits do not fit
    // a double, where the difference would round back to 2^63. The rows for -2^63 and -2^31 are in
    // range for their type, yet expect the same smallest value as the failures. 2^31 - 0.5 shows
    // truncation toward zero: rounding would leave the 32-bit range.
    const struct {
        const char *name;
        SoftExtended value;
        std::int64_t int64;
        std::int32_t int32;
    } rows[] = {
        {"nan", SoftExtended{0} / 0, kMin64, kMin32},
        {"infinity", kInf, kMin64, kMin32},
        {"minus_infinity", -kInf, kMin64, kMin32},
        {"two_to_the_63", 0x1p63, kMin64, kMin32},
        {"minus_two_to_the_63", -0x1p63, kMin64, kMin32},
        {"just_below_two_to_the_63", SoftExtended{0x1p63} - 1, 0x7FFFFFFFFFFFFFFF, kMin32},
        {"two_to_the_31", 0x1p31, std::int64_t{1} << 31, kMin32},
        {"minus_two_to_the_31", -0x1p31, -(std::int64_t{1} << 31), kMin32},
        {"below_two_to_the_31", SoftExtended{0x1p31} - 0.5, 0x7FFFFFFF, 0x7FFFFFFF},
        {"minus_a_half", -0.5, 0, 0},
        {"denormal", SoftExtended::fromBits(0, 1), 0, 0},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(static_cast<std::int64_t>(row.value), row.int64) << row.name;
        EXPECT_EQ(static_cast<std::int32_t>(row.value), row.int32) << row.name;
    }
}

// The arithmetic also runs at compile time, where the program's constants are made.
static_assert(static_cast<double>(SoftExtended{1} / 3) == 1.0 / 3);
// The product is 2^2046, beyond any double but finite here. If it overflowed, infinity would be
// compared with infinity and the strict > would fail.
static_assert(SoftExtended{1} / 0 > SoftExtended{0x1p1023} * 0x1p1023);

} // namespace
