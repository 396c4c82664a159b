// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"
#include "section/geometry/corner.h"
#include "section/geometry/rings.h"
#include "section/geometry/section_box.h"

#include <cstddef>
#include <vector>

// Everything the program reports about a section, with the window's symbols. Axes through
// the centroid are parallel to y (to the right) and z (upwards).
//   Iy  = integral of (z - zs)^2 dA, Iz = integral of (y - ys)^2 dA,
//   Iyz = integral of (y - ys)(z - zs) dA (a section lying in the first and third quadrants
//         of its centroid has Iyz > 0),
//   Ieta >= Izeta the principal moments; alpha the angle in degrees from the y axis to the
//   eta axis (the axis of Ieta), counter-clockwise positive, in (-90, 90]; 0 when
//   Ieta == Izeta, where every axis is a principal one.
//   iy, iz, ieta, izeta = sqrt(I / A), the radii of gyration.
//   WyTop = Iy / (zMax - zs), WyBottom = Iy / (zs - zMin), WzRight = Iz / (yMax - ys),
//   WzLeft = Iz / (ys - yMin), the section moduli to the extreme fibres.
//   Iy0, Iz0, Iyz0 the same integrals about the axes through the origin.
// A and every moment are positive for either direction of the corners (the signs of Iyz and
// Iyz0 are the section's own); counterClockwise names the direction of the first ring. Every
// value is that of the material: the rings' areas less those of the holes.
// The perimeter and the plastic values are not sums over the edges; sectionValues() leaves
// them 0, and perimeterOf() and plasticValues() (plastic_values.h) give them.
struct PlasticValues {
    // The plastic neutral axes, each halving the area: z = z_pl parallel to y, y = y_pl
    // parallel to z, and, measured from the centroid along the principal coordinates
    // eta and zeta, the axis zeta = zeta_pl parallel to eta and eta = eta_pl parallel to zeta.
    double yPl = 0;
    double zPl = 0;
    double etaPl = 0;
    double zetaPl = 0;
    // The plastic section moduli, the integral of the distance from each axis over the
    // section: Wy = integral of |z - z_pl| dA, Wz = integral of |y - y_pl| dA, Weta that of
    // |zeta - zeta_pl|, Wzeta that of |eta - eta_pl|.
    double Wy = 0;
    double Wz = 0;
    double Weta = 0;
    double Wzeta = 0;
    // The shape factors, each plastic modulus over the elastic one to a fibre:
    // Wy / WyTop, Wy / WyBottom, Wz / WzRight, Wz / WzLeft.
    double shapeYTop = 0;
    double shapeYBottom = 0;
    double shapeZRight = 0;
    double shapeZLeft = 0;
};

struct SectionValues {
    std::size_t corners = 0;
    std::size_t rings = 1;
    std::size_t holes = 0;
    bool counterClockwise = true;
    double A = 0;
    double ys = 0;
    double zs = 0;
    double Iy = 0;
    double Iz = 0;
    double Iyz = 0;
    double Ieta = 0;
    double Izeta = 0;
    double alpha = 0;
    double iy = 0;
    double iz = 0;
    double ieta = 0;
    double izeta = 0;
    double WyTop = 0;
    double WyBottom = 0;
    double WzRight = 0;
    double WzLeft = 0;
    double Iy0 = 0;
    double Iz0 = 0;
    double Iyz0 = 0;
    double yMin = 0;
    double yMax = 0;
    double zMin = 0;
    double zMax = 0;
    double perimeter = 0; // the length of all rings
    PlasticValues plastic;
};

// The values of the closed outline through the corners, in 80-bit intermediates with
// compensated sums, in one pass over the edges relative to the middle of the corners'
// bounding box (rounded to doubles): no large coordinate ever enters a product, so a section
// far from the origin keeps its digits, and a symmetric section comes out with exact zeros.
// The centroidal moments follow from the parallel axis theorem, the short way from the
// reference to the centroid.
// Precondition: at least three finite corners. A zero area gives NaN or infinite values;
// moments beyond the double range give infinities.
SectionValues sectionValues(const std::vector<Corner> &corners);

// The same for a section of several rings (rings.h), holes[r] telling whether ring r is a
// hole (ring_nesting.h): the sums of each ring count with the sign that makes its area
// positive, and negative for a hole. Precondition: at least three finite corners in each
// ring, the rings as a checked section has them.
SectionValues sectionValues(const Rings &rings, const std::vector<bool> &holes);

// The length of all rings, summed in 80 bits with compensation.
double perimeterOf(const Rings &rings);

// The integrals over a section of 1, u, v, u^2, v^2 and u v, u and v measured from a
// reference point, for either direction of its outline taken positive.
struct AreaIntegrals {
    Extended A = 0;
    Extended Su = 0;
    Extended Sv = 0;
    Extended Iuu = 0;
    Extended Ivv = 0;
    Extended Iuv = 0;
};

// The edge sums of each ring about (refY, refZ), as sectionValues() adds them up: signed by
// the ring's direction and not yet divided, A twice the area, Su and Sv six times their
// integrals, Iuu and Ivv twelve times, Iuv 24 times. Dividing once the rings are summed keeps
// sectionValues()' rounding.
std::vector<AreaIntegrals> ringEdgeSums(const Rings &rings, double refY, double refZ);

// Every value of SectionValues but `corners` and `counterClockwise` from the integrals about
// (refY, refZ), for sections of any outline; the box gives the extreme fibres.
SectionValues valuesFromIntegrals(const AreaIntegrals &integrals, double refY, double refZ,
                                  const SectionBox &box);
