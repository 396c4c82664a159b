// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_vectors.h"

#include "window/unit1.h"

#include "analysis/corner_columns.h"
#include "analysis/section_properties.h"
#include "classlib/edit_list_box.h"
#include "classlib/label.h"
#include "classlib/national.h"
#include "classlib/paint_box.h"
#include "drawing/drawing_area.h"
#include "drawing/scaling.h"

namespace
{

std::optional<QPointF> placed(double y, double z, double MS)
{
    const std::optional<Extended> X = cornerPosition(y, MS);
    const std::optional<Extended> Y = cornerPosition(z, MS);
    if (!X || !Y)
        return std::nullopt;
    return QPointF(static_cast<double>(*X), static_cast<double>(*Y));
}

// The corners 0 .. Anz as the outline reads them, or nothing when an item is missing or no
// number: the check that drew the picture stopped at that item, and said so then.
std::optional<std::vector<std::optional<QPointF>>> outlineOf(CornerColumns &corners,
                                                             std::uint16_t Anz, double MS)
{
    std::vector<std::optional<QPointF>> outline;
    for (int i = 0; i <= Anz; ++i) {
        if (i >= corners.countY() || i >= corners.countZ())
            return std::nullopt;
        outline.push_back(placed(corners.y(i), corners.z(i), MS));
    }
    return outline;
}

// The marker's square has a corner pixel on the area wherever the marker is seen at all.
bool showsMarker(const TCanvas &canvas, const QPointF &centre)
{
    for (const double dx : {-1.0, 1.0})
        for (const double dy : {-1.0, 1.0}) {
            const double x = centre.x() + dx;
            const double y = centre.y() + dy;
            if (x >= 0 && y >= 0 && x <= kDrawingAreaSize && y <= kDrawingAreaSize &&
                canvas.Pixel(static_cast<int>(x), static_cast<int>(y)) == kMarkerColor)
                return true;
        }
    return false;
}

} // namespace

PictureVectors PictureVectorsOf(const TForm1 &form)
{
    PictureVectors vectors;
    vectors.yAxisNumber = QString::fromStdString(form.Label18->Caption());
    vectors.zAxisNumber = QString::fromStdString(form.Label16->Caption());
    vectors.originNumber = QString::fromStdString(form.Label17->Caption());
    // A single corner draws no outline (its check raises before any edge).
    if (form.Anz == 0)
        return vectors;
    CornerColumns corners(form.EditListBox1->Items, form.EditListBox2->Items, DecimalSeparator());
    try {
        if (auto outline = outlineOf(corners, form.Anz, form.MS))
            vectors.outline = std::move(*outline);
    } catch (const EConvertError &) {
        return vectors;
    }
    const SectionProperties properties = Berechnung(corners, form.Anz);
    const std::optional<Extended> Xc = centroidPosition(properties.ys, form.MS);
    const std::optional<Extended> Yc = centroidPosition(properties.zs, form.MS);
    if (Xc && Yc) {
        const QPointF centre(static_cast<double>(*Xc), static_cast<double>(*Yc));
        if (showsMarker(form.PaintBox1->Canvas(), centre))
            vectors.centroid = centre;
    }
    return vectors;
}
