// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/svg_drawing.h"

#include "analysis/extended.h"
#include "section/text/fixed_text.h"

#include <algorithm>
#include <cmath>

namespace
{

// Writes a section's outline, centroid and two principal axes as one SVG text. A Mapping built
// from the bounding box in the SectionValues turns section coordinates into picture units, and
// outline, axes and centroid all go through it, so they share one scale and frame. The overload
// for a corner list wraps it as one ring and hands over to the one for rings, which appends to a
// single string in painting order: outline, axes with their labels, centroid. The box comes from
// the values and not from the corners, so both arguments must describe the same section.
constexpr double kCentroidRadius = 4;
// pi / 180 from pi to 64 bits: the double nearest to pi plus the double nearest to the rest,
// rounded once.
constexpr Extended kDegree = kPi / 180;
constexpr const char *kSectionFill = "#cfdcff";
constexpr const char *kSectionStroke = "#0000ff"; // the window's outline colour
constexpr const char *kCentroidFill = "#ff0000";  // and its centroid marker
constexpr const char *kAxisStroke = "#000000";

std::string coordinate(double value)
{
    std::string text;
    appendFixed3(text, value);
    return text;
}

// Section coordinates to picture coordinates, whose y runs downwards.
class Mapping
{
public:
    // The longer side of the box sets the scale: 300 wide and 200 high gives 600 / 300 = 2, so
    // width 2 * 40 + 600 = 680 and height 480. At least one extent must be above zero, since the
    // scale divides by the longer.
    explicit Mapping(const SectionValues &values)
        : yMin_(values.yMin), zMax_(values.zMax),
          scale_(kLongSide / std::max(Extended{values.yMax} - values.yMin,
                                      Extended{values.zMax} - values.zMin)),
          width_(static_cast<double>(2 * kMargin + scale_ * (Extended{values.yMax} - yMin_))),
          height_(static_cast<double>(2 * kMargin + scale_ * (Extended{zMax_} - values.zMin)))
    {
    }
    double x(Extended y) const { return static_cast<double>(kMargin + (y - yMin_) * scale_); }
    // Measured down from zMax_, so the highest corner lands on the top margin and a larger z gives
    // a smaller y.
    double y(Extended z) const { return static_cast<double>(kMargin + (zMax_ - z) * scale_); }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    double yMin_;
    double zMax_;
    // Must stay declared before width_ and height_: members are initialised in declaration order,
    // and both read it.
    Extended scale_;
    double width_;
    double height_;
};

} // namespace

std::string sectionSvg(const std::vector<Corner> &corners, const SectionValues &values)
{
    return sectionSvg(oneRing(corners), values);
}

std::string sectionSvg(const Rings &rings, const SectionValues &values)
{
    const auto corners = rings.corners();
    const Mapping map(values);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      coordinate(map.width()) + "\" height=\"" + coordinate(map.height()) +
                      "\" viewBox=\"0 0 " + coordinate(map.width()) + ' ' +
                      coordinate(map.height()) + "\">\n";
    svg += "<title>section of " + std::to_string(corners.size()) +
           " corners, centroid and principal axes</title>\n";

    const std::string paint = "class=\"section\" fill=\"" + std::string(kSectionFill) +
                              "\" stroke=\"" + kSectionStroke + "\" stroke-width=\"1\" ";
    // Appends straight to svg, which saves a temporary string for each corner.
    auto point = [&](const Corner &c) {
        appendFixed3(svg, map.x(c.y));
        svg += ',';
        appendFixed3(svg, map.y(c.z));
    };
    // Every corner lies within the picture, "680.000,680.000 " at most.
    svg.reserve(svg.size() + 16 * corners.size() + 1000);
    if (rings.count() == 1) {
        svg += "<polygon " + paint + "points=\"";
        for (std::size_t i = 0; i < corners.size(); ++i) {
            if (i > 0)
                svg += ' ';
            point(corners[i]);
        }
    } else {
        // Even-odd filling leaves the holes open whatever the direction of their corners, as
        // the nesting decides them.
        svg += "<path " + paint + "fill-rule=\"evenodd\" d=\"";
        // Each M opens a subpath of its own and each Z closes it, so no edge joins one ring to the
        // next.
        for (std::size_t r = 0; r < rings.count(); ++r) {
            const auto ring = rings.ring(r);
            svg += r == 0 ? "M " : " M ";
            for (std::size_t i = 0; i < ring.size(); ++i) {
                if (i > 0)
                    svg += " L ";
                point(ring[i]);
            }
            svg += " Z";
        }
    }
    svg += "\"/>\n";

    const double cx = map.x(values.ys);
    const double cy = map.y(values.zs);
    // Each axis reaches across the whole picture, whereever the centroid lies.
    const double reach = std::hypot(map.width(), map.height()) / 2;
    // The sine is negated because picture y runs downwards, so positive angles turn
    // counter-clockwise on screen. At 90 degrees dx is about 0 and dy is -1: the line stands
    // upright and its label starts 60 units above the centroid.
    auto axis = [&](const char *name, const char *label, Extended degrees) {
        const double dx = static_cast<double>(extended::cos(degrees * kDegree));
        const double dy = -static_cast<double>(extended::sin(degrees * kDegree));
        std::string text = "<line class=\"" + std::string(name) + "-axis\" stroke=\"" +
                           kAxisStroke + "\" stroke-dasharray=\"8 4\" x1=\"" +
                           coordinate(cx - reach * dx) + "\" y1=\"" + coordinate(cy - reach * dy) +
                           "\" x2=\"" + coordinate(cx + reach * dx) + "\" y2=\"" +
                           coordinate(cy + reach * dy) + "\"/>\n";
        const double labelAt = kMargin * 1.5;
        text += "<text class=\"" + std::string(name) + "-label\" x=\"" +
                coordinate(cx + labelAt * dx) + "\" y=\"" + coordinate(cy + labelAt * dy) +
                "\" font-family=\"sans-serif\" font-size=\"16\">" + label + "</text>\n";
        return text;
    };
    svg += axis("eta", "\u03b7", values.alpha);
    svg += axis("zeta", "\u03b6", Extended{values.alpha} + 90);
    // Painted last so that the dot covers the crossing of the two axes.
    svg += "<circle class=\"centroid\" fill=\"" + std::string(kCentroidFill) + "\" cx=\"" +
           coordinate(cx) + "\" cy=\"" + coordinate(cy) + "\" r=\"" + coordinate(kCentroidRadius) +
           "\"/>\n";
    return svg + "</svg>\n";
}
