// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/stress_svg.h"

#include "analysis/extended.h"
#include "section/report/band_limits.h"
#include "section/report/colour_map.h"
#include "section/report/iso_bands.h"
#include "section/report/svg_drawing.h"
#include "section/text/section_error.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace
{

// Draws one stress over the section as an SVG document: coloured bands, the section's outline,
// optional boundaries, line, arrows, names and markers, and a colour bar on the right. The input
// is checked first, so the drawing steps can rely on finite coordinates and valid node numbers.
// The band limits are computed once for both the bands and the bar, and one mapping turns section
// coordinates into picture coordinates for everything drawn over the section, so colours and
// places agree. The pieces are written in painting order, since later SVG elements cover earlier
// ones.
constexpr double kBarGap = 30;
constexpr double kBarWidth = 24;
constexpr double kBarLabelRoom = 150;
constexpr double kBarTop = 40; // below the title
constexpr double kBarLeast = 240;
constexpr double kLabelHeight = 14;
constexpr double kFontSize = 12;
constexpr double kMarkerRadius = 4;
constexpr double kArrowSpacing = 30;
// 27 units in squares of 30, which leaves a gap between full-length arrows that sit near the
// centres of neighbouring squares.
constexpr double kArrowLongest = 0.9 * kArrowSpacing;
constexpr double kArrowHead = 5;
// Band outlines lose the points that lie closer than this to the line through their
// neighbours: a hundredth of a unit is what the coordinates are written to, a twentieth
// nobody sees, and a straight iso-line then costs two points, not one per element.
constexpr Extended kOutlineTolerance = 0.05;
constexpr const char *kSectionStroke = "#0000ff"; // the window's outline colour
constexpr const char *kBoundaryStroke = "#000000";
constexpr const char *kNameFill = "#404040";
constexpr const char *kLineStroke = "#000000";
constexpr const char *kMarkerFill = "#000000";
constexpr const char *kArrowStroke = "#000000";

// Two decimals, trailing zeros dropped: the band outlines are most of the file.
std::string shortCoordinate(Extended value)
{
    // Room for the longest finite double in fixed notation: a sign, 309 digits, the point and the
    // decimals.
    std::array<char, 400> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                   static_cast<double>(value), std::chars_format::fixed, 2)
                         .ptr;
    const char *last = end;
    // Fixed notation with two decimals always writes a point, so the loop stops there at the
    // latest and zeros of the whole part survive: "100.00" becomes "100." and then "100", while
    // "12.50" becomes "12.5".
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    std::string text(static_cast<const char *>(buffer.data()), last);
    // Small negative values round to zero but keep their sign: -0.004 gives "-0.00", trimmed to
    // "-0".
    return text == "-0" ? "0" : text;
}

std::string coordinate(Extended value)
{
    std::array<char, 400> buffer;
    // std::to_chars ignores the locale, so the decimal sign is a point, as SVG requires, whatever
    // the user's settings. The three decimals are kept even when they are zeros.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(value), std::chars_format::fixed, 3);
    return std::string(buffer.data(), result.ptr);
}

// The apostrophe can stay as it is, in element text as well as in attributes set in double quotes.
std::string escaped(const std::string &text)
{
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// In section coordinates, where y runs to the right and z upwards in the picture.
struct Box {
    Extended yMin, yMax, zMin, zMax;
};

Box boundingBox(const Rings &rings)
{
    const auto corners = rings.corners();
    // Starting from the first corner needs no artificial limits but at least one corner, which
    // checkInput() has made sure of.
    Box box{corners[0].y, corners[0].y, corners[0].z, corners[0].z};
    for (const Corner &c : corners) {
        box.yMin = std::min<Extended>(box.yMin, c.y);
        box.yMax = std::max<Extended>(box.yMax, c.y);
        box.zMin = std::min<Extended>(box.zMin, c.z);
        box.zMax = std::max<Extended>(box.zMax, c.z);
    }
    return box;
}

// Section coordinates to picture coordinates, whose y runs downwards; the frame of
// svg_drawing.h.
class Mapping
{
public:
    // One scale serves both directions, so the shape is not distorted: the longer side of the box
    // becomes kLongSide and the other follows in proportion.
    explicit Mapping(const Box &box)
        : box_(box), scale_(kLongSide / std::max(box.yMax - box.yMin, box.zMax - box.zMin))
    {
        // A box without extent divides by zero, and the infinite scale would spoil the coordinates
        // computed from it.
        if (!extended::isfinite(scale_))
            scale_ = 1; // a section of one point
    }
    Extended x(Extended y) const { return kMargin + (y - box_.yMin) * scale_; }
    // The highest z lands on the top margin and smaller z further down, which turns the upward
    // axis into the picture's downward one.
    Extended y(Extended z) const { return kMargin + (box_.zMax - z) * scale_; }
    Extended width() const { return 2 * kMargin + scale_ * (box_.yMax - box_.yMin); }
    Extended height() const { return 2 * kMargin + scale_ * (box_.zMax - box_.zMin); }

private:
    Box box_;
    Extended scale_;
};

// Throws SectionError at the first fault found. Messages count nodes and triangles from 1, the
// arrays from 0.
void checkInput(const Rings &rings, const StressPicture &picture)
{
    const StressField &field = picture.field;
    if (rings.cornerCount() == 0)
        throw SectionError("the section to draw the stresses on has no corners");
    if (field.values.empty())
        throw SectionError("the stress field to draw has no values");
    // Must come before the loop below, which uses one index for both values and nodes.
    if (field.values.size() != field.nodes.size())
        throw SectionError("the stress field has " + std::to_string(field.values.size()) +
                           " values for " + std::to_string(field.nodes.size()) + " nodes");
    for (std::size_t n = 0; n < field.values.size(); ++n) {
        if (!std::isfinite(field.values[n]))
            throw SectionError("the stress at node " + std::to_string(n + 1) + ' ' +
                               pointText(field.nodes[n]) + " is " + exactText(field.values[n]) +
                               ", not a finite number");
        if (!std::isfinite(field.nodes[n].y) || !std::isfinite(field.nodes[n].z))
            throw SectionError("node " + std::to_string(n + 1) + " of the stress field lies at " +
                               pointText(field.nodes[n]));
    }
    for (std::size_t t = 0; t < field.triangles.size(); ++t) {
        for (const std::size_t n : field.triangles[t]) {
            // The indices are unsigned, so this one comparison covers the whole permitted range.
            if (n >= field.nodes.size())
                throw SectionError("triangle " + std::to_string(t + 1) +
                                   " of the stress field names node " + std::to_string(n + 1) +
                                   " of " + std::to_string(field.nodes.size()));
        }
    }
    for (const StressArrow &arrow : picture.arrows) {
        if (!std::isfinite(arrow.at.y) || !std::isfinite(arrow.at.z) ||
            !std::isfinite(arrow.vector.y) || !std::isfinite(arrow.vector.z))
            throw SectionError("the stress arrow at " + pointText(arrow.at) + " is " +
                               pointText(arrow.vector) + ", not finite");
    }
    for (const StressMarker &name : picture.names) {
        if (!std::isfinite(name.at.y) || !std::isfinite(name.at.z))
            throw SectionError("the name \"" + name.label + "\" lies at " + pointText(name.at));
    }
    for (const StressMarker &marker : picture.markers) {
        if (!std::isfinite(marker.at.y) || !std::isfinite(marker.at.z))
            throw SectionError("the marker \"" + marker.label + "\" lies at " +
                               pointText(marker.at));
    }
    for (const auto &[from, to] : picture.boundaries) {
        if (!std::isfinite(from.y) || !std::isfinite(from.z) || !std::isfinite(to.y) ||
            !std::isfinite(to.z))
            throw SectionError("the material boundary from " + pointText(from) + " to " +
                               pointText(to) + " is not finite");
    }
    if (picture.range) {
        const auto [low, high] = *picture.range;
        // Equal ends are accepted; the drawing code handles a range of zero width.
        if (!std::isfinite(low) || !std::isfinite(high) || !(low <= high))
            throw SectionError("the colour bar cannot run from " + exactText(low) + " to " +
                               exactText(high));
    }
    if (picture.line) {
        const StressLine &line = *picture.line;
        if (!std::isfinite(line.point.y) || !std::isfinite(line.point.z) ||
            !std::isfinite(line.direction.y) || !std::isfinite(line.direction.z))
            throw SectionError("the line through " + pointText(line.point) + " along " +
                               pointText(line.direction) + " is not finite");
    }
}

Colour bandColour(const StressPicture &picture, double low, double high, double lowest,
                  double highest)
{
    // A band has a single colour, taken at the middle between its limits.
    const Extended middle = (Extended{low} + high) / 2;
    if (picture.scale == StressScale::Diverging) {
        // Zero always gets the neutral middle of the map, and both signs share the larger reach.
        // From -50 to 100 the reach is 100, so a band from 0 to 20 is drawn at 0.5 + 10/200 =
        // 0.55, and the negative side goes no lower than 0.25.
        const Extended reach = std::max(extended::fabs(lowest), extended::fabs(highest));
        return coolWarm(reach == 0 ? 0.5 : static_cast<double>(0.5 + middle / (2 * reach)));
    }
    const Extended range = Extended{highest} - lowest;
    // The map is spread over the full range: from 0 to 100, a band from 20 to 40 is drawn at 0.3.
    // With no range there is nothing to divide by, and the middle colour is used.
    return viridis(range == 0 ? 0.5 : static_cast<double>((middle - lowest) / range));
}

// One loop in picture coordinates, the points its neighbours make redundant left out.
std::string loopPath(const std::vector<Corner> &loop, const Mapping &map)
{
    struct Point {
        Extended x, y;
    };
    std::vector<Point> points;
    points.reserve(loop.size());
    for (const Corner &c : loop)
        points.push_back({map.x(c.y), map.y(c.z)});
    // The first point is kept untested, so the loop must not be empty.
    std::vector<Point> kept{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The comparison runs from the last point kept, not from the last one read, to the point
        // that follows b. For the final point that is the first one again, since the loop is
        // closed.
        const Point &a = kept.back();
        const Point &b = points[i];
        const Point &c = points[(i + 1) % points.size()];
        const Extended dx = c.x - a.x;
        const Extended dy = c.y - a.y;
        const Extended length = extended::hypot(dx, dy);
        // The cross product is the distance of b from the line a-c times the length of a-c, so it
        // is compared with the tolerance times that length and needs no division. With a = (0, 0),
        // b = (5, 0.04) and c = (10, 0) it is -0.4, within 0.05 * 10 = 0.5, and b is dropped.
        const Extended off = (b.x - a.x) * dy - (b.y - a.y) * dx;
        const Extended along = (b.x - a.x) * dx + (b.y - a.y) * dy;
        // b must also project between a and c. The tip of a spike that runs past c and comes back
        // lies on the same line, but dropping it would change the shape.
        const bool between = along >= 0 && along <= length * length;
        if (length > 0 && between && extended::fabs(off) <= kOutlineTolerance * length)
            continue;
        // When a and c coincide there is no line to measure from, so b goes only if it practically
        // lies on them too.
        if (length == 0 && extended::hypot(b.x - a.x, b.y - a.y) <= kOutlineTolerance)
            continue;
        kept.push_back(b);
    }
    // Fewer than three points enclose no area. The empty string tells the caller that there is
    // nothing to draw.
    if (kept.size() < 3)
        return {};
    std::string path;
    std::string last;
    for (const Point &p : kept) {
        std::string point = shortCoordinate(p.x) + ',' + shortCoordinate(p.y);
        // Different points can round to the same two decimals; repeating them would add length
        // without changing the outline.
        if (point == last)
            continue;
        // Only the first point gets a command letter, as SVG reads further pairs after M as
        // line-tos.
        path += path.empty() ? "M" : " ";
        path += point;
        last = std::move(point);
    }
    return path + 'Z';
}

std::string bandsSvg(const StressPicture &picture, const std::vector<double> &limits,
                     const Mapping &map)
{
    // A constant field is one band from its value to its value.
    const std::vector<double> bandLimits =
        limits.size() == 1 ? std::vector{limits[0], limits[0]} : limits;
    // Band k lies between limits k and k + 1, so there has to be one more limit than bands.
    // Doubling the single limit of a constant field keeps k + 1 in range below.
    const auto bands = isoBands(picture.field, bandLimits);
    std::string svg = "<g class=\"bands\" stroke-width=\"0.5\" stroke-linejoin=\"round\">\n";
    for (std::size_t k = 0; k < bands.size(); ++k) {
        std::string d;
        for (const auto &loop : bands[k])
            d += loopPath(loop, map);
        // A band can lose its loops to the thinning in loopPath(); it then gets no element.
        if (d.empty())
            continue;
        // The stroke in the band's own colour closes the hairline seams that anti-aliasing
        // leaves between neighbouring bands.
        const std::string colour = hexText(bandColour(picture, bandLimits[k], bandLimits[k + 1],
                                                      bandLimits.front(), bandLimits.back()));
        svg += "<path class=\"band\" data-low=\"" + exactText(bandLimits[k]) + "\" data-high=\"" +
               exactText(bandLimits[k + 1]) + "\" fill=\"" + colour + "\" stroke=\"" + colour +
               "\" d=\"" + d + "\"/>\n";
    }
    return svg + "</g>\n";
}

std::string sectionSvg(const Rings &rings, const Mapping &map)
{
    // All rings go into one path, each as a subpath closed by Z, so the first corner is not
    // repeated at the end.
    std::string d;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const auto ring = rings.ring(r);
        for (std::size_t i = 0; i < ring.size(); ++i)
            d += (i == 0 ? (r == 0 ? "M " : " M ") : " L ") + coordinate(map.x(ring[i].y)) + ',' +
                 coordinate(map.y(ring[i].z));
        d += " Z";
    }
    return "<path class=\"section\" fill=\"none\" stroke=\"" + std::string(kSectionStroke) +
           "\" stroke-width=\"1.5\" d=\"" + d + "\"/>\n";
}

// Wider than the rings' outline and dark, so that where two materials meet stands out from
// the outline drawn beneath it.
std::string boundariesSvg(const std::vector<std::array<Corner, 2>> &boundaries, const Mapping &map)
{
    // Each piece is a subpath of its own, as the pieces need not follow one another. The round
    // caps fill the notch where two of them meet at an angle.
    std::string d;
    for (const auto &[from, to] : boundaries)
        d += (d.empty() ? "M" : " M") + shortCoordinate(map.x(from.y)) + ',' +
             shortCoordinate(map.y(from.z)) + ' ' + shortCoordinate(map.x(to.y)) + ',' +
             shortCoordinate(map.y(to.z));
    return "<path class=\"material-boundary\" fill=\"none\" stroke=\"" +
           std::string(kBoundaryStroke) + "\" stroke-width=\"2.5\" stroke-linecap=\"round\" d=\"" +
           d + "\"/>\n";
}

// The part of the line inside the box (Liang and Barsky), or nothing.
std::string lineSvg(const StressLine &line, const Box &box, const Mapping &map)
{
    const Extended py = line.point.y;
    const Extended pz = line.point.z;
    const Extended dy = line.direction.y;
    const Extended dz = line.direction.z;
    // Without a direction there is no line, and neither side of the box would limit the parameter.
    if (dy == 0 && dz == 0)
        return {};
    // The line is point + t * direction; t starts unbounded, and each pair of box sides then
    // narrows it.
    Extended from = -std::numeric_limits<double>::infinity();
    Extended to = std::numeric_limits<double>::infinity();
    auto limit = [&](Extended p, Extended d, Extended low, Extended high) {
        // Parallel to this pair of sides, the line is between them everywhere or nowhere, so t
        // stays as it is.
        if (d == 0)
            return p >= low && p <= high;
        Extended a = (low - p) / d;
        Extended b = (high - p) / d;
        // A negative direction meets the high side first. With p = 0, d = -2 and sides at -50 and
        // 50, a = 25 and b = -25 are exchanged.
        if (a > b)
            std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
        return true;
    };
    // At least one direction is not zero, so both ends are finite once the two calls have
    // succeeded. An empty interval means that the line passes the box by.
    if (!limit(py, dy, box.yMin, box.yMax) || !limit(pz, dz, box.zMin, box.zMax) || from > to)
        return {};
    return "<line class=\"line\" stroke=\"" + std::string(kLineStroke) +
           "\" stroke-width=\"1.5\" stroke-dasharray=\"8 4\" x1=\"" +
           coordinate(map.x(py + from * dy)) + "\" y1=\"" + coordinate(map.y(pz + from * dz)) +
           "\" x2=\"" + coordinate(map.x(py + to * dy)) + "\" y2=\"" +
           coordinate(map.y(pz + to * dz)) + "\"/>\n";
}

// About how wide a label is drawn: sans-serif letters average little over half the font
// size, and a UTF-8 character counts once.
Extended labelWidth(const std::string &label)
{
    // Continuation bytes of UTF-8 have the form 10xxxxxx and are skipped. "σv" has three bytes but
    // counts as two characters, giving 0.6 * 12 * 2 = 14.4 units.
    const auto characters = std::count_if(label.begin(), label.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    });
    return Extended{0.6} * kFontSize * static_cast<Extended>(characters);
}

// In picture coordinates, so top is the smaller number. The comparisons are strict: boxes that
// merely touch, such as labels exactly one line apart, do not overlap.
struct LabelBox {
    Extended left, right, top, bottom;
    bool overlaps(const LabelBox &o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// `apart`: a label that would cover one drawn before it moves to the nearest place, a line up
// or down at a time, where it covers none (a section of several materials has many labels,
// often on one level); where there is none within 20 lines it stays.
std::string markersSvg(const std::vector<StressMarker> &markers, const Mapping &map, bool apart)
{
    std::string svg;
    const Extended middle = map.width() / 2;
    std::vector<LabelBox> placed;
    for (const StressMarker &marker : markers) {
        const Extended x = map.x(marker.at.y);
        const Extended y = map.y(marker.at.z);
        // The label goes inwards, so that it stays on the picture.
        const bool left = x > middle;
        // Two radii of distance to the side and as much upwards keep the text clear of the
        // marker's circle.
        const Extended textX = left ? x - 2 * kMarkerRadius : x + 2 * kMarkerRadius;
        Extended textY = y - 2 * kMarkerRadius;
        if (apart) {
            const Extended width = labelWidth(marker.label);
            // The text's baseline serves as the bottom of the box. A label on the left ends at
            // textX, one on the right begins there, matching the text-anchor written below.
            auto box = [&](Extended baseline) {
                return LabelBox{left ? textX - width : textX, left ? textX : textX + width,
                                baseline - kLabelHeight, baseline};
            };
            // A line up, a line down, two up and so on, the nearest free place first, never
            // above the picture's top.
            const Extended first = textY;
            constexpr int kMostMoves = 40;
            // Integer division turns the count into lines: moves 0, 1, 2, 3, 4 give 0, -1, +1, -2,
            // +2, and move 40 gives +20. Negative is upwards.
            for (int move = 0; move <= kMostMoves; ++move) {
                const Extended baseline =
                    first + kLabelHeight * (move % 2 == 1 ? -(move + 1) / 2 : move / 2);
                if (baseline < kLabelHeight)
                    continue;
                const LabelBox here = box(baseline);
                if (std::none_of(placed.begin(), placed.end(),
                                 [&](const LabelBox &other) { return here.overlaps(other); })) {
                    textY = baseline;
                    break;
                }
            }
            // Recorded even when no free place was found, so that later labels still avoid it.
            // Earlier markers thus have the first choice of place.
            placed.push_back(box(textY));
        }
        // The circle stays on its point; only the label may have moved.
        svg += "<circle class=\"marker\" fill=\"" + std::string(kMarkerFill) +
               "\" stroke=\"#ffffff\" cx=\"" + coordinate(x) + "\" cy=\"" + coordinate(y) +
               "\" r=\"" + coordinate(kMarkerRadius) + "\"/>\n";
        svg += "<text class=\"marker-label\" x=\"" + coordinate(textX) + "\" y=\"" +
               coordinate(textY) + "\" text-anchor=\"" + (left ? "end" : "start") +
               "\" font-family=\"sans-serif\" font-size=\"" + coordinate(kFontSize) +
               "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">" +
               escaped(marker.label) + "</text>\n";
    }
    return svg;
}

// In grey, with the markers' white halo, so that a name reads on any band but does not pass
// for a value.
std::string namesSvg(const std::vector<StressMarker> &names, const Mapping &map)
{
    std::string svg;
    // The point is the middle of the name in both directions. Names are neither moved apart nor
    // kept clear of the marker labels.
    for (const StressMarker &name : names)
        svg += "<text class=\"material-name\" x=\"" + coordinate(map.x(name.at.y)) + "\" y=\"" +
               coordinate(map.y(name.at.z)) +
               "\" text-anchor=\"middle\" dominant-baseline=\"middle\" font-family=\"sans-serif\" "
               "font-size=\"" +
               coordinate(kFontSize) + "\" font-style=\"italic\" fill=\"" + kNameFill +
               "\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">" +
               escaped(name.label) + "</text>\n";
    return svg;
}

// At most one arrow per square of kArrowSpacing, the one nearest the square's centre, each
// centred on its point and as long against kArrowLongest as its vector against the longest
// of all.
std::string arrowsSvg(const std::vector<StressArrow> &arrows, const Mapping &map)
{
    Extended longest = 0;
    for (const StressArrow &arrow : arrows)
        longest = std::max(longest, extended::hypot(arrow.vector.y, arrow.vector.z));
    // Covers both no arrows and arrows that are all zero, and keeps the division by the longest
    // below valid.
    if (longest == 0)
        return {};
    struct Chosen {
        const StressArrow *arrow;
        Extended distance;
    };
    // Keyed by column and row of the square. The ordered map makes the output run square by
    // square, not in the order of the mesh.
    std::map<std::pair<long, long>, Chosen> squares;
    for (const StressArrow &arrow : arrows) {
        const Extended x = map.x(arrow.at.y) / kArrowSpacing;
        const Extended y = map.y(arrow.at.z) / kArrowSpacing;
        // Rounding after taking off a half gives the square that holds the point: 2.3 becomes 1.8,
        // rounds to 2, and lies 0.2 from that square's centre at 2.5.
        const long i = extended::lround(x - Extended{0.5});
        const long j = extended::lround(y - Extended{0.5});
        const Extended distance = extended::hypot(x - (i + Extended{0.5}), y - (j + Extended{0.5}));
        auto [square, added] = squares.try_emplace({i, j}, Chosen{&arrow, distance});
        // The first arrow in a square takes it, and a later one replaces it only when strictly
        // nearer, so ties keep the earlier one. The entries point into the caller's vector.
        if (!added && distance < square->second.distance)
            square->second = {&arrow, distance};
    }
    std::string svg = "<g class=\"arrows\" stroke=\"" + std::string(kArrowStroke) +
                      "\" stroke-width=\"1\" fill=\"none\">\n";
    for (const auto &[square, chosen] : squares) {
        const StressArrow &arrow = *chosen.arrow;
        const Extended length = extended::hypot(arrow.vector.y, arrow.vector.z);
        const Extended drawn = kArrowLongest * length / longest;
        // This also skips vectors of length zero, which may be chosen for a square, before the
        // division by their length.
        if (drawn < 1)
            continue; // a dot says nothing about a direction
        // Picture y runs downwards.
        const Extended ux = arrow.vector.y / length;
        const Extended uy = -arrow.vector.z / length;
        const Extended cx = map.x(arrow.at.y);
        const Extended cy = map.y(arrow.at.z);
        const Extended tipX = cx + ux * drawn / 2;
        const Extended tipY = cy + uy * drawn / 2;
        // Short arrows get a smaller head, at most half their length, so that the head does not
        // swallow the shaft.
        const Extended head = std::min<Extended>(kArrowHead, drawn / 2);
        auto point = [](Extended x, Extended y) {
            return shortCoordinate(x) + ',' + shortCoordinate(y);
        };
        // The shaft runs from tail to tip, then an open head from barb to tip to barb. The barbs
        // lie one head length back and half of that to each side: for an arrow to the right with a
        // head of 5, at (-5, 2.5) and (-5, -2.5) from the tip.
        svg += "<path class=\"arrow\" d=\"M" + point(cx - ux * drawn / 2, cy - uy * drawn / 2) +
               ' ' + point(tipX, tipY) + 'M' +
               point(tipX - head * (ux + uy / 2), tipY - head * (uy - ux / 2)) + ' ' +
               point(tipX, tipY) + ' ' +
               point(tipX - head * (ux - uy / 2), tipY - head * (uy + ux / 2)) + "\"/>\n";
    }
    return svg + "</g>\n";
}

std::string barSvg(const StressPicture &picture, const std::vector<double> &limits, Extended left,
                   Extended height)
{
    const double lowest = limits.front();
    const double highest = limits.back();
    const Extended top = kMargin + kBarTop;
    const Extended bottom = height - kMargin;
    const Extended range = Extended{highest} - lowest;
    auto yOf = [&](double value) {
        // The lowest value sits at the bottom and the highest at the top, in proportion between:
        // from 0 to 100, the value 25 is a quarter of the way up. Without a range each value falls
        // on the bottom.
        return range == 0 ? bottom : bottom - (bottom - top) * (Extended{value} - lowest) / range;
    };
    std::string svg = "<g class=\"bar\" font-family=\"sans-serif\" font-size=\"" +
                      coordinate(kFontSize) + "\">\n";
    // The unit follows the title in brackets, or stands alone when the title is empty.
    std::string title = picture.title;
    if (!picture.unit.empty())
        title += (title.empty() ? "[" : " [") + picture.unit + ']';
    svg += "<text class=\"bar-unit\" x=\"" + coordinate(left) + "\" y=\"" +
           coordinate(kMargin + kBarTop / 2) + "\">" + escaped(title) + "</text>\n";
    // Takes the upper edge first, as an SVG height must not be negative.
    auto rect = [&](double low, double high, Extended y0, Extended y1) {
        const std::string colour = hexText(bandColour(picture, low, high, lowest, highest));
        svg += "<rect class=\"bar-band\" fill=\"" + colour + "\" x=\"" + coordinate(left) +
               "\" y=\"" + coordinate(y0) + "\" width=\"" + coordinate(kBarWidth) + "\" height=\"" +
               coordinate(y1 - y0) + "\"/>\n";
    };
    // A single limit gives the loop below no pair to draw, so one rectangle fills the whole bar.
    if (limits.size() == 1)
        rect(lowest, highest, top, bottom);
    // The higher limit has the smaller picture y and is therefore the upper edge.
    for (std::size_t k = 0; k + 1 < limits.size(); ++k)
        rect(limits[k], limits[k + 1], yOf(limits[k + 1]), yOf(limits[k]));
    // Drawn after the bands, so that they do not cover the frame.
    svg += "<rect fill=\"none\" stroke=\"#000000\" x=\"" + coordinate(left) + "\" y=\"" +
           coordinate(top) + "\" width=\"" + coordinate(kBarWidth) + "\" height=\"" +
           coordinate(bottom - top) + "\"/>\n";
    auto label = [&](const char *name, double value, Extended y) {
        svg += "<text class=\"" + std::string(name) + "\" x=\"" +
               coordinate(left + kBarWidth + kFontSize / 2) + "\" y=\"" + coordinate(y) +
               "\" dominant-baseline=\"middle\">" + readableText(value, picture.separator) +
               "</text>\n";
    };
    // Both ends are always labelled, and the limits in between give way to them.
    label("bar-low", lowest, bottom);
    label("bar-high", highest, top);
    // A round limit whose label would touch another keeps its band but not its text.
    Extended lastLabel = bottom;
    // Goes upwards from the bottom and skips the two end limits. With the bottom at 300, a limit
    // at 290 is too close for the 14 units of a label, one at 280 is written, and one at 270 is
    // then too close to that.
    for (std::size_t k = 1; k + 1 < limits.size(); ++k) {
        const Extended y = yOf(limits[k]);
        if (lastLabel - y >= kLabelHeight && y - top >= kLabelHeight) {
            label("bar-tick", limits[k], y);
            lastLabel = y;
        }
    }
    return svg + "</g>\n";
}

} // namespace

std::string stressSvg(const Rings &rings, const StressPicture &picture)
{
    // Has to come first: the dereferenced minimum and maximum need at least one value, and the
    // bounding box at least one corner.
    checkInput(rings, picture);
    const auto [lowest, highest] =
        std::minmax_element(picture.field.values.begin(), picture.field.values.end());
    // A range given by the caller replaces the field's own extremes, so pictures drawn with the
    // same range and scale can be compared by colour.
    const std::vector<double> limits = picture.range
                                           ? bandLimits((*picture.range)[0], (*picture.range)[1])
                                           : bandLimits(*lowest, *highest);
    const Box box = boundingBox(rings);
    const Mapping map(box);
    // The map's width already includes the right margin. Taking it off again puts the bar kBarGap
    // beyond the box of the section itself.
    const Extended barLeft = map.width() + kBarGap - kMargin;
    const Extended width = barLeft + kBarWidth + kBarLabelRoom;
    // A flat section gives a low picture. The minimum still leaves the bar kBarLeast units of
    // height once the title room and both margins are taken off.
    const Extended height = std::max(map.height(), Extended{kBarLeast + kBarTop + 2 * kMargin});

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      coordinate(width) + "\" height=\"" + coordinate(height) +
                      "\" viewBox=\"0 0 " + coordinate(width) + ' ' + coordinate(height) + "\">\n";
    svg += "<title>" + escaped(picture.title) + " over the section</title>\n";
    // SVG has no background of its own, so without this rectangle the page behind would show
    // through.
    svg += "<rect fill=\"#ffffff\" x=\"0\" y=\"0\" width=\"" + coordinate(width) + "\" height=\"" +
           coordinate(height) + "\"/>\n";
    svg += bandsSvg(picture, limits, map);
    // From here on each piece lies over the ones before: outline over bands, boundaries over the
    // outline, and markers with their labels over arrows and names.
    svg += sectionSvg(rings, map);
    if (!picture.boundaries.empty())
        svg += boundariesSvg(picture.boundaries, map);
    if (picture.line)
        svg += lineSvg(*picture.line, box, map);
    svg += arrowsSvg(picture.arrows, map);
    svg += namesSvg(picture.names, map);
    svg += markersSvg(picture.markers, map, picture.labelsApart);
    svg += barSvg(picture, limits, barLeft, height);
    return svg + "</svg>\n";
}
