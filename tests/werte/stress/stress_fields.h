// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/report/stress_svg.h"

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

// A rectangle [0, width] x [0, height] of columns x rows squares, each cut into two triangles
// along alternating diagonals (so that iso-lines cross the elements every way), with the
// value function(y, z) at each node, and its outline as rings. The field views its arrays.
struct GridField {
    std::vector<Corner> nodes;
    std::vector<std::array<std::size_t, 3>> triangles;
    std::vector<double> values;
    std::vector<Corner> outline;
    std::vector<std::size_t> starts{0};

    GridField(double width, double height, std::size_t columns, std::size_t rows,
              const std::function<double(double, double)> &function)
        : outline{{0, 0}, {width, 0}, {width, height}, {0, height}}
    {
        for (std::size_t j = 0; j <= rows; ++j) {
            for (std::size_t i = 0; i <= columns; ++i) {
                const double y = width * static_cast<double>(i) / static_cast<double>(columns);
                const double z = height * static_cast<double>(j) / static_cast<double>(rows);
                nodes.push_back({y, z});
                values.push_back(function(y, z));
            }
        }
        const std::size_t across = columns + 1;
        for (std::size_t j = 0; j < rows; ++j) {
            for (std::size_t i = 0; i < columns; ++i) {
                const std::size_t a = j * across + i, b = a + 1, c = a + across, d = c + 1;
                if ((i + j) % 2 == 0) {
                    triangles.push_back({a, b, d});
                    triangles.push_back({a, d, c});
                } else {
                    triangles.push_back({a, b, c});
                    triangles.push_back({b, d, c});
                }
            }
        }
    }
    StressField field() const { return {nodes, triangles, values}; }
    Rings rings() const { return Rings(outline, starts); }
};
