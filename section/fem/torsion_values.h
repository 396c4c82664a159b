// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

// What the torsion analysis takes and gives (see torsion.h): the section's rings, the options,
// the result, and the two errors; the parts of the analysis share these without its entry.
namespace torsion
{

struct Point {
    double y, z;
};

// A closed outline: the last corner is joined to the first (a repeated first corner at the
// end is allowed); either orientation. A ring inside an odd number of others is a hole, one
// inside an even number is material again. Rings must not cross or touch.
using Ring = std::vector<Point>;

struct Options {
    // The largest element edge, in section units; 0 chooses it: starting at a tenth of the
    // section's extent (and one element across each thin wall), the size is halved, every
    // element with it (size_field.h), until the error estimated for every value below is less
    // than targetChange. With a size given, elements in thin walls are not made smaller.
    double meshSize = 0;
    double targetChange = 1e-4;
    // A mesh that would need more elements is refused (Error) when meshSize is given, or when
    // the automatic choice can tell from the walls' thickness, before meshing, that it cannot
    // reach targetChange below it; else the automatic choice stops below it and reports the
    // error it reached. A meshSize so large that the outline alone decides the mesh is halved
    // until it makes a finer one.
    std::size_t maxElements = 1'000'000;
    // After the automatic choice, this many more halvings: a reference from the same family
    // of meshes, to check the error estimate against.
    int finer = 0;
};

// The errors are estimated by Richardson extrapolation from the last three meshes (each with
// every element halved): a change d between the last two and the order p seen on the three
// (between 1 and 3; from two meshes p = 1) leave an error of d / (2^p − 1), never less than
// the solver's rounding (1e-14 per element). They are relative
// errors, except those of y_M and z_M, which are absolute ones over the section's size (the
// half-diagonal of its corners' bounding box), and that of I_w, which is relative to
// max(|I_w|, 1e-3 Ip² / A) so that a section that hardly warps (a circle, a box) does not ask for
// the digits of a zero. They bound the error of the finite elements for the polygon given.
struct Result {
    double I_T = 0;
    double I_w = 0;
    double y_M = 0;
    double z_M = 0;
    double A_s_y = 0;
    double A_s_z = 0;
    std::size_t elements = 0;  // triangles of the mesh the values come from
    double meshSize = 0;       // its size bound, in section units
    double estimatedError = 0; // of I_T
    double I_w_error = 0;
    double y_M_error = 0;
    double z_M_error = 0;
    double A_s_y_error = 0;
    double A_s_z_error = 0;
    // The area and the polar moment about the centroid of what was meshed, for a caller who
    // knows the section the polygon stands for (arcs become chords).
    double area = 0;
    double polarMoment = 0;
    // The pieces the section falls into (rings apart, an island in a hole). I_T is then the
    // sum of theirs; the shear centre, I_w and the shear areas are those of the pieces
    // connected rigidly by something outside the section: the pieces turn together about
    // one pole, each warps freely along the bar (its warping of zero mean over itself), and
    // of the bending stresses' change along the bar each carries by its own shear what
    // balances on it, the rest passing through the connection.
    std::size_t parts = 1;
};

// A section this method cannot handle, with the reason in the program's words.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string &reason) : std::runtime_error(reason) {}
};

// Thrown when the stop token asks to stop; not an Error, since nothing is wrong.
class Cancelled : public std::runtime_error
{
public:
    Cancelled() : std::runtime_error("the torsion analysis was cancelled") {}
};

} // namespace torsion
