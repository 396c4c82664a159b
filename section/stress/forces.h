// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The internal forces on a section, with the signs of stress.h: N along x, positive in
// tension; Vy, Vz along y and z through the shear centre; Mx about the beam axis, My and Mz
// about the axes through the centroid parallel to y and z, each right-handed.
namespace stress
{

struct Forces {
    double N = 0, Vy = 0, Vz = 0, Mx = 0, My = 0, Mz = 0;
    // Whether any of them makes shear stresses, which only the finite elements give.
    bool shears() const { return Vy != 0 || Vz != 0 || Mx != 0; }
};

} // namespace stress
