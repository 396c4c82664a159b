// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/dxf/dxf_write.h"

#include "analysis/extended.h"
#include "werte/value_text.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <cmath>
#include <memory>

namespace
{

// Writes a section drawing front to back through one open dxflib writer: header, tables, blocks,
// entities, objects, end of file. The writer puts out text as it is called, so the order of the
// calls is the order of the file. The table helpers declare the layers and linetypes first, and
// the entities written afterwards refer to them by name only.
constexpr Extended kPi = 3.141592653589793238462643383279502884L;
constexpr int kWhite = 7;
constexpr int kRed = 1;
constexpr int kBlue = 5;

// Colour 256 and linetype BYLAYER make an entity take its looks from its layer, so the colours are
// set in writeLayers alone.
DL_Attributes on(const char *layer)
{
    return DL_Attributes(layer, 256, -1, -1, "BYLAYER");
}

void writeLayers(DL_Dxf &dxf, DL_WriterA &dw)
{
    // The count announced here is that of the rows below; a layer added there must raise it.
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
    // The layers name this linetype and the entities name BYLAYER, so both have to be in the
    // table.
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
    // writeBlockRecord leaves its table open, so it needs the tableEnd that writeDimStyle,
    // writeView and writeUcs do without.
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
    dw.sectionBlocks();
    // Each block is closed as soon as it is opened: the shapes go to the entities section, not in
    // here.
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
    // Group 90 announces the number of vertices and has to equal the number of 10/20 pairs that
    // follow.
    dw.dxfInt(90, static_cast<int>(ring.size()));
    dw.dxfInt(70, 1); // closed
    for (const BulgeVertex &v : ring) {
        dw.dxfString(10, exactText(v.y));
        dw.dxfString(20, exactText(v.z));
        // A bulge belongs to the vertex written just before it, so it must follow that vertex's 10
        // and 20. Without group 42 a reader takes 0, a straight edge; a bulge of 1 is a half
        // circle.
        if (v.bulge != 0)
            dw.dxfString(42, exactText(v.bulge));
    }
}

// Steps halfLength from the centroid both ways along the direction, in Extended, and rounds only
// the finished ends to double. At 0 degrees the line runs along y, at 90 along z.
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

bool writeDxfDrawing(const std::string &path, const std::vector<BulgeRing> &rings,
                     const SectionValues &values, std::optional<int> insunits)
{
    DL_Dxf dxf;
    // The writer that out returns belongs to the caller; the unique_ptr frees it on the early
    // return too.
    std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
    if (!dw || dw->openFailed())
        return false;
    dxf.writeHeader(*dw);
    // writeHeader leaves the header section open, so the variable has to come before the
    // sectionEnd below.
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
    // Half of width plus height: a box 100 wide and 200 high gives 150 to each side of the
    // centroid, a line of 300.
    const Extended halfLength =
        (Extended{values.yMax} - values.yMin + (Extended{values.zMax} - values.zMin)) / 2;
    writeAxis(dxf, *dw, values, values.alpha, halfLength);
    writeAxis(dxf, *dw, values, Extended{values.alpha} + 90, halfLength);
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    return true;
}
