// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/band_limits.h"

#include "analysis/extended.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{

constexpr int kBands = 8;
// Beyond this many steps from 0 a limit's multiple no longer fits the integer it is counted
// in; values that far from 0 relative to their range differ in their last digits only.
constexpr Extended kMostSteps = 1e17;

double decimal(long long mantissa, int exponent)
{
    const std::string text = std::to_string(mantissa) + 'e' + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::vector<double> bandLimits(double low, double high)
{
    std::vector<double> limits{low};
    if (!(high > low))
        return limits;
    const double wanted = static_cast<double>((Extended{high} - low) / kBands);
    if (std::isfinite(wanted) && wanted > 0) {
        // log10 only proposes the power; the candidates are compared exactly, so that its
        // rounding at a power of ten cannot pick a step too small.
        const int power = static_cast<int>(std::floor(std::log10(wanted)));
        long long factor = 10;
        int exponent = power;
        for (const long long candidate : {1, 2, 5}) {
            if (decimal(candidate, power) >= wanted) {
                factor = candidate;
                break;
            }
        }
        if (factor == 10) {
            factor = 1;
            exponent = power + 1;
        }
        const Extended step = decimal(factor, exponent);
        const Extended first = extended::ceil(Extended{low} / step);
        const Extended last = extended::ceil(Extended{high} / step);
        if (extended::fabs(first) < kMostSteps && extended::fabs(last) < kMostSteps) {
            for (auto k = static_cast<long long>(first); k <= static_cast<long long>(last); ++k) {
                const double limit = decimal(k * factor, exponent);
                if (limit > low && limit < high)
                    limits.push_back(limit);
            }
        }
    }
    limits.push_back(high);
    return limits;
}
