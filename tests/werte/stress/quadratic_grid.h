// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/stress/stress.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// Hand-made stress fields on 6-node triangles, as the finite elements give them (corners 0, 1,
// 2 counter-clockwise, then the midpoints of 0-1, 1-2, 2-0), so that the pictures can be
// tested without solving anything.
namespace quadratic_grid
{

// The stress at a point of a field: σx, τy, τz.
struct PointValues {
    double sigma = 0, tauY = 0, tauZ = 0;
};
using Stresses = std::function<PointValues(double y, double z)>;

// Adds the rectangle [y0, y1] x [z0, z1] as columns x rows squares, each cut into two
// triangles, with nodes of its own: a node on an edge it shares with a rectangle added before
// is a second node at the same place, as where two materials meet. Returns the number of
// elements added. |τ| and σv = √(σx² + 3 |τ|²) follow from the values.
inline std::size_t addRectangle(stress::StressField &field, double y0, double z0, double y1,
                                double z1, std::uint32_t columns, std::uint32_t rows,
                                const Stresses &stresses)
{
    const auto first = static_cast<std::uint32_t>(field.nodes.size());
    const std::uint32_t across = 2 * columns + 1;
    for (std::uint32_t j = 0; j <= 2 * rows; ++j) {
        for (std::uint32_t i = 0; i < across; ++i) {
            const double y = y0 + (y1 - y0) * i / (2.0 * columns);
            const double z = z0 + (z1 - z0) * j / (2.0 * rows);
            const PointValues v = stresses(y, z);
            const double tau = std::hypot(v.tauY, v.tauZ);
            field.nodes.push_back({y, z});
            field.sigma.push_back(v.sigma);
            field.tauY.push_back(v.tauY);
            field.tauZ.push_back(v.tauZ);
            field.tau.push_back(tau);
            field.mises.push_back(std::sqrt(v.sigma * v.sigma + 3 * tau * tau));
        }
    }
    const auto node = [&](std::uint32_t i, std::uint32_t j) { return first + j * across + i; };
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint32_t i = 2 * c, j = 2 * r;
            // Lower left, lower right, upper right; lower left, upper right, upper left.
            field.elements.push_back({node(i, j), node(i + 2, j), node(i + 2, j + 2),
                                      node(i + 1, j), node(i + 2, j + 1), node(i + 1, j + 1)});
            field.elements.push_back({node(i, j), node(i + 2, j + 2), node(i, j + 2),
                                      node(i + 1, j + 1), node(i + 1, j + 2), node(i, j + 1)});
        }
    }
    return 2 * static_cast<std::size_t>(columns) * rows;
}

} // namespace quadratic_grid
