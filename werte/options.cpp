// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/options.h"

#include "section/read/material_text.h"
#include "section/text/quoted_text.h"
#include "section/text/section_error.h"
#include "werte/force_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace
{

// The names match letter for letter, so "CSV" or an empty name ends in the error. A new format
// needs its branch here, its name in the error and its paragraph in helpText.
ReportFormat formatNamed(const std::string &name)
{
    if (name == "text")
        return ReportFormat::Text;
    if (name == "csv")
        return ReportFormat::Csv;
    if (name == "json")
        return ReportFormat::Json;
    throw SectionError(quotedText(name) + " is not a format; use text, csv or json");
}

// Three forms share one argument: the two words are tested first, and everything else has to read
// as a size. A word that is neither, such as "fine", therefore ends in the message about mesh
// sizes, which names the words as well.
MeshChoice meshNamed(const std::string &text)
{
    // The empty braces give a MeshChoice with its own member defaults, so those defaults have to
    // mean the automatic mesh. Changing them would change what "auto" does.
    if (text == "auto")
        return {};
    // The 0 only fills the field. It cannot be mistaken for a chosen size, because the branch for
    // sizes below lets through nothing but numbers above 0.
    if (text == "off")
        return {MeshChoice::Kind::Off, 0};
    double size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole text has to be the number: "5mm" stops at the "m" and is refused. Writing !(size >
    // 0) instead of size <= 0 also catches "nan", for which every ordered comparison is false, and
    // isfinite turns away "inf". Unlike the numbers of --forces and --at, a size may not begin
    // with a plus sign, since from_chars does not take one and nothing strips it here.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(size > 0) ||
        !std::isfinite(size))
        throw SectionError('\'' + text +
                           "' is not a mesh size; use a positive number, auto or off");
    return {MeshChoice::Kind::Size, size};
}

// The result is above 0 without exception, so a tolerance given by the user can never look like
// the 0 that windowCorners takes as a request for the default tolerance.
double arcToleranceNamed(const std::string &text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text needs no test of its own: from_chars finds no digits in it and reports an
    // error. A number too large for a double, such as "1e400", comes back as an error as well, so
    // value is used only after a complete and successful reading.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        !std::isfinite(value))
        throw SectionError('\'' + text + "' is no arc tolerance; give a length above 0");
    return value;
}

// Takes the text apart in two steps: the first "=" parts the layer from the rest, then the commas
// part the rest into the material's name and its settings. "Steg=S1,E=210000" gives the layer
// "Steg" and the fields "S1" and "E=210000". The "=" inside a setting is left for readMaterial,
// which gets the settings whole.
LayerMaterial layerMaterialNamed(const std::string &text)
{
    // Since the first "=" ends the layer, a layer whose name contains an "=" or a comma cannot be
    // named here. The comma test below needs no separate case for a text without commas: find then
    // returns npos, the largest value, which is never below equals.
    const std::size_t equals = text.find('=');
    // A comma before the first '=' is the settings' without a layer in front of them.
    if (equals == std::string::npos || equals == 0 || text.find(',') < equals)
        throw SectionError(quotedText(text) + " is no material; write LAYER=NAME,E=...");
    LayerMaterial result;
    result.layer = text.substr(0, equals);
    // The fields are views into text, not copies. They stay valid because text belongs to the
    // caller and outlives this call. Building them from a temporary string would leave them
    // dangling before readMaterial sees them.
    std::vector<std::string_view> fields;
    std::string_view rest = std::string_view(text).substr(equals + 1);
    // The field is stored before the test for the last comma, so there is at least one field even
    // when nothing follows the "=". The calls of fields.front() and fields.begin() + 1 below rely
    // on that. Two commas in a row or a comma at the end give an empty field, which is passed on
    // and not dropped.
    while (true) {
        const std::size_t comma = rest.find(',');
        fields.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        // Steps over the comma as well. When the comma is the last character, rest becomes empty
        // and the next round stores that empty field and ends the loop.
        rest.remove_prefix(comma + 1);
    }
    // A command line may hold several --material options, and an error from readMaterial does not
    // know which one it belongs to. The catch below puts the option and the layer in front of the
    // message and throws the same type again, so callers have one kind of error to handle.
    // Exceptions of other types pass through unchanged.
    try {
        result.material =
            readMaterial(fields.front(),
                         std::vector<std::string_view>(fields.begin() + 1, fields.end()))
                .material;
    } catch (const SectionError &error) {
        throw SectionError("--material " + result.layer + ": " + error.what());
    }
    return result;
}

// Works like formatNamed, with exact names only. "all" stays one kind of its own here and is not
// split into the three pictures, so one --stress-svg adds one request to the list, whichever kind
// it names.
StressSvgRequest::Kind stressPictureNamed(const std::string &name)
{
    if (name == "sigma")
        return StressSvgRequest::Kind::Sigma;
    if (name == "tau")
        return StressSvgRequest::Kind::Tau;
    if (name == "mises")
        return StressSvgRequest::Kind::Mises;
    if (name == "all")
        return StressSvgRequest::Kind::All;
    throw SectionError(quotedText(name) + " is not a stress picture; use sigma, tau, mises or all");
}

} // namespace

// Goes through the arguments once, left to right, and throws a SectionError at the first one it
// cannot use, so a caller gets either complete options or none. Rules about a single option are
// checked where it is read; rules that join two options wait until after the loop, because options
// may come in any order. The arguments must not include the program's name, which main leaves out.
Options parseOptions(const std::vector<std::string> &arguments)
{
    // Whatever the command line does not mention keeps the default that Options gives it.
    Options options;
    // A separate flag is needed because the name cannot show whether an input was given: an empty
    // argument counts as an input file too and leaves options.input empty.
    bool inputGiven = false;
    // Both ways to an input file end here, the plain argument and the one after "--", so the rule
    // of a single input holds for both. The message shows the earlier name first, which is why the
    // test stands before the assignment.
    auto takeInput = [&](const std::string &name) {
        if (inputGiven)
            throw SectionError("only one input file, not " + quotedText(options.input) + " and " +
                               quotedText(name));
        options.input = name;
        inputGiven = true;
    };
    // Once set, this stays set for the rest of the line, so a file whose name starts with "-" can
    // be given: in "-- -a.txt" the second argument is the input and not an unknown option.
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // rfind with start 0 can only match at the very beginning, so it tests whether the
        // argument starts with "-" without searching further. A lone "-" does start with one but
        // is the name for standard input, hence its own test. An empty argument does not start
        // with "-" and is taken as an input as well.
        if (optionsEnded || argument == "-" || argument.rfind("-", 0) != 0) {
            takeInput(argument);
            continue;
        }
        // Only the first "--" is swallowed. A second one meets optionsEnded in the test above and
        // is taken as the name of the input.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // The split is at the first "=", so a value may contain more of them: "--forces=N=1,My=2"
        // gives the name "--forces" and the value "N=1,My=2". Without an "=" the name is the whole
        // argument.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // Fetches the option's value from behind the "=" or from the next argument. In the second
        // case it moves the loop's own i forward, so the loop does not meet the value again as an
        // argument. Each call may consume one argument, so a branch must call it once and keep the
        // result.
        auto value = [&]() -> std::string {
            if (equals != std::string::npos)
                return argument.substr(equals + 1);
            // Only the end of the line counts as a missing value. The next argument is taken
            // whatever it looks like, which lets "--svg -" and "--at -5,3" work; by the same rule
            // "--format --check" hands "--check" to formatNamed, which refuses it.
            if (i + 1 == arguments.size())
                throw SectionError("option '" + name + "' needs a value");
            return arguments[++i];
        };
        // Options with a value are compared by name, so that "--format=csv" and "--format csv"
        // reach the same branch. When one of the options holding a single value is repeated, the
        // later value replaces the earlier one, except for --forces, which refuses a second.
        // --material, --at and --stress-svg collect their values in lists instead.
        if (name == "--format") {
            options.format = formatNamed(value());
        } else if (name == "--svg") {
            options.svgPath = value();
            // value() can return an empty text, from "--svg=" or from an empty argument. It is
            // refused here because an empty path could not be told from a path that was not given.
            if (options.svgPath.empty())
                throw SectionError("option '--svg' needs a value");
        } else if (name == "--mesh") {
            options.mesh = meshNamed(value());
        } else if (name == "--dxf") {
            options.dxfPath = value();
            if (options.dxfPath.empty())
                throw SectionError("option '--dxf' needs a value");
        } else if (name == "--layer") {
            options.layer = value();
            if (options.layer.empty())
                throw SectionError("option '--layer' needs a value");
        } else if (name == "--material") {
            LayerMaterial given = layerMaterialNamed(value());
            // The new material is compared with every earlier one before it joins the list, so the
            // list always keeps two rules: a layer occurs once, and a name stands for one set of
            // values. Any branch that adds materials in another way has to keep both.
            for (const LayerMaterial &other : options.materials) {
                if (other.layer == given.layer)
                    throw SectionError("layer " + quotedText(given.layer) +
                                       " is given two materials");
                // One material on several layers is allowed as long as its values agree. After
                // "A=S1,E=210000", the option "B=S1,E=210000" is accepted, while "B=S1,E=70000" is
                // refused, since the name S1 would then mean two materials.
                if (other.material.name == given.material.name &&
                    !sameMaterial(other.material, given.material))
                    throw SectionError("material " + quotedText(given.material.name) +
                                       " is named twice with different values");
            }
            options.materials.push_back(std::move(given));
        } else if (name == "--reference-E") {
            // The text needs a variable of its own. from_chars returns a pointer into it that is
            // compared below, so the characters must still exist then, and a second call of
            // value() could take another argument from the line.
            const std::string text = value();
            double modulus = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), modulus);
            // The same conditions as for a mesh size: the whole text is one finite number above 0.
            // The transformed values are divided by this modulus, as in A_i = EA / E, so 0 must
            // not get through.
            if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
                !(modulus > 0) || !std::isfinite(modulus))
                throw SectionError('\'' + text + "' is no modulus; give a number above 0");
            // Stored only after all the tests, so options.referenceE never holds a modulus that
            // was refused.
            options.referenceE = modulus;
        } else if (name == "--arc-tolerance") {
            options.arcTolerance = arcToleranceNamed(value());
        } else if (name == "--shape") {
            options.shape = value();
            // An empty shape has to be refused here, because the check after the loop reads an
            // empty options.shape as no shape at all. "--shape=" together with an input file would
            // otherwise pass that check.
            if (options.shape.empty())
                throw SectionError("option '--shape' needs a value");
        } else if (name == "--forces") {
            // Two sets of forces are neither merged nor replaced: a second --forces is an error
            // even if it names other components. The test stands before value(), so a repeated
            // option is reported as such before its text is looked at.
            if (options.forces)
                throw SectionError("option '--forces' is given twice");
            options.forces = forcesNamed(value());
        } else if (name == "--at") {
            // Points are kept in the order of the command line, and repeated ones are kept too.
            // The k of the point_k keys follows from this order.
            options.points.push_back(pointNamed(value()));
        } else if (name == "--stress-svg") {
            // This option takes two values, and the order of the steps matters. With "--stress-svg
            // sigma a.svg" value() moves i onto "sigma"; with "--stress-svg=sigma a.svg" it leaves
            // i on the option itself. Either way the file is then the argument at i + 1. The kind
            // is also checked first, so a wrong kind is reported even when the file is missing.
            const StressSvgRequest::Kind kind = stressPictureNamed(value());
            // The test for the end of the line must come first, as it guards the access to
            // arguments[i + 1]. An empty file name is refused like a missing one.
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                throw SectionError("option '--stress-svg' needs a kind and a file");
            // The increment steps over the file name, so the loop does not go on to take the
            // picture's file for the input file.
            options.stressSvgs.push_back({kind, arguments[++i]});
        } else if (argument == "--shape-help") {
            // From here on the whole argument is compared and not just the name, since these
            // options take no value. "--check=yes" matches none of them and is refused as an
            // unknown option, where a comparison by name would silently drop the "yes".
            options.shapeHelp = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--help" || argument == "-h") {
            // Asking for help does not end the reading. The remaining arguments are still checked,
            // so an unknown option after "--help" is an error all the same, and it is left to the
            // caller to act on the flag.
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            // Quotes the whole argument and not only the name, so a flag that was given a value,
            // such as "--version=2", shows what was wrong with it. A new option needs a branch
            // above this one and its entry in helpText.
            throw SectionError("unknown option " + quotedText(argument));
        }
    }
    // The checks on pairs of options stand after the loop so that the order on the command line
    // does not matter: "--at 1,2 --forces N=5" is as good as the other way round. inputGiven is
    // tested and not the name, so standard input given as "-" clashes with --shape too.
    if (!options.shape.empty() && inputGiven)
        throw SectionError("--shape takes the place of the input file " +
                           quotedText(options.input));
    // A point has no stresses without forces, so the option is refused and not ignored. The same
    // holds for the pictures below. Both checks apply to every command line, even one that also
    // asks for help.
    if (!options.points.empty() && !options.forces)
        throw SectionError("option '--at' needs '--forces'");
    if (!options.stressSvgs.empty() && !options.forces)
        throw SectionError("option '--stress-svg' needs '--forces'");
    // Only the combinations above are checked here. Others that the help text calls errors, such
    // as --stress-svg together with --mesh off, leave this function as valid options and have to
    // be dealt with by the code that uses them.
    return options;
}

// The text is a string literal, so the pointer stays valid for the whole run and must not be
// freed. It is written by hand and repeats facts that the code holds elsewhere: the option names
// of parseOptions, the force names of forcesNamed, the words for formats and pictures, and
// defaults such as the arc tolerance of 1e-6 of the drawing's size. A change to any of these has
// to be made here as well.
const char *helpText()
{
    // In a raw string the backslashes stay as typed, so the \n in the printf examples and the \xNN
    // under ERRORS are printed as two or more characters and not turned into control bytes. The
    // text ends at the first closing parenthesis directly followed by a double quote, so that pair
    // must not occur inside it. NAME follows the opening parenthesis at once, because a line break
    // there would print an empty first line, and all indentation is part of the output.
    return R"(NAME
    n-eck-werte - section properties of a polygon

SYNOPSIS
    n-eck-werte [--format text|csv|json] [--svg FILE] [--dxf FILE] [--check]
                [--mesh auto|SIZE|off] [FILE]
    n-eck-werte [--layer NAME] [--arc-tolerance T] ... DRAWING.dxf
    n-eck-werte [--material LAYER=NAME,E=...,nu=...,fy=...]... [--reference-E E] ... FILE
    n-eck-werte [--format ...] [--svg FILE] [--dxf FILE] ... --shape KIND:KEY=VALUE,...
    n-eck-werte --forces KEY=VALUE,... [--at Y,Z]... [--stress-svg KIND FILE]... ...
    n-eck-werte --help | --version | --shape-help

DESCRIPTION
    Reads the corners of a plane polygonal cross-section from FILE, or from standard input
    when FILE is missing or "-", and prints its area, centroid, moments of inertia about the
    centroid and about the origin, principal moments and principal angle, radii of gyration,
    section moduli, perimeter, and the plastic neutral axes, plastic section moduli and shape
    factors. The symbols are those of the n-Eck window. By finite elements it adds the
    torsion constant, the warping constant, the shear centre and the shear areas.

    One corner per line: y, then z, separated by a tab, a semicolon or blanks. Either number
    may have a decimal comma or a decimal point, so a column copied from a spreadsheet works
    as it is; a field may stand in double quotes, a line may end in one separator, and a
    first line of two words ("y;z") names the columns and is skipped. Lines end in LF,
    CR LF or CR and are at most 4096 bytes long; at most 16777216 corners are read. Lines
    starting with "#" are skipped. The outline runs through the corners in their order and
    closes from the last to the first; a last corner that repeats the first is left out,
    with a note.

    An empty line ends a ring and the next corner starts another. A ring that lies inside an
    odd number of other rings is a hole, whichever way its corners run (a ring inside a hole
    is material again); every value is that of the material, the rings less their holes.

SEVERAL MATERIALS
    A comment line "# material NAME E=... nu=... fy=..." before a ring gives that ring, and
    every later ring that names none, the material NAME (fy may be left out; nu is 0 where
    only E is given, with a note). Rings before the first such line are of the default
    material, E = 1. "# hole" alone before a ring makes that ring a hole. A ring inside a
    ring of another material is an inclusion of its own material and replaces what it
    covers; a ring inside a ring of the same material, or with "# hole", is a hole. Rings of
    two different materials may share edges and touch (a slab on a beam, two plates glued
    together), but neither may reach into the other; rings of one material, and holes,
    must not touch at all. The report adds the axial and bending stiffnesses about the
    elastic centroid, the values transformed to the reference modulus (--reference-E), and
    for each material its rings, its area, its share of the stiffnesses and its section
    moduli; where every material has fy, the plastic normal force, the neutral axes that
    balance the forces and the plastic moments; by finite elements, G I_T, E I_w, the shear
    centre and the shear stiffnesses, each material with G = E / (2 (1 + nu)); under
    --forces, sigma_x = E times the plane strain, its extremes in each material, and tau and
    sigma_v of the composite finite elements in each material (tau = G_m times the weighted
    functions' gradients, jumping where two materials meet, at a node the mean of that
    material's elements), each material's largest with its node. The csv keys: force_N ...
    force_Mz, strain_centroid, strain_per_y, strain_per_z, tau_error; for material k (the k
    of its name above) material_k_sigma_min, material_k_sigma_max (with _corner, _y, _z),
    material_k_tau_max, material_k_mises_max (with _y, _z); for the k-th row of the --at
    points point_k_at (the point's number), point_k_y, point_k_z, point_k_material,
    point_k_sigma, point_k_tau_y, point_k_tau_z, point_k_tau, point_k_mises (json: an object
    "composite_stresses" with arrays "materials" and "points"). A point takes the material
    of the innermost ring around it; one on the boundary of two materials has a row for
    each, as the stresses jump there. Vy, Vz and Mx need the finite elements, as for one
    material. The other values are those of the outline as a whole, every material counted
    once. --stress-svg draws the stresses of every material on one colour scale, with the
    edges where two materials meet.

    FILE may also be an ASCII DXF drawing (R12 to R2018), recognised by its first group.
    Its closed LWPOLYLINE and POLYLINE entities, CIRCLE entities and closed chains of LINE
    and ARC entities (ends joined within 1e-6 of the drawing's size) are the rings of the
    section; a ring inside another is a hole, one inside a hole material again. Arcs are
    exact: each adds or takes away its circular segment by closed formulas, so a circle of
    radius r has A = pi r^2 and Iy = pi r^4 / 4, and the perimeter takes each arc's length.
    The plastic values cut the arcs themselves, where the halving line crosses an arc
    solved to full precision, so a circle has Wpl = 4 r^3 / 3. The report names the rings,
    the holes, the arcs and the drawing's unit ($INSUNITS). Nothing is computed from a drawing with an open
    outline, a gap, outlines that cross or touch, or an entity that cannot bound a section
    (a spline, a text, a block reference, ...); each is reported with its layer, its handle
    and its position.

    The sums are taken relative to the middle of the section's bounding box in 80-bit
    arithmetic with compensated summation, so a section far from the origin keeps its digits.

STANDARD SHAPES
    --shape KIND:KEY=VALUE,... takes the place of FILE: a standard section from its
    dimensions, every length in the unit of your choice, the keys in any order, each value
    with "." as the decimal point (the comma separates the keys). The section is made of
    straight edges and exact quarter-circle arcs and goes through everything a drawing does,
    its arcs exact; it lies with the middle of its bounding box at the origin, y to the
    right, z upwards. Radii may be 0 (a sharp corner), every other length must be above 0.
        rechteck:b,h           solid rectangle b wide, h high
        kreis:d                solid circle of diameter d
        rohr:d,t               circular hollow section, outer diameter d, wall t
        kasten:b,h,t,ra,ri     rectangular hollow section b by h, wall t, outer corner
                               radius ra, inner corner radius ri
        i:h,b,tw,tf,r          I or H section h high, flanges b by tf top and bottom, web tw
                               upright in the middle, root radius r between web and flanges
        i:h,bo,tfo,bu,tfu,tw,r the I with unequal flanges, bo by tfo on top, bu by tfu below
        u:h,b,tw,tf,r          channel with parallel flanges: web tw on the left, flanges b
                               by tf (b with the web) to the right, root radius r
        t:h,b,tw,tf,r          T section: flange b by tf on top, web tw below in the middle,
                               h high overall, root radius r
        l:h,b,t,r1,r2          angle: leg h high on the left, leg b wide at the bottom, both
                               t thick, root radius r1, toe radius r2 at each leg's end
        z:h,b,tw,tf,r          Z section: web tw upright in the middle, top flange to the
                               left, bottom flange to the right, each b by tf (b with the
                               web), root radius r
    Dimensions that do not fit together are refused with the bound they break, for example
    "tf = 160 must be less than h / 2 = 150" or "r = 80 is too large to fit: it must be
    less than (b - tw) / 2 = 71.45". The report names the shape. --shape-help lists the
    kinds.

OPTIONS
    --format text|csv|json
        text (the default): one quantity per line, aligned, with the decimal separator of
        the locale (LC_NUMERIC). csv: lines "quantity,value". json: one object. Both
        machine-readable forms write "." and the shortest digits that read back exactly.
    --svg FILE
        Also draws the section to scale into FILE as SVG, with its centroid and its principal
        axes. With FILE "-" the picture goes to standard output in place of the report. A
        drawing's arcs are drawn as chords.
    --dxf FILE
        Also writes the section into FILE as an R2000 DXF drawing: each ring a closed
        LWPOLYLINE on layer SECTION (arcs as bulges, as read), the centroid a POINT on
        layer CENTROID, the principal axes LINEs on layer PRINCIPAL_AXES. --layer SECTION
        reads it back.
    --layer NAME
        Reads the drawing's entities on layer NAME only.
    --material LAYER=NAME,E=...,nu=...,fy=...
        Gives the rings of a drawing on layer LAYER the material NAME, with the keys of a
        "# material" line (see SEVERAL MATERIALS); repeatable, one layer each. Rings on a
        layer without one are holes or material by their nesting, as without materials (an
        outer one of the default material, E = 1); the rule for touching rings applies.
    --reference-E E
        The modulus the transformed values of a section of several materials are referred
        to (A_i = EA / E and so on); the default is the first material's E.
    --arc-tolerance T
        Where arcs become chords (the finite-element mesh, the SVG picture), no chord
        stands farther than T from its arc; the default is 1e-6 of the drawing's size,
        which changes I_T of a circle by less than 1e-5. The report names it. A, the
        centroid and the moments take the arcs exactly, whatever T.
    --check
        Also shows the values of a plain double computation about the origin and how many
        decimal digits it loses against these; with arcs it adds each arc's segment by the
        textbook formulas about its circle's centre. A plain value that is no number (the
        plain sums overflow) is written as null in json, left empty in csv and shown as "-"
        in the text, each with the reason. A note names the first number of the input that lies
        below the smallest double and was read as 0.
    --mesh auto|SIZE|off
        The finite-element mesh for the torsion values. auto (the default) starts at a
        tenth of the section's size and one element across each thin wall, and halves every
        element until the estimated error of each of I_T, I_w, y_M, z_M, A_s_y and A_s_z is
        below 1e-4 (see TORSION AND SHEAR). It leaves the values out, with a note, for more
        than 20000 corners or a section it cannot mesh, and at once, before meshing, for a
        section whose walls are too thin for 1000000 elements. SIZE is the longest element
        edge in the section's units, in thin walls too (an error when that mesh cannot be
        made). off leaves the torsion values out.
    --forces KEY=VALUE,...
        Also computes the stresses under the internal forces N, Vy, Vz, Mx, My and Mz, any
        of them, each at most once, the rest 0, "." as the decimal point: forces in a unit
        F of your choice, lengths in the corners' unit L, stresses in F/L^2 (see STRESSES).
        For example --forces N=-2e5,My=3e7,Vz=5e4.
    --at Y,Z
        Also gives the stresses at the point (Y, Z), which must lie in the material. May
        be given more than once; needs --forces.
    --stress-svg sigma|tau|mises|all FILE
        Also draws sigma_x, |tau| or the von Mises stress over the section into FILE as
        SVG, to scale: colour bands (blue to red through white at 0 for sigma_x, light for
        the largest |tau| and sigma_v) with a colour bar in F/L^2 from the lowest to the
        highest value, the outline and holes, the extremes marked and labelled, for
        sigma_x its neutral axis, for tau arrows of its direction. For a section of
        several materials sigma_x jumps where two materials meet, the bar runs from the
        lowest value of any material to the highest, each material's extremes are marked
        with its name, the edges where two materials meet are drawn in black and each
        material's name stands inside it. all writes FILE-sigma.svg, FILE-tau.svg and
        FILE-mises.svg (a ".svg" at the end of FILE taken off first). May be given more
        than once; needs --forces and the mesh.
    --shape KIND:KEY=VALUE,...
        A standard section in place of FILE (see STANDARD SHAPES).
    --shape-help
        Lists the kinds of --shape with their keys.
    --help
        Shows this text.
    --version
        Shows the version.

SIGN CONVENTIONS
    y points to the right, z upwards. The moments are taken about the axes through the
    centroid S = (ys, zs) parallel to y and z:
        Iy  = integral of (z - zs)^2 dA
        Iz  = integral of (y - ys)^2 dA
        Iyz = integral of (y - ys)(z - zs) dA
    so Iyz is positive for a section that lies mainly in the first and third quadrants
    around its centroid. The principal moments are Ieta >= Izeta. The angle alpha, in
    degrees, turns the y axis counter-clockwise into the eta axis (the axis about which the
    moment is Ieta), -90 < alpha <= 90:
        tan(2 alpha) = -2 Iyz / (Iy - Iz)
    When Ieta = Izeta every axis is a principal one and alpha is 0.
    The corners may run either way round: A and all moments come out the same, A positive;
    the report names the direction of the first ring. The section moduli are
    Wy,top = Iy / (zmax - zs), Wy,bottom = Iy / (zs - zmin), Wz,right = Iz / (ymax - ys),
    Wz,left = Iz / (ys - ymin).
    Iy0, Iz0 and Iyz0 are the integrals of z^2, y^2 and y z about the origin. U is the
    perimeter, the length of all rings.

PLASTIC VALUES
    The plastic neutral axes halve the area: z = zpl (parallel to y), y = ypl (parallel to
    z), and, in the principal coordinates from the centroid
        eta  =  (y - ys) cos(alpha) + (z - zs) sin(alpha)
        zeta = -(y - ys) sin(alpha) + (z - zs) cos(alpha),
    zeta = zetapl (parallel to eta) and eta = etapl (parallel to zeta). The plastic section
    moduli are the first moments of both halves about these axes:
        Wpl,y = integral of |z - zpl| dA       Wpl,z = integral of |y - ypl| dA
        Wpl,eta = integral of |zeta - zetapl| dA   Wpl,zeta = integral of |eta - etapl| dA
    and the shape factors ky,top = Wpl,y / Wy,top, ky,bottom = Wpl,y / Wy,bottom,
    kz,right = Wpl,z / Wz,right, kz,left = Wpl,z / Wz,left. They are exact for the polygon,
    without a mesh: the area below an axis is quadratic in its position between two corners,
    so the halving position is found between the two corners that hold it and solved for.
    JSON keys: perimeter, y_pl, z_pl, W_pl_y, W_pl_z, shape_factor_y_top,
    shape_factor_y_bottom, shape_factor_z_right, shape_factor_z_left, eta_pl, zeta_pl,
    W_pl_eta, W_pl_zeta; the reports also name the corners, rings and holes.

TORSION AND SHEAR
    Saint-Venant torsion with the warping function w (axial displacement u = theta' w,
    x = y cross z pointing out of the drawing), and the shear stresses of the elastic beam
    with Poisson's ratio nu = 0:
        I_T   = integral of (y^2 + z^2 + y dw/dz - z dw/dy) dA, the torsion constant
        y_M, z_M  the shear centre (Trefftz: the pole about which w is orthogonal to
              y and z), in the coordinates of the input
        I_w   = integral of w_M^2 dA, the warping constant, w_M about the shear centre with
              zero mean
        A_s_y = V_y^2 / integral of tau^2 dA for a shear force V_y along y through the shear
              centre; A_s_z the same along z; 5/6 of the area for a rectangle
    The text report writes them IT, Iw, yM, zM, As,y, As,z; csv and json use the keys I_T,
    I_w, y_M, z_M, A_s_y, A_s_z, then mesh_elements (the triangles), mesh_size (the longest
    edge allowed, less in thin walls), I_T_error, I_w_error, y_M_error, z_M_error,
    A_s_y_error and A_s_z_error (text: error, dIw, dyM, dzM, dAs,y, dAs,z).
    Errors: each value is computed on a sequence of meshes, each with every element
    halved; from the last three, Richardson extrapolation gives the error left on the last:
    a change d from the mesh before and the order p the three show (between 1 and 3, 1 when
    the changes do not shrink in step) leave d / (2^p - 1). It estimates the error of the
    finite elements for the polygon given, and checked against meshes four times finer it
    is at least half the true error on solid, thin-walled and hollow sections. I_T_error,
    I_w_error and the shear areas' errors are relative (I_w's against at least
    1e-3 Ip^2 / A, as a box or a circle hardly warps); y_M_error and z_M_error are absolute
    errors over the section's size, the half-diagonal of its bounding box. The estimates
    never go below the solver's rounding, 1e-14 per element. With arcs, the chords' own
    difference from the arcs (their area's and polar moment's relative change) is added.
    In a wall of thickness t (the distance from a face across the material to the face
    opposite) the elements are about t long on the first mesh, so each halving halves them
    there as well.
    A section in separate parts (rings apart, a bar in a hole) is taken as its parts joined
    rigidly outside the section: they turn and deflect together, and each warps and bends
    on its own (its warping of zero mean over itself, its bending about its own centroid).
    I_T is then the sum of the parts', the shear centre is where the parts' shares of a
    shear force act (split by their second moments), I_w is that of the warping about this
    pole, the shear areas those of the parts' shear stresses together; mesh_parts (text:
    parts) gives their number, and the text's heading says so.
    A plainly thin-walled section, open (one ring) or a single cell (a ring and its hole),
    with nine tenths of its area in walls at least 50 times longer than thick, also gets
    I_T_thin_walled (text: IT,thin): for an open one the classical sum of b t^3 / 3 over its
    walls, b the mean length of a wall's two faces; for a cell Bredt's 4 Am^2 / (ds / t
    around the cell), Am the mean of the areas inside its two rings; beside the finite
    elements or instead of them when those cannot be computed.
    Method: a constrained Delaunay mesh (CGAL, no angle below 20.7 degrees, finer towards
    re-entrant corners and in thin walls), quadratic 6-node triangles, and one sparse
    Cholesky factorization (Eigen) for the three Neumann problems of w and the two shear
    functions, whose constant is fixed by a pinned node and then a zero mean. Arcs are
    meshed as chords measured from the middle of the section, so a small circle far from
    the origin keeps its digits.

STRESSES
    With --forces the report adds the stresses of a linear elastic bar under the internal
    forces on its section. The signs follow the section values: y to the right, z upwards,
    x = y cross z out of the drawing, towards you; the forces act on the face whose outward
    normal is +x, each a component along or about an axis, right-handed:
        N    along x through the centroid, positive in tension
        Vy   along y, Vz along z, both through the shear centre (y_M, z_M), so that they
             cause no twist
        Mx   about the bar's axis x: positive turns the section counter-clockwise as drawn
        My   about the axis through the centroid parallel to y: positive stretches the
             fibres above the centroid (z > zs)
        Mz   about the axis through the centroid parallel to z: positive stretches the
             fibres left of the centroid (y < ys)
    In a sketch: you look at the drawing, x points at you; a positive My tips the top
    edge towards you, a positive Mz the left edge, a positive Mx turns the section the
    way from +y to +z. So
        N  = integral of sigma_x dA
        My = integral of sigma_x (z - zs) dA,   Mz = -integral of sigma_x (y - ys) dA
        Vy = integral of tau_xy dA,             Vz = integral of tau_xz dA
        Mx = integral of ((y - y_M) tau_xz - (z - z_M) tau_xy) dA
    and along the bar dMy/dx = Vz, dMz/dx = -Vy.
    sigma_x is exact, for any Iyz, with D = Iy Iz - Iyz^2:
        sigma_x = N / A + ((My Iz + Mz Iyz)(z - zs) - (Mz Iy + My Iyz)(y - ys)) / D,
    a plane, so its extremes lie at corners; the report names the corner, counted from 1
    over all rings in their order (for a drawing with arcs, over its chords' corners).
    tau comes from the finite elements (see TORSION AND SHEAR), with nu = 0: from Mx
    Saint-Venant's, tau = Mx / I_T (dw/dy - z, dw/dz + y) with w and (y, z) about the same
    pole; from Vy and Vz those of the shear functions, tau = Vy grad Psi + Vz grad Phi.
    At a node of the mesh tau is the mean of the elements that meet there, and between
    nodes it follows the elements' quadratic shape. The von Mises stress is
    sigma_v = sqrt(sigma_x^2 + 3 |tau|^2). The largest |tau| and sigma_v are those of the
    nodes, with the node's place. tau_error estimates tau's relative error: the largest
    difference at a node between the tau of one element and the mean, over tau_max; at a
    sharp re-entrant corner, where the exact stress is infinite, it stays large.
    The text report lists the stresses after all other values; csv and json use the keys
    force_N, force_Vy, force_Vz, force_Mx, force_My, force_Mz; sigma_centroid,
    sigma_per_y, sigma_per_z (sigma_x = sigma_centroid + sigma_per_y (y - ys) +
    sigma_per_z (z - zs)); sigma_min, sigma_min_corner, sigma_min_y, sigma_min_z and the
    same for sigma_max; tau_max, tau_max_y, tau_max_z; mises_max, mises_max_y,
    mises_max_z; tau_error; and for the k-th --at point point_k_y, point_k_z,
    point_k_sigma, point_k_tau_y, point_k_tau_z, point_k_tau, point_k_mises. json holds
    them in an object "stresses", the points as an array "points" of objects with the
    keys y, z, sigma, tau_y, tau_z, tau and mises.
    An --at point outside the material is an error that names it; so are Vy, Vz or Mx,
    and --stress-svg, with --mesh off, and a section whose mesh cannot be made.

ERRORS
    The program writes no result and exits with status 1 when the input is no section,
    naming the line and column where it can: a field that is not a number, a line without
    exactly two numbers, fewer than three corners, two consecutive corners at the same
    point, all corners on one line (zero area), an outline that crosses or touches itself,
    and rings that cross or touch each other, with both edges and the point where they
    meet. With --mesh SIZE, a mesh that cannot be made (more than 1000000 elements, say) is
    an error too. Fields are repeated in quotes, control bytes written as \xNN, cut after 40
    characters. A report that cannot be written (a full disk) is an error too.

EXIT STATUS
    0 success, 1 the input is no section, cannot be read or the report cannot be written, or
    the memory ran out, 2 the command line is wrong (a --shape that cannot be built too).

EXAMPLES
    printf '0 0\n0,3 0\n0,3 0,5\n0 0,5\n' | n-eck-werte --format json
    printf '0 0\n10 0\n10 6\n0 6\n\n2 2\n8 2\n8 4\n2 4\n' | n-eck-werte
        (a 10 by 6 rectangle with a 6 by 2 hole)
    n-eck-werte --layer PROFILE --dxf checked.dxf plate.dxf
    n-eck-werte --shape i:h=300,b=150,tw=7.1,tf=10.7,r=15 --dxf ipe300.dxf
        (an IPE 300, in mm, also as a drawing)
    n-eck-werte --shape rohr:d=100,t=5 --forces My=2e6,Mx=1e6 --stress-svg all rohr.svg
        (a tube under bending and torsion, its three stress pictures)
)";
}
