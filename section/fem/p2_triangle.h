// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

// The quadratic 6-node triangle with straight edges: corners 0, 1, 2 counter-clockwise, edge
// midpoints 3 (0-1), 4 (1-2), 5 (2-0). With the barycentric coordinates L0, L1, L2 the shape
// functions are Li (2 Li - 1) at the corners and 4 Li Lj at the midpoints. Everything is in
// double: the element sums feed a double factorization, and the coordinates are the small
// unit ones of the mesh, already moved to the centroid.
namespace torsion
{

using Shape = std::array<double, 6>;

struct P2Triangle {
    double y[3], z[3];
    double area;
    // The constant gradients of L0, L1, L2.
    double dLy[3], dLz[3];

    P2Triangle(double y0, double z0, double y1, double z1, double y2, double z2)
        : y{y0, y1, y2}, z{z0, z1, z2}
    {
        const double twice = (y1 - y0) * (z2 - z0) - (y2 - y0) * (z1 - z0);
        area = twice / 2;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            dLy[i] = (z[j] - z[k]) / twice;
            dLz[i] = (y[k] - y[j]) / twice;
        }
    }

    double yAt(const double (&L)[3]) const { return L[0] * y[0] + L[1] * y[1] + L[2] * y[2]; }
    double zAt(const double (&L)[3]) const { return L[0] * z[0] + L[1] * z[1] + L[2] * z[2]; }

    static Shape shape(const double (&L)[3])
    {
        return {L[0] * (2 * L[0] - 1), L[1] * (2 * L[1] - 1), L[2] * (2 * L[2] - 1),
                4 * L[0] * L[1],       4 * L[1] * L[2],       4 * L[2] * L[0]};
    }

    // The gradient of the six shape functions at the barycentric point L.
    void gradient(const double (&L)[3], Shape &gy, Shape &gz) const
    {
        for (int i = 0; i < 3; ++i) {
            gy[static_cast<std::size_t>(i)] = (4 * L[i] - 1) * dLy[i];
            gz[static_cast<std::size_t>(i)] = (4 * L[i] - 1) * dLz[i];
        }
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            gy[static_cast<std::size_t>(3 + i)] = 4 * (L[i] * dLy[j] + L[j] * dLy[i]);
            gz[static_cast<std::size_t>(3 + i)] = 4 * (L[i] * dLz[j] + L[j] * dLz[i]);
        }
    }
};

// Exact for polynomials of degree 2: the three edge midpoints, weight 1/3 each.
struct EdgeMidpointRule {
    static constexpr double points[3][3] = {{0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}};
    static constexpr double weight = 1.0 / 3;
};

// Exact for polynomials of degree 4: Dunavant's six points (weights relative to the area).
struct DegreeFourRule {
    static constexpr double a = 0.445948490915964886, b = 0.091576213509770743;
    static constexpr double wa = 0.223381589678011466, wb = 0.109951743655321868;
    static constexpr double points[6][3] = {{a, a, 1 - 2 * a}, {a, 1 - 2 * a, a},
                                            {1 - 2 * a, a, a}, {b, b, 1 - 2 * b},
                                            {b, 1 - 2 * b, b}, {1 - 2 * b, b, b}};
    static constexpr double weights[6] = {wa, wa, wa, wb, wb, wb};
};

} // namespace torsion
