// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/shapes/standard_shape.h"

#include "analysis/extended.h"
#include "section/text/value_text.h"

#include <cmath>
#include <cstddef>
#include <functional>

namespace
{

// A corner of an outline with axis-parallel edges, rounded with radius r (0: sharp).
struct OutlineCorner {
    Extended y;
    Extended z;
    Extended r = 0;
};

struct Direction {
    Extended y;
    Extended z;
};

Direction unitFrom(const OutlineCorner &a, const OutlineCorner &b)
{
    const Extended dy = b.y - a.y;
    const Extended dz = b.z - a.z;
    const Extended length = extended::hypot(dy, dz);
    return {dy / length, dz / length};
}

void append(BulgeRing &ring, Extended y, Extended z, Extended bulge)
{
    ring.push_back({static_cast<double>(y), static_cast<double>(z), static_cast<double>(bulge)});
}

// The ring through the corners, each rounded corner replaced by the arc of its radius that
// touches both edges. With unit directions in and out, tan(phi / 2) = cross / (1 + dot) for
// the turn phi, the arc touches each edge at r |tan(phi / 2)| from the corner, and its bulge is
// tan(phi / 4) = tan(phi / 2) / (1 + sqrt(1 + tan^2(phi / 2))). For the right angles of these
// sections the directions are exact, the distance is r itself and the bulge +-(sqrt 2 - 1):
// positive where the outline turns left (a convex corner of a counter-clockwise ring).
BulgeRing roundedRing(const std::vector<OutlineCorner> &corners)
{
    BulgeRing ring;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const OutlineCorner &p = corners[i];
        if (p.r == 0) {
            append(ring, p.y, p.z, 0);
            continue;
        }
        const Direction in = unitFrom(corners[(i + n - 1) % n], p);
        const Direction out = unitFrom(p, corners[(i + 1) % n]);
        const Extended cross = in.y * out.z - in.z * out.y;
        const Extended dot = in.y * out.y + in.z * out.z;
        const Extended halfTan = cross / (1 + dot);
        const Extended reach = p.r * extended::fabs(halfTan);
        const Extended bulge = halfTan / (1 + extended::sqrt(1 + halfTan * halfTan));
        append(ring, p.y - reach * in.y, p.z - reach * in.z, bulge);
        append(ring, p.y + reach * out.y, p.z + reach * out.z, 0);
    }
    return ring;
}

// The same corners run the other way: a hole.
BulgeRing reversedRing(std::vector<OutlineCorner> corners)
{
    return roundedRing(std::vector<OutlineCorner>(corners.rbegin(), corners.rend()));
}

// The dimension checks of one shape, in the order they are made.
class Checks
{
public:
    explicit Checks(const ShapeDimensions &shape) : shape_(shape) {}

    Extended operator[](std::string_view key) const { return shape_[key]; }

    void lengths(std::initializer_list<std::string_view> keys) const
    {
        for (const std::string_view key : keys)
            if (!(shape_[key] > 0))
                throw ShapeError(
                    {ShapeFault::Kind::NotPositive, std::string(key), shape_[key], {}});
    }
    void radii(std::initializer_list<std::string_view> keys) const
    {
        for (const std::string_view key : keys)
            if (shape_[key] < 0)
                throw ShapeError({ShapeFault::Kind::Negative, std::string(key), shape_[key], {}});
    }
    // `value` (named `name`) must stay below `bound`.
    void below(std::string_view name, Extended value, std::string_view boundName,
               Extended bound) const
    {
        fault(ShapeFault::Kind::NotBelow, name, value, boundName, bound);
    }
    // The radius (or sum of radii) `name` must find room below `bound`.
    void fits(std::string_view name, Extended value, std::string_view boundName,
              Extended bound) const
    {
        fault(ShapeFault::Kind::NoRoom, name, value, boundName, bound);
    }

private:
    void fault(ShapeFault::Kind kind, std::string_view name, Extended value,
               std::string_view boundName, Extended bound) const
    {
        if (!(value < bound))
            throw ShapeError({kind, std::string(name), static_cast<double>(value),
                              std::string(boundName), static_cast<double>(bound)});
    }
    const ShapeDimensions &shape_;
};

std::vector<OutlineCorner> rectangleCorners(Extended b, Extended h, Extended r)
{
    return {{-b / 2, -h / 2, r}, {b / 2, -h / 2, r}, {b / 2, h / 2, r}, {-b / 2, h / 2, r}};
}

std::vector<BulgeRing> rechteck(const Checks &c)
{
    c.lengths({"b", "h"});
    return {roundedRing(rectangleCorners(c["b"], c["h"], 0))};
}

BulgeRing circle(Extended radius, bool counterClockwise)
{
    const double bulge = counterClockwise ? 1 : -1;
    return {{static_cast<double>(-radius), 0, bulge}, {static_cast<double>(radius), 0, bulge}};
}

std::vector<BulgeRing> kreis(const Checks &c)
{
    c.lengths({"d"});
    return {circle(c["d"] / 2, true)};
}

std::vector<BulgeRing> rohr(const Checks &c)
{
    c.lengths({"d", "t"});
    c.below("t", c["t"], "d / 2", c["d"] / 2);
    return {circle(c["d"] / 2, true), circle(c["d"] / 2 - c["t"], false)};
}

std::vector<BulgeRing> kasten(const Checks &c)
{
    c.lengths({"b", "h", "t"});
    c.radii({"ra", "ri"});
    const Extended b = c["b"], h = c["h"], t = c["t"];
    const bool wide = b >= h;
    c.below("t", t, wide ? "h / 2" : "b / 2", std::min(b, h) / 2);
    c.fits("ra", c["ra"], wide ? "h / 2" : "b / 2", std::min(b, h) / 2);
    c.fits("ri", c["ri"], wide ? "h / 2 - t" : "b / 2 - t", std::min(b, h) / 2 - t);
    // Where ra exceeds t + ri the inner corner moves towards the outer arc; the wall across the
    // corner, ra - ri - sqrt 2 (ra - t - ri) along the diagonal, stays positive below this.
    c.fits("ra", c["ra"], "ri + (2 + sqrt 2) t", c["ri"] + (2 + extended::sqrt(Extended(2))) * t);
    return {roundedRing(rectangleCorners(b, h, c["ra"])),
            reversedRing(rectangleCorners(b - 2 * t, h - 2 * t, c["ri"]))};
}

// The I with flanges bo by tfo above and bu by tfu below a web tw thick, centred on the web,
// the root radius r between web and flanges.
std::vector<BulgeRing> iRing(Extended h, Extended bo, Extended tfo, Extended bu, Extended tfu,
                             Extended tw, Extended r)
{
    const Extended top = h / 2, bottom = -h / 2;
    const Extended under = top - tfo, over = bottom + tfu, web = tw / 2;
    return {roundedRing({{-bu / 2, bottom},
                         {bu / 2, bottom},
                         {bu / 2, over},
                         {web, over, r},
                         {web, under, r},
                         {bo / 2, under},
                         {bo / 2, top},
                         {-bo / 2, top},
                         {-bo / 2, under},
                         {-web, under, r},
                         {-web, over, r},
                         {-bu / 2, over}})};
}

std::vector<BulgeRing> iEqual(const Checks &c)
{
    c.lengths({"h", "b", "tw", "tf"});
    c.radii({"r"});
    const Extended h = c["h"], b = c["b"], tw = c["tw"], tf = c["tf"], r = c["r"];
    c.below("tf", tf, "h / 2", h / 2);
    c.below("tw", tw, "b", b);
    c.fits("r", r, "(b - tw) / 2", (b - tw) / 2);
    c.fits("r", r, "(h - 2 tf) / 2", (h - 2 * tf) / 2);
    return iRing(h, b, tf, b, tf, tw, r);
}

std::vector<BulgeRing> iUnequal(const Checks &c)
{
    c.lengths({"h", "bo", "tfo", "bu", "tfu", "tw"});
    c.radii({"r"});
    const Extended h = c["h"], bo = c["bo"], tfo = c["tfo"], bu = c["bu"], tfu = c["tfu"];
    const Extended tw = c["tw"], r = c["r"];
    c.below("tfo + tfu", tfo + tfu, "h", h);
    c.below("tw", tw, "bo", bo);
    c.below("tw", tw, "bu", bu);
    c.fits("r", r, "(bo - tw) / 2", (bo - tw) / 2);
    c.fits("r", r, "(bu - tw) / 2", (bu - tw) / 2);
    c.fits("r", r, "(h - tfo - tfu) / 2", (h - tfo - tfu) / 2);
    return iRing(h, bo, tfo, bu, tfu, tw, r);
}

// The channel's web on the left, its flanges to the right: the letter U turned to open right.
std::vector<BulgeRing> u(const Checks &c)
{
    c.lengths({"h", "b", "tw", "tf"});
    c.radii({"r"});
    const Extended h = c["h"], b = c["b"], tw = c["tw"], tf = c["tf"], r = c["r"];
    c.below("tf", tf, "h / 2", h / 2);
    c.below("tw", tw, "b", b);
    c.fits("r", r, "b - tw", b - tw);
    c.fits("r", r, "(h - 2 tf) / 2", (h - 2 * tf) / 2);
    const Extended left = -b / 2, right = b / 2, top = h / 2, bottom = -h / 2;
    return {roundedRing({{left, bottom},
                         {right, bottom},
                         {right, bottom + tf},
                         {left + tw, bottom + tf, r},
                         {left + tw, top - tf, r},
                         {right, top - tf},
                         {right, top},
                         {left, top}})};
}

// The flange on top, the web below it in the middle.
std::vector<BulgeRing> t(const Checks &c)
{
    c.lengths({"h", "b", "tw", "tf"});
    c.radii({"r"});
    const Extended h = c["h"], b = c["b"], tw = c["tw"], tf = c["tf"], r = c["r"];
    c.below("tf", tf, "h", h);
    c.below("tw", tw, "b", b);
    c.fits("r", r, "(b - tw) / 2", (b - tw) / 2);
    c.fits("r", r, "h - tf", h - tf);
    const Extended top = h / 2, bottom = -h / 2, under = top - tf;
    return {roundedRing({{-tw / 2, bottom},
                         {tw / 2, bottom},
                         {tw / 2, under, r},
                         {b / 2, under},
                         {b / 2, top},
                         {-b / 2, top},
                         {-b / 2, under},
                         {-tw / 2, under, r}})};
}

// The letter L: the leg h high on the left, the leg b wide at the bottom, both t thick, the
// root radius r1 in the inner corner and the toe radius r2 at the inner edge of each leg's end.
std::vector<BulgeRing> l(const Checks &c)
{
    c.lengths({"h", "b", "t"});
    c.radii({"r1", "r2"});
    const Extended h = c["h"], b = c["b"], t = c["t"], r1 = c["r1"], r2 = c["r2"];
    c.below("t", t, "h", h);
    c.below("t", t, "b", b);
    c.fits("r2", r2, "t", t);
    c.fits("r1 + r2", r1 + r2, "b - t", b - t);
    c.fits("r1 + r2", r1 + r2, "h - t", h - t);
    const Extended left = -b / 2, right = b / 2, top = h / 2, bottom = -h / 2;
    return {roundedRing({{left, bottom},
                         {right, bottom},
                         {right, bottom + t, r2},
                         {left + t, bottom + t, r1},
                         {left + t, top, r2},
                         {left, top}})};
}

// The letter Z with an upright web: the top flange reaches to the left, the bottom one to the
// right, each b wide with the web; point-symmetric about the origin.
std::vector<BulgeRing> z(const Checks &c)
{
    c.lengths({"h", "b", "tw", "tf"});
    c.radii({"r"});
    const Extended h = c["h"], b = c["b"], tw = c["tw"], tf = c["tf"], r = c["r"];
    c.below("tf", tf, "h / 2", h / 2);
    c.below("tw", tw, "b", b);
    c.fits("r", r, "b - tw", b - tw);
    c.fits("r", r, "h - tf", h - tf);
    const Extended top = h / 2, bottom = -h / 2, web = tw / 2;
    return {roundedRing({{-web, bottom},
                         {b - web, bottom},
                         {b - web, bottom + tf},
                         {web, bottom + tf, r},
                         {web, top},
                         {web - b, top},
                         {web - b, top - tf},
                         {-web, top - tf, r}})};
}

using Builder = std::function<std::vector<BulgeRing>(const Checks &)>;

struct FormWithBuilder {
    ShapeForm form;
    Builder build;
};

const std::vector<FormWithBuilder> &formsWithBuilders()
{
    static const std::vector<FormWithBuilder> forms{
        {{"rechteck", {"b", "h"}, "solid rectangle b wide and h high"}, rechteck},
        {{"kreis", {"d"}, "solid circle of diameter d"}, kreis},
        {{"rohr", {"d", "t"}, "circular hollow section: outer diameter d, wall t"}, rohr},
        {{"kasten",
          {"b", "h", "t", "ra", "ri"},
          "rectangular hollow section b by h, wall t, outer corner radius ra, inner ri"},
         kasten},
        {{"i",
          {"h", "b", "tw", "tf", "r"},
          "I or H section h high, flanges b by tf, web tw, root radius r; the web upright in "
          "the middle"},
         iEqual},
        {{"i",
          {"h", "bo", "tfo", "bu", "tfu", "tw", "r"},
          "I with unequal flanges: bo by tfo on top, bu by tfu below, web tw, root radius r"},
         iUnequal},
        {{"u",
          {"h", "b", "tw", "tf", "r"},
          "channel with parallel flanges: web tw on the left, flanges b by tf (b with the web) "
          "to the right, root radius r"},
         u},
        {{"t",
          {"h", "b", "tw", "tf", "r"},
          "T section: flange b by tf on top, web tw below it in the middle, h high overall, "
          "root radius r"},
         t},
        {{"l",
          {"h", "b", "t", "r1", "r2"},
          "angle: leg h high on the left, leg b wide at the bottom, both t thick, root radius "
          "r1, toe radius r2 at each leg's end"},
         l},
        {{"z",
          {"h", "b", "tw", "tf", "r"},
          "Z section: web tw upright in the middle, top flange to the left, bottom flange to the "
          "right, each b by tf (b with the web), root radius r"},
         z},
    };
    return forms;
}

bool sameKeys(const ShapeForm &form, const ShapeDimensions &shape)
{
    if (form.kind != shape.kind || form.keys.size() != shape.values.size())
        return false;
    for (std::size_t i = 0; i < form.keys.size(); ++i)
        if (form.keys[i] != shape.values[i].first)
            return false;
    return true;
}

} // namespace

const std::vector<ShapeForm> &shapeForms()
{
    static const std::vector<ShapeForm> forms = [] {
        std::vector<ShapeForm> list;
        for (const FormWithBuilder &entry : formsWithBuilders())
            list.push_back(entry.form);
        return list;
    }();
    return forms;
}

double ShapeDimensions::operator[](std::string_view key) const
{
    for (const auto &[name, value] : values)
        if (name == key)
            return value;
    throw SectionError("shape '" + kind + "' has no dimension '" + std::string(key) + "'");
}

std::string shapeText(const ShapeDimensions &shape)
{
    std::string text = shape.kind + ':';
    for (std::size_t i = 0; i < shape.values.size(); ++i)
        text +=
            (i > 0 ? "," : "") + shape.values[i].first + '=' + exactText(shape.values[i].second);
    return text;
}

std::string faultText(const ShapeFault &fault)
{
    const std::string named = fault.key + " = " + exactText(fault.value);
    const std::string bound = fault.boundName + " = " + exactText(fault.bound);
    switch (fault.kind) {
    case ShapeFault::Kind::NotPositive:
        return named + " must be above 0";
    case ShapeFault::Kind::Negative:
        return named + " must not be negative";
    case ShapeFault::Kind::NotBelow:
        return named + " must be less than " + bound;
    case ShapeFault::Kind::NoRoom:
        break;
    }
    return named + " is too large to fit: it must be less than " + bound;
}

std::vector<BulgeRing> shapeRings(const ShapeDimensions &shape)
{
    for (const FormWithBuilder &entry : formsWithBuilders())
        if (sameKeys(entry.form, shape))
            return entry.build(Checks(shape));
    throw SectionError("shape '" + shape.kind + "' is not given by these keys");
}
