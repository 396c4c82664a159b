// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/size_field.h"

#include <CGAL/Delaunay_mesh_criteria_2.h>
#include <CGAL/Mesh_2/Face_badness.h>

#include <algorithm>
#include <utility>

namespace torsion
{

// CGAL's size and quality criteria with the size bound taken from a SizeField at the
// triangle's centroid instead of one number. Quality is (squared smallest sine, squared
// longest edge over the squared local bound), ranked as CGAL ranks its own: too large first.
template <class CDT> class GradedCriteria : public CGAL::Delaunay_mesh_criteria_2<CDT>
{
    using Base = CGAL::Delaunay_mesh_criteria_2<CDT>;
    using Traits = typename CDT::Geom_traits;

public:
    // The aspect bound is a squared sine: 0.125 corresponds to a smallest angle of about 20.7
    // degrees. Only the address of the field is kept, so the field must outlive the criteria and
    // each Is_bad made from them.
    GradedCriteria(const SizeField &field, double aspectBound = 0.125)
        : Base(aspectBound), field_(&field)
    {
    }

    struct Quality : std::pair<double, double> {
        Quality() = default;
        Quality(double sine, double size) : std::pair<double, double>(sine, size) {}
        double sine() const { return first; }
        double size() const { return second; }
        // The lesser quality is the worse triangle. Sizes 3 and 2 are both too large, and 3 comes
        // first; a triangle of size 0.9 follows them however thin it is. Among triangles within
        // the bound the smaller sine comes first.
        bool operator<(const Quality &q) const
        {
            if (size() > 1)
                return q.size() > 1 ? size() > q.size() : true;
            if (q.size() > 1)
                return false;
            return sine() < q.sine();
        }
    };

    class Is_bad : public Base::Is_bad
    {
    public:
        Is_bad(double aspectBound, const SizeField &field, const Traits &traits)
            : Base::Is_bad(aspectBound, traits), field_(&field)
        {
        }

        // This judges a quality already computed, without the triangle, so its thresholds must
        // agree with those of the overload below.
        CGAL::Mesh_2::Face_badness operator()(const Quality q) const
        {
            if (q.size() > 1)
                return CGAL::Mesh_2::IMPERATIVELY_BAD;
            return q.sine() < this->B ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
        }

        CGAL::Mesh_2::Face_badness operator()(const typename CDT::Face_handle &fh, Quality &q) const
        {
            const auto &a = fh->vertex(0)->point();
            const auto &b = fh->vertex(1)->point();
            const auto &c = fh->vertex(2)->point();
            const auto distance = this->traits.compute_squared_distance_2_object();
            double edges[3] = {CGAL::to_double(distance(b, c)), CGAL::to_double(distance(c, a)),
                               CGAL::to_double(distance(a, b))};
            // After sorting, edges[2] is the longest squared edge and edges[1] the second longest,
            // as both formulas below need.
            std::sort(edges, edges + 3);
            const double y =
                (CGAL::to_double(a.x()) + CGAL::to_double(b.x()) + CGAL::to_double(c.x())) / 3;
            const double z =
                (CGAL::to_double(a.y()) + CGAL::to_double(b.y()) + CGAL::to_double(c.y())) / 3;
            const double bound = (*field_)(y, z);
            // Both lengths are squared: a longest edge of 3 under a bound of 2 gives 9 / 4 = 2.25,
            // which is too large.
            q.second = edges[2] / (bound * bound);
            if (q.size() > 1) {
                // The sine is not computed for an oversized triangle; 1 is a placeholder that the
                // ordering does not read while the size exceeds 1.
                q.first = 1;
                return CGAL::Mesh_2::IMPERATIVELY_BAD;
            }
            // `area` holds twice the area, which equals the product of two edges and the sine
            // between them. The two longest edges enclose the smallest angle, so the quotient is
            // its squared sine: edges 3, 4, 5 give 12 * 12 / (25 * 16) = 0.36, the square of 0.6.
            const double area = 2 * CGAL::to_double(this->traits.compute_area_2_object()(a, b, c));
            q.first = area * area / (edges[2] * edges[1]);
            return q.sine() < this->B ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
        }

    private:
        const SizeField *field_;
    };

    Is_bad is_bad_object() const { return Is_bad(this->bound(), *field_, this->traits); }

private:
    const SizeField *field_;
};

} // namespace torsion
