// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/section_drawing.h"

#include "section/dxf_drawing.h"
#include "section/report/dxf_write.h"
#include "window/drawing_corners.h"

#include <algorithm>
#include <cctype>

// Recognizes a DXF drawing by its text or else by its file name, and turns the corners read from
// it into the two lists. DxfError and WerteError are caught here, so for them the caller gets a
// refusal text and no lists.
bool IsDrawing(std::string_view text, std::string_view fileName)
{
    constexpr std::string_view kSuffix = ".dxf";
    if (looksLikeDxf(text))
        return true;
    // Without this, the unsigned subtraction below would wrap for names shorter than the suffix.
    if (fileName.size() < kSuffix.size())
        return false;
    const std::string_view end = fileName.substr(fileName.size() - kSuffix.size());
    return std::equal(end.begin(), end.end(), kSuffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

namespace
{

// The drawing read whole; one that has faults so read but holds a section on the layer that
// n-eck-werte --dxf writes the rings to (beside its centroid and axes) is read from that layer.
DxfDrawing drawingOf(std::string_view text)
{
    try {
        return readDxfDrawing(text, std::string());
    } catch (const DxfError &) {
        try {
            return readDxfDrawing(text, kSectionLayer);
        } catch (const SectionError &) {
        }
        throw;
    }
}

} // namespace

DrawingLists ReadDrawingLists(std::string_view text, char separator)
{
    DrawingLists result;
    try {
        const DxfDrawing drawing = drawingOf(text);
        SectionLists lists;
        for (auto &[y, z] : windowCorners(drawing, separator)) {
            lists.y.push_back(std::move(y));
            lists.z.push_back(std::move(z));
        }
        result.lists = std::move(lists);
    } catch (const DxfError &error) {
        for (const std::string &fault : error.faults())
            result.refusal += (result.refusal.empty() ? "" : "\n") + fault;
        if (result.refusal.empty())
            result.refusal = error.what();
    } catch (const SectionError &error) {
        result.refusal = error.what();
    }
    return result;
}
