// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/dxf_materials.h"
#include "section/fem/torsion_run.h"
#include "section/geometry/corner.h"
#include "section/report/report_format.h"
#include "section/stress/forces.h"

#include <optional>
#include <string>
#include <vector>

// --stress-svg KIND FILE: the picture of σx, |τ| or σv, or all three, FILE then standing for
// FILE-sigma.svg, FILE-tau.svg and FILE-mises.svg (its ".svg" taken off first).
struct StressSvgRequest {
    enum class Kind { Sigma, Tau, Mises, All };
    Kind kind = Kind::All;
    std::string path;
};

// The command line: n-eck-werte [--format text|csv|json] [--svg FILE] [--dxf FILE]
// [--layer NAME] [--arc-tolerance T] [--material LAYER=NAME,E=...]... [--reference-E E] [--check]
// [--mesh auto|SIZE|off]
// [--forces KEY=VALUE,... [--at Y,Z]... [--stress-svg KIND FILE]...] [FILE].
// `input` is empty or "-" for standard input. `--format=json`, `--svg=FILE` and so on are
// accepted too; "--" ends the options. arcTolerance is 0 when not given.
struct Options {
    ReportFormat format = ReportFormat::Text;
    std::string svgPath;
    std::string dxfPath;
    std::string layer;
    double arcTolerance = 0;
    // --reference-E: the modulus a section of several materials is transformed to; 0 for
    // the first material's.
    double referenceE = 0;
    // --material LAYER=NAME,E=...,nu=...,fy=...: the materials of a drawing's layers.
    std::vector<LayerMaterial> materials;
    bool check = false;
    MeshChoice mesh;
    bool help = false;
    bool version = false;
    std::string input;
    // --shape KIND:KEY=VALUE,... in place of the input (shape_option.h reads it), and
    // --shape-help.
    std::string shape;
    bool shapeHelp = false;
    // --forces (force_text.h): the stresses under these forces, at the --at points too.
    std::optional<stress::Forces> forces;
    std::vector<Corner> points;
    std::vector<StressSvgRequest> stressSvgs;
};

// Throws SectionError with the reason for a command line it cannot read:
//   "unknown option '<arg>'", "'<value>' is not a format; use text, csv or json",
//   "option '<name>' needs a value", "only one input file, not '<a>' and '<b>'",
//   "'<value>' is not a mesh size; use a positive number, auto or off",
//   "'<value>' is no arc tolerance; give a length above 0",
//   "'<value>' is no modulus; give a number above 0" (--reference-E),
//   "'<value>' is no material; write LAYER=NAME,E=...", "--material <layer>: <reason>"
//   (the reasons of material_text.h), "layer '<layer>' is given two materials",
//   "material '<name>' is named twice with different values",
//   "--shape takes the place of the input file '<name>'",
//   "option '--forces' is given twice", "option '--at' needs '--forces'",
//   "option '--stress-svg' needs '--forces'", "option '--stress-svg' needs a kind and a file",
//   "'<kind>' is not a stress picture; use sigma, tau, mises or all", and those of
//   force_text.h.
Options parseOptions(const std::vector<std::string> &arguments);

// What --help prints, laid out like the manual page.
const char *helpText();
