// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a DXF drawing: read as a section, and run through n-eck-werte as a
// drawing on standard input (without the finite elements, which are not the drawing's
// reading). A drawing that is read must hold only finite rings of at least two corners,
// each edge from an entity of the drawing; a run must end with a result (status 0) or with
// reasons (status 1, each line from the program), never with anything else.
#include "section/dxf_drawing.h"
#include "werte/werte_run.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace
{

[[noreturn]] void fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

void checkDrawing(const std::string &text)
{
    DxfDrawing drawing;
    try {
        drawing = readDxfDrawing(text, "");
    } catch (const DxfError &error) {
        if (error.faults().empty() || error.faults().size() > kMaxFaults)
            fail("a refusal without its faults or with too many", error.what());
        return;
    }
    if (drawing.rings.empty())
        fail("a drawing read without rings");
    if (!(drawing.joinTolerance > 0) || !std::isfinite(drawing.joinTolerance))
        fail("a joining tolerance that is no size");
    for (const DrawingRing &ring : drawing.rings) {
        if (ring.ring.size() < 2 || ring.edgeSources.size() != ring.ring.size())
            fail("a ring of fewer than two corners or without its sources");
        for (std::size_t i = 0; i < ring.ring.size(); ++i) {
            const BulgeVertex &v = ring.ring[i];
            if (!std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.bulge))
                fail("a ring corner that is not finite");
            if (ring.edgeSources[i] >= drawing.sources.size())
                fail("an edge from no entity");
        }
    }
}

void checkRun(const std::string &text)
{
    std::istringstream in(text);
    std::ostringstream out, err;
    const int status =
        runWerte({"--check", "--format", "json", "--mesh", "off"}, in, out, err, ',');
    if (status != 0 && status != 1)
        fail("a run that ended with status", std::to_string(status) + '\n' + err.str());
    if (status == 1 && (err.str().rfind("n-eck-werte: ", 0) != 0 || !out.str().empty()))
        fail("a refusal without its reason, or with a result", err.str());
    if (status == 0 && out.str().empty())
        fail("a result that is empty");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    checkDrawing(text);
    // The run takes corner text too; only drawings are its business here.
    if (looksLikeDxf(text))
        checkRun(text);
    return 0;
}
