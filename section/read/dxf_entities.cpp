// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/dxf_entities.h"

#include "section/read/group_value.h"
#include "section/text/quoted_text.h"
#include "section/text/value_text.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_set>

namespace
{

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr std::size_t kLongestType = 40;

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool bounding(std::string_view type)
{
    for (const char *name : {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND"})
        if (type == name)
            return true;
    return false;
}

// The groups of an entity that the section is read from, each checked as its text stands: the
// reals, and the whole numbers with their ranges (the flags a 16-bit integer, the vertex count
// a 32-bit one).
struct Group {
    int code;
    const char *name;
    std::int64_t lowest = 0, highest = 0; // both 0 for a real
};
constexpr std::int64_t kInt16 = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32 = std::numeric_limits<std::int32_t>::max();
constexpr Group kX{10, "x"}, kY{20, "y"}, kEndX{11, "end x"}, kEndY{21, "end y"},
    kRadius{40, "radius"}, kBulge{42, "bulge"}, kStartAngle{50, "start angle"},
    kEndAngle{51, "end angle"}, kExtrusionX{210, "extrusion x"}, kExtrusionY{220, "extrusion y"},
    kExtrusionZ{230, "extrusion z"}, kFlags{70, "flags", -kInt16 - 1, kInt16},
    kVertexCount{90, "vertex count", 0, kInt32};

const Group *groupOf(std::string_view type, unsigned int code)
{
    static const struct {
        const char *type;
        std::vector<Group> groups;
    } read[] = {
        {"LINE", {kX, kY, kEndX, kEndY}},
        {"ARC", {kX, kY, kRadius, kStartAngle, kEndAngle, kExtrusionX, kExtrusionY, kExtrusionZ}},
        {"CIRCLE", {kX, kY, kRadius, kExtrusionX, kExtrusionY, kExtrusionZ}},
        {"LWPOLYLINE",
         {kX, kY, kBulge, kExtrusionX, kExtrusionY, kExtrusionZ, kFlags, kVertexCount}},
        {"POLYLINE", {kExtrusionX, kExtrusionY, kExtrusionZ, kFlags}},
        {"VERTEX", {kX, kY, kBulge, kFlags}},
    };
    for (const auto &entry : read) {
        if (type != entry.type)
            continue;
        for (const Group &group : entry.groups)
            if (group.code == static_cast<int>(code))
                return &group;
    }
    return nullptr;
}

// The groups whose value dxflib takes as a count of things to make room for, at once: a count
// beyond what the text could hold (each thing takes a group of at least two short lines) would
// have it ask for more memory than there is.
bool countsRoom(std::string_view type, unsigned int code)
{
    return (type == "LWPOLYLINE" && code == 90) ||
           (type == "SPLINE" && (code == 72 || code == 73 || code == 74)) ||
           (type == "LEADER" && code == 76);
}

// Reading stops at a count that asks for too much room.
struct TooMuchRoom {
    std::string fault;
};

std::string reasonFor(const std::string &type)
{
    if (type == "INSERT")
        return "a block reference is not read; explode the block to use its outline";
    std::string article =
        std::string("AEIOU").find(type.empty() ? 'X' : type[0]) == std::string::npos ? "a " : "an ";
    return article + type + " cannot bound a section; only lines, arcs, circles and polylines can";
}

// cos and sin of an angle in degrees, exact at the multiples of 90 degrees that drawings are
// full of, so that an arc from 0 to 90 degrees ends on the axes.
void cosSinDegrees(long double degrees, long double &c, long double &s)
{
    const long double turns = degrees / 90;
    if (turns == std::nearbyint(turns) && std::fabs(turns) < 1e9L) {
        const long long quarter = static_cast<long long>(turns) % 4;
        const long long q = quarter < 0 ? quarter + 4 : quarter;
        const long double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        c = cs[q][0];
        s = cs[q][1];
        return;
    }
    const long double radians = degrees * kPi / 180;
    c = std::cos(radians);
    s = std::sin(radians);
}

// Collects the pieces; the pair stream names the entities, since dxflib hands an entity's
// data over only when the next entity begins.
class Collector : public DL_CreationAdapter
{
public:
    Collector(const std::string &layer, std::size_t textSize)
        : layer_(layer), mostThings_(textSize / 4 + 1)
    {
    }

    DxfEntities result;
    bool sawEof = false;
    bool sawEntities = false;

    void processCodeValuePair(unsigned int code, const std::string &value) override
    {
        if (code == 0) {
            finishRecord();
            if (sectionPending_)
                section_.clear();
            sectionPending_ = value == "SECTION";
            if (value == "EOF")
                sawEof = true;
            if (value == "ENDSEC")
                section_.clear();
            record_ = {};
            // A type name longer than any DXF has is shown shortened in messages.
            record_.source.type =
                value.size() > kLongestType ? value.substr(0, kLongestType) + "..." : value;
            record_.bounding = bounding(value);
            recordOpen_ = section_ == "ENTITIES";
            return;
        }
        if (code == 2 && sectionPending_) {
            section_ = value;
            sectionPending_ = false;
            if (value == "ENTITIES")
                sawEntities = true;
            return;
        }
        if (countsRoom(record_.source.type, code))
            checkRoom(code, value);
        if (!recordOpen_)
            return;
        if (record_.bounding)
            checkValue(code, value);
        if (code == 5)
            record_.source.handle = value;
        else if (code == 8)
            record_.source.layer = value;
        else if (code == 67)
            record_.paperSpace = value.find('1') != std::string::npos;
        // The first point, or the first fit point of a spline that has only those.
        else if ((code == 10 || code == 11) && !record_.hasY)
            record_.hasY = number(value, record_.source.at.y);
        else if ((code == 20 || code == 21) && !record_.hasZ)
            record_.hasZ = number(value, record_.source.at.z);
    }

    void setVariableInt(const std::string &key, int value, int) override
    {
        if (key == "$INSUNITS")
            result.insunits = value;
    }

    void addBlock(const DL_BlockData &) override { inBlock_ = true; }
    void endBlock() override { inBlock_ = false; }

    void addLine(const DL_LineData &line) override
    {
        finishPolyline();
        if (!taken() || last_.malformed)
            return;
        // Lines are in world coordinates whatever their extrusion.
        addPiece({{{line.x1, line.y1, 0}, {line.x2, line.y2, 0}}, false, addSource()});
    }

    void addArc(const DL_ArcData &arc) override
    {
        finishPolyline();
        if (!taken() || last_.malformed || !flat())
            return;
        const std::size_t source = addSource();
        if (!std::isfinite(arc.angle1) || !std::isfinite(arc.angle2)) {
            fault(source, "an arc needs finite angles");
            return;
        }
        // Counter-clockwise from the start angle to the end angle, at most once round; fmod is
        // exact, so angles given as 450 or -90 lose nothing.
        const long double start = std::fmod(static_cast<long double>(arc.angle1), 360);
        long double sweep = std::fmod(static_cast<long double>(arc.angle2) - start, 360);
        if (sweep <= 0)
            sweep += 360;
        if (!(arc.radius > 0)) {
            fault(source, "an arc of radius " + exactText(arc.radius) + " bounds nothing");
            return;
        }
        long double c1, s1, c2, s2;
        cosSinDegrees(start, c1, s1);
        cosSinDegrees(start + sweep, c2, s2);
        const long double r = arc.radius;
        const auto point = [&](long double c, long double s, long double bulge) {
            return BulgeVertex{static_cast<double>(arc.cx + r * c),
                               static_cast<double>(arc.cy + r * s), static_cast<double>(bulge)};
        };
        // Equal angles are a full turn: a ring of two half circles from the start point, as a
        // circle is.
        if (sweep == 360) {
            addPiece({mirrored({point(c1, s1, 1), point(-c1, -s1, 1)}), true, source});
            return;
        }
        addPiece({mirrored({point(c1, s1, std::tan(sweep * kPi / 720)), point(c2, s2, 0)}), false,
                  source});
    }

    void addCircle(const DL_CircleData &circle) override
    {
        finishPolyline();
        if (!taken() || last_.malformed || !flat())
            return;
        const std::size_t source = addSource();
        if (!(circle.radius > 0)) {
            fault(source, "a circle of radius " + exactText(circle.radius) + " bounds nothing");
            return;
        }
        // Two half circles, counter-clockwise.
        addPiece({mirrored({{circle.cx - circle.radius, circle.cy, 1},
                            {circle.cx + circle.radius, circle.cy, 1}}),
                  true, source});
    }

    void addPolyline(const DL_PolylineData &polyline) override
    {
        finishPolyline();
        if (!taken() || last_.malformed || !flat())
            return;
        const std::size_t source = addSource();
        // Bits 8 (3D polyline), 16 (mesh) and 64 (face mesh) leave the plane.
        if (polyline.flags & (8 | 16 | 64)) {
            fault(source, "a 3D polyline or mesh cannot bound a plane section");
            return;
        }
        polyline_ = DxfPiece{{}, (polyline.flags & 1) != 0, source};
        mirrorPolyline_ = mirror();
        polylineOpen_ = true;
    }

    void addVertex(const DL_VertexData &vertex) override
    {
        if (polylineOpen_)
            polyline_.path.push_back({vertex.x, vertex.y, vertex.bulge});
    }

    void endSequence() override { finishPolyline(); }

    void addPoint(const DL_PointData &) override { finishPolyline(); }
    void addXLine(const DL_XLineData &) override { finishPolyline(); }
    void addRay(const DL_RayData &) override { finishPolyline(); }
    void addEllipse(const DL_EllipseData &) override { finishPolyline(); }
    void addSpline(const DL_SplineData &) override { finishPolyline(); }
    void addInsert(const DL_InsertData &) override { finishPolyline(); }
    void addText(const DL_TextData &) override { finishPolyline(); }
    void addMText(const DL_MTextData &) override { finishPolyline(); }
    void addHatch(const DL_HatchData &) override { finishPolyline(); }

    void finish()
    {
        finishRecord();
        finishPolyline();
    }

private:
    struct Record {
        DxfSource source{"", "0", "", {}}; // the layer is "0" unless the entity names one
        bool paperSpace = false;
        bool hasY = false;
        bool hasZ = false;
        bool bounding = false;
        bool malformed = false;               // a group the section is read from is no number
        std::vector<std::string> valueFaults; // what is wrong with each such group
        std::int64_t vertexCount = -1;        // group 90 of an LWPOLYLINE, when it is right
        std::size_t xs = 0, ys = 0;           // the vertices' groups 10 and 20 of an LWPOLYLINE
    };

    void checkValue(unsigned int code, const std::string &value)
    {
        const Group *group = groupOf(record_.source.type, code);
        if (group == nullptr)
            return;
        const bool lwpolyline = record_.source.type == "LWPOLYLINE";
        if (lwpolyline && code == 10)
            ++record_.xs;
        if (lwpolyline && code == 20)
            ++record_.ys;
        std::int64_t whole = 0;
        const std::string fault =
            group->lowest == group->highest
                ? realValueFault(value)
                : wholeValueFault(value, group->lowest, group->highest, whole);
        if (!fault.empty())
            record_.valueFaults.push_back("group " + std::to_string(code) + " (" + group->name +
                                          "): " + fault);
        else if (lwpolyline && code == 90)
            record_.vertexCount = whole;
    }

    // dxflib makes room for as many things as the group asks for, the value read as it reads
    // it (strtol, then int).
    void checkRoom(unsigned int code, const std::string &value)
    {
        // A long beyond int wraps round, as it does in dxflib.
        const int taken = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
        if (taken <= 0 || static_cast<std::size_t>(taken) <= mostThings_)
            return;
        throw TooMuchRoom{describe(record_.source) + ": group " + std::to_string(code) + ": " +
                          quotedText(value) + " is more than the drawing can hold"};
    }

    static bool number(const std::string &text, double &value)
    {
        const char *begin = text.data();
        while (begin != text.data() + text.size() && *begin == ' ')
            ++begin;
        // A point that is no finite number leaves the entity's first point at the origin.
        double read = 0;
        if (std::from_chars(begin, text.data() + text.size(), read).ec != std::errc() ||
            !std::isfinite(read))
            return false;
        value = read;
        return true;
    }

    bool onLayer(const std::string &name) const { return layer_.empty() || sameName(name, layer_); }

    // An entity of the ENTITIES section ends: one that cannot bound a section is a fault.
    void finishRecord()
    {
        if (!recordOpen_)
            return;
        recordOpen_ = false;
        if (record_.source.type == "LWPOLYLINE") {
            if (record_.vertexCount >= 0 &&
                static_cast<std::uint64_t>(record_.vertexCount) != record_.xs)
                record_.valueFaults.push_back(
                    "group 90 (vertex count) is " + std::to_string(record_.vertexCount) +
                    ", but the polyline has " + std::to_string(record_.xs) + " vertices");
            else if (record_.xs != record_.ys)
                record_.valueFaults.push_back("the polyline has " + std::to_string(record_.xs) +
                                              " x values (group 10) and " +
                                              std::to_string(record_.ys) + " y values (group 20)");
        }
        record_.malformed = !record_.valueFaults.empty();
        last_ = record_;
        const DxfSource &source = record_.source;
        // A vertex is told when the polyline it belongs to is taken.
        if (source.type == "VERTEX" && polylineOpen_ && last_.malformed && !record_.paperSpace)
            faults(addSource(), last_.valueFaults);
        if (record_.paperSpace || source.type == "VERTEX" || source.type == "SEQEND")
            return;
        if (layersSeen_.insert(source.layer).second)
            result.layers.push_back(source.layer);
        if (!bounding(source.type) && onLayer(source.layer)) {
            result.sources.push_back(source);
            fault(result.sources.size() - 1, reasonFor(source.type));
        }
        if (last_.malformed && taken())
            faults(addSource(), last_.valueFaults);
    }

    bool taken() const { return !inBlock_ && !last_.paperSpace && onLayer(last_.source.layer); }

    std::size_t addSource()
    {
        result.sources.push_back(last_.source);
        return result.sources.size() - 1;
    }

    void fault(std::size_t source, const std::string &reason)
    {
        const DxfSource &s = result.sources[source];
        result.faults.push_back(describe(s) + " at " + pointText(s.at) + ": " + reason);
    }

    void faults(std::size_t source, const std::vector<std::string> &reasons)
    {
        for (const std::string &reason : reasons)
            fault(source, reason);
    }

    // Circles, arcs and polylines lie in the plane of their extrusion direction; the plane of
    // the drawing seen from below (0, 0, -1) mirrors x, anything else is not this plane.
    bool mirror() { return getExtrusion()->getDirection()[2] < 0; }

    bool flat()
    {
        const double *d = getExtrusion()->getDirection();
        if (std::fabs(d[0]) < 1e-12 && std::fabs(d[1]) < 1e-12 && std::fabs(d[2]) > 0)
            return true;
        fault(addSource(), "it lies outside the plane of the drawing");
        return false;
    }

    std::vector<BulgeVertex> mirrored(std::vector<BulgeVertex> path)
    {
        if (mirror())
            flip(path);
        return path;
    }

    static void flip(std::vector<BulgeVertex> &path)
    {
        for (BulgeVertex &v : path) {
            v.y = -v.y + 0.0;
            v.bulge = -v.bulge + 0.0;
        }
    }

    void addPiece(DxfPiece piece) { result.pieces.push_back(std::move(piece)); }

    void finishPolyline()
    {
        if (!polylineOpen_)
            return;
        polylineOpen_ = false;
        if (mirrorPolyline_)
            flip(polyline_.path);
        if (!polyline_.closed && !polyline_.path.empty())
            polyline_.path.back().bulge = 0;
        if (polyline_.path.size() < 2) {
            fault(polyline_.source, "a polyline with fewer than two vertices bounds nothing");
            return;
        }
        addPiece(std::move(polyline_));
    }

    std::string layer_;
    std::size_t mostThings_;
    std::unordered_set<std::string> layersSeen_; // so that a drawing of many layers reads fast
    std::string section_;
    bool sectionPending_ = false;
    bool recordOpen_ = false;
    bool inBlock_ = false;
    Record record_;
    Record last_;
    DxfPiece polyline_;
    bool polylineOpen_ = false;
    bool mirrorPolyline_ = false;
};

} // namespace

std::string describe(const DxfSource &source)
{
    // The type and the handle come from the file as much as the layer does; each is shown so
    // that a terminal does not obey it.
    const auto shown = [](const std::string &text) {
        return escapedName(text.size() > kLongestType ? text.substr(0, kLongestType) + "..."
                                                      : text);
    };
    return shown(source.type) +
           (source.handle.empty() ? std::string(" (no handle)") : ' ' + shown(source.handle)) +
           " on layer " + quotedText(source.layer);
}

DxfEntities readDxfEntities(std::string_view text, const std::string &layer)
{
    Collector collector(layer, text.size());
    // dxflib's stream reader does not hand the pairs over (they name the entities), its
    // reader of C streams does; the text is read through one in memory, as DL_Dxf::in reads a
    // file.
    std::string copy(text);
    if (!copy.empty()) {
        std::unique_ptr<FILE, int (*)(FILE *)> stream(fmemopen(copy.data(), copy.size(), "r"),
                                                      &std::fclose);
        if (stream) {
            DL_Dxf dxf;
            try {
                while (dxf.readDxfGroups(stream.get(), &collector)) {
                }
            } catch (const TooMuchRoom &stop) {
                DxfEntities result = std::move(collector.result);
                result.faults.push_back(stop.fault);
                result.understood = true;
                return result;
            }
        }
    }
    collector.finish();
    DxfEntities result = std::move(collector.result);
    result.understood = collector.sawEntities && collector.sawEof;
    return result;
}
