// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"

// A running sum in 80 bits that keeps the rounding error of every addition (Knuth's two-sum,
// as in Neumaier's summation) and adds it back at the end, so that the result is as if summed
// in twice the precision and rounded once, whatever the order and the signs of the terms.
class CompensatedSum
{
public:
    void add(Extended term)
    {
        const Extended sum = sum_ + term;
        const Extended termPart = sum - sum_;
        const Extended sumPart = sum - termPart;
        error_ += (sum_ - sumPart) + (term - termPart);
        sum_ = sum;
    }
    // Takes in a sum of further terms, kept apart so far (by another thread, say): its total
    // as one more term, its error as part of this one's.
    void add(const CompensatedSum &other)
    {
        add(other.sum_);
        error_ += other.error_;
    }
    Extended value() const { return sum_ + error_; }

private:
    Extended sum_ = 0;
    Extended error_ = 0;
};
