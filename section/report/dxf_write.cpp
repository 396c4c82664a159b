// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/dxf_write.h"

#include "analysis/extended.h"
#include "section/text/value_text.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

namespace
{

// dxflib's writer keeps its file stream to itself and tells nothing of a failed write. This
// one writes the same groups, in the same form, into memory; the file is written from there
// with every write and the close checked. dxflib's writer formats reals and hex values and
// hands them to dxfString, so these two functions are all the output there is.
class MemoryWriter : public DL_WriterA
{
public:
    // The base insists on a file of its own, which it never gets to write to.
    explicit MemoryWriter(DL_Codes::version version) : DL_WriterA("/dev/null", version) {}

    void dxfInt(int gc, int value) const override { group(gc, std::to_string(value)); }
    void dxfString(int gc, const char *value) const override { group(gc, value); }
    void dxfString(int gc, const std::string &value) const override { group(gc, value); }

    const std::string &text() const { return text_; }

private:
    void group(int gc, std::string_view value) const
    {
        text_ += gc < 10 ? "  " : (gc < 100 ? " " : "");
        text_ += std::to_string(gc);
        text_ += '\n';
        text_ += value;
        text_ += '\n';
    }

    mutable std::string text_;
};

// Writes the whole text; false with errno set when a write or the close fails.
bool writeFile(const std::string &path, const std::string &text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written)
        errno = error;
    return written && closed;
}

constexpr int kWhite = 7;
constexpr int kRed = 1;
constexpr int kBlue = 5;

DL_Attributes on(const char *layer)
{
    return DL_Attributes(layer, 256, -1, -1, "BYLAYER");
}

void writeLayers(DL_Dxf &dxf, DL_WriterA &dw)
{
    dw.tableLayers(4);
    const struct {
        const char *name;
        int colour;
    } layers[] = {
        {"0", kWhite}, {kSectionLayer, kWhite}, {kCentroidLayer, kRed}, {kAxesLayer, kBlue}};
    for (const auto &layer : layers) {
        dxf.writeLayer(dw, DL_LayerData(layer.name, 0),
                       DL_Attributes("", layer.colour, 100, "CONTINUOUS", 1.0));
    }
    dw.tableEnd();
}

// The tables, blocks and objects a CAD program expects around the entities, in the order of
// dxflib's own example for R2000.
void writeTables(DL_Dxf &dxf, DL_WriterA &dw)
{
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    writeLayers(dxf, dw);
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
    dw.sectionBlocks();
    for (const char *block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    dw.sectionEnd();
}

// dxflib writes reals with a fixed count of decimals, which loses digits of small values;
// the shortest exact text keeps every bit.
void writeRing(DL_WriterA &dw, const BulgeRing &ring)
{
    dw.entity("LWPOLYLINE");
    dw.dxfString(100, "AcDbEntity");
    dw.entityAttributes(on(kSectionLayer));
    dw.dxfString(100, "AcDbPolyline");
    dw.dxfInt(90, static_cast<int>(ring.size()));
    dw.dxfInt(70, 1); // closed
    for (const BulgeVertex &v : ring) {
        dw.dxfString(10, exactText(v.y));
        dw.dxfString(20, exactText(v.z));
        if (v.bulge != 0)
            dw.dxfString(42, exactText(v.bulge));
    }
}

void writeAxis(DL_Dxf &dxf, DL_WriterA &dw, const SectionValues &values, Extended degrees,
               Extended halfLength)
{
    const Extended radians = degrees * kPi / 180;
    const Extended dy = halfLength * extended::cos(radians);
    const Extended dz = halfLength * extended::sin(radians);
    dxf.writeLine(
        dw,
        DL_LineData(static_cast<double>(values.ys - dy), static_cast<double>(values.zs - dz), 0,
                    static_cast<double>(values.ys + dy), static_cast<double>(values.zs + dz), 0),
        on(kAxesLayer));
}

} // namespace

std::string dxfDrawingText(const std::vector<BulgeRing> &rings, const SectionValues &values,
                           std::optional<int> insunits)
{
    DL_Dxf dxf;
    // What DL_Dxf::out sets up for R2000.
    const auto dw = std::make_unique<MemoryWriter>(DL_Codes::AC1015);
    dw->close();
    dxf.writeHeader(*dw);
    if (insunits) {
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, *insunits);
    }
    dw->sectionEnd();
    writeTables(dxf, *dw);

    dw->sectionEntities();
    for (const BulgeRing &ring : rings)
        writeRing(*dw, ring);
    dxf.writePoint(*dw, DL_PointData(values.ys, values.zs, 0), on(kCentroidLayer));
    const Extended halfLength =
        (Extended{values.yMax} - values.yMin + (Extended{values.zMax} - values.zMin)) / 2;
    writeAxis(dxf, *dw, values, values.alpha, halfLength);
    writeAxis(dxf, *dw, values, Extended{values.alpha} + 90, halfLength);
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    return dw->text();
}

bool writeDxfDrawing(const std::string &path, const std::vector<BulgeRing> &rings,
                     const SectionValues &values, std::optional<int> insunits)
{
    return writeFile(path, dxfDrawingText(rings, values, insunits));
}
