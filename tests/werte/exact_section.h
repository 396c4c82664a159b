// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exact_rational.h"
#include "section/geometry/corner.h"

#include <vector>

// The section values of the outline through the corners exactly, from the shoelace sums
// about the origin: every corner's double taken as the exact binary number it is.
struct ExactSection {
    Rational A; // positive
    Rational ys;
    Rational zs;
    Rational Iy;
    Rational Iz;
    Rational Iyz;
    Rational Iy0;
    Rational Iz0;
    Rational Iyz0;
    bool counterClockwise = true;

    // The principal values from the exact moments, in 80 bits: Izeta from Iy Iz - Iyz^2 so
    // that it does not suffer from cancellation.
    long double Ieta() const;
    long double Izeta() const;
    long double alphaDegrees() const;
};

ExactSection exactSection(const std::vector<Corner> &corners);
