// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/mesh.h"

#include "section/fem/graded_criteria.h"
#include "section/fem/material_regions.h"
#include "section/fem/size_field.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <numeric>
#include <string>
#include <vector>

namespace torsion
{
namespace
{

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Delaunay_mesh_vertex_base_2<
    Kernel, CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>>;
// The face's number: its nesting depth while the domain is marked, its element afterwards.
using FaceBase = CGAL::Delaunay_mesh_face_base_2<
    Kernel,
    CGAL::Constrained_Delaunay_triangulation_face_base_2<
        Kernel, CGAL::Constrained_triangulation_face_base_2<
                    Kernel, CGAL::Triangulation_face_base_with_info_2<std::int64_t, Kernel>>>>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Constraints that cross would be split at a computed point; the section is refused instead.
using Triangulation =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure,
                                               CGAL::No_constraint_intersection_tag>;
using Criteria = GradedCriteria<Triangulation>;
using Mesher = CGAL::Delaunay_mesher_2<Triangulation, Criteria>;
using Face = Triangulation::Face_handle;

constexpr std::int64_t unmarked = -1;

std::atomic<std::size_t> begun{0};

// Faces reached from outside across an even number of constraints are outside or in a hole
// (depth 0, 2, ...), across an odd number in the material: the nesting of the rings, without
// asking which ring is which.
void markDomain(Triangulation &tr)
{
    for (Face f : tr.all_face_handles())
        f->info() = unmarked;
    std::deque<Face> border{tr.infinite_face()};
    tr.infinite_face()->info() = 0;
    while (!border.empty()) {
        const Face start = border.front();
        border.pop_front();
        std::deque<Face> region{start};
        while (!region.empty()) {
            const Face f = region.front();
            region.pop_front();
            for (int i = 0; i < 3; ++i) {
                const Face next = f->neighbor(i);
                if (next->info() != unmarked)
                    continue;
                next->info() = f->info() + (f->is_constrained(i) ? 1 : 0);
                (f->is_constrained(i) ? border : region).push_back(next);
            }
        }
    }
    for (Face f : tr.all_face_handles())
        f->set_in_domain(f->info() % 2 == 1);
}

// How far a face is from a sliver: twice its area over its longest edge squared, 0 for three
// points on a line, about 0.87 for an equilateral triangle.
double fatness(const Face &f)
{
    const auto &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
    const double twiceArea =
        std::fabs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y()));
    auto square = [](const auto &p, const auto &q) {
        return (p.x() - q.x()) * (p.x() - q.x()) + (p.y() - q.y()) * (p.y() - q.y());
    };
    const double longest = std::max({square(a, b), square(b, c), square(c, a)});
    return longest > 0 ? twiceArea / longest : 0;
}

// The regions the constraints bound, each given the material at the centroid of its fattest
// face: rings of different materials may share edges, so no parity tells them apart. The
// centroid of a sliver lies on its edges within rounding, where no point test can be sure; a
// region of slivers alone is what the outline's nearly straight corners leave outside it.
void markMaterials(Triangulation &tr, const MaterialLayout &layout)
{
    constexpr std::int64_t none = -2;
    for (Face f : tr.all_face_handles())
        f->info() = unmarked;
    std::vector<Face> region;
    for (Face start : tr.finite_face_handles()) {
        if (start->info() != unmarked)
            continue;
        // Faces are marked `none` while their region is gathered, and given its material after.
        region.assign(1, start);
        start->info() = none;
        Face fattest = start;
        double best = fatness(start);
        for (std::size_t k = 0; k < region.size(); ++k) {
            const Face f = region[k];
            for (int i = 0; i < 3; ++i) {
                const Face next = f->neighbor(i);
                if (next->info() != unmarked || tr.is_infinite(next) || f->is_constrained(i))
                    continue;
                next->info() = none;
                region.push_back(next);
                const double fat = fatness(next);
                if (fat > best) {
                    best = fat;
                    fattest = next;
                }
            }
        }
        if (!(best > 1e-9))
            continue;
        const auto &a = fattest->vertex(0)->point(), &b = fattest->vertex(1)->point(),
                   &c = fattest->vertex(2)->point();
        const std::int64_t found =
            layout.materialAt({(a.x() + b.x() + c.x()) / 3, (a.y() + b.y() + c.y()) / 3});
        if (found >= 0) {
            for (Face f : region)
                f->info() = found;
        }
    }
    for (Face f : tr.all_face_handles())
        f->set_in_domain(!tr.is_infinite(f) && f->info() >= 0);
}

void insertRings(Triangulation &tr, const PreparedSection &section, bool shared = false)
{
    std::size_t corners = 0;
    // An edge that two rings share is one constraint.
    const auto constrain = [&tr, shared](Triangulation::Vertex_handle a,
                                         Triangulation::Vertex_handle b) {
        Face f;
        int i = 0;
        if (shared && tr.is_edge(a, b, f, i) && f->is_constrained(i))
            return;
        tr.insert_constraint(a, b);
    };
    try {
        for (const Ring &ring : section.rings) {
            corners += ring.size();
            Triangulation::Vertex_handle first, previous;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const auto v = tr.insert(Kernel::Point_2(ring[i].y, ring[i].z));
                if (i == 0)
                    first = v;
                else
                    constrain(previous, v);
                previous = v;
            }
            constrain(previous, first);
        }
    } catch (const Triangulation::Intersection_of_constraints_exception &) {
        throw Error("the rings cross or touch, so the section cannot be meshed");
    }
    if (!shared && tr.number_of_vertices() != corners)
        throw Error("two corners of the rings coincide, so the section cannot be meshed");
}

// The interleaved bits of the node's place in a 2^16 grid over the unit box.
std::uint32_t mortonKey(const Point &p)
{
    auto spread = [](double c) {
        std::uint32_t v = static_cast<std::uint32_t>(std::clamp((c + 1) / 2, 0.0, 1.0) * 65535.0);
        v = (v | (v << 8)) & 0x00FF00FFu;
        v = (v | (v << 4)) & 0x0F0F0F0Fu;
        v = (v | (v << 2)) & 0x33333333u;
        v = (v | (v << 1)) & 0x55555555u;
        return v;
    };
    return spread(p.y) | (spread(p.z) << 1);
}

// Nodes and elements renumbered along a Z-order curve: neighbours in the plane become
// neighbours in memory, which the assembly's scatter and the factorization's ordering and
// elimination read in far fewer cache lines than the mesher's order of insertion.
Mesh inSpatialOrder(Mesh mesh)
{
    const std::size_t n = mesh.nodes.size();
    std::vector<std::uint64_t> keyed(n);
    for (std::size_t i = 0; i < n; ++i)
        keyed[i] = (static_cast<std::uint64_t>(mortonKey(mesh.nodes[i])) << 32) | i;
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> place(n);
    Mesh out;
    out.nodes.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto old = static_cast<std::uint32_t>(keyed[k] & 0xFFFFFFFFu);
        place[old] = static_cast<std::uint32_t>(k);
        out.nodes.push_back(mesh.nodes[old]);
    }
    for (Element &e : mesh.elements)
        for (std::uint32_t &i : e)
            i = place[i];
    if (mesh.material.empty()) {
        std::sort(mesh.elements.begin(), mesh.elements.end(),
                  [](const Element &a, const Element &b) { return a[0] < b[0]; });
        out.elements = std::move(mesh.elements);
        return out;
    }
    std::vector<std::pair<Element, std::uint32_t>> withMaterial;
    withMaterial.reserve(mesh.elements.size());
    for (std::size_t k = 0; k < mesh.elements.size(); ++k)
        withMaterial.emplace_back(mesh.elements[k], mesh.material[k]);
    std::sort(withMaterial.begin(), withMaterial.end(),
              [](const auto &a, const auto &b) { return a.first[0] < b.first[0]; });
    for (const auto &[element, material] : withMaterial) {
        out.elements.push_back(element);
        out.material.push_back(material);
    }
    return out;
}

long double ringsArea(const PreparedSection &section)
{
    long double rings = 0;
    for (const Ring &ring : section.rings) {
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            const Point &a = ring[i];
            const Point &b = ring[(i + 1) % n];
            rings +=
                (static_cast<long double>(a.y) * b.z - static_cast<long double>(b.y) * a.z) / 2;
        }
    }
    return rings;
}

Mesh meshWith(const PreparedSection &section, const MaterialLayout *layout, double size,
              std::size_t maxElements, std::stop_token stop, bool walls)
{
    begun.fetch_add(1, std::memory_order_relaxed);
    Triangulation tr;
    insertRings(tr, section, layout != nullptr);
    if (layout != nullptr)
        markMaterials(tr, *layout);
    else
        markDomain(tr);

    std::vector<ThinFace> faces;
    if (walls)
        faces = layout != nullptr ? thinFaces(layout->regions, SizeField::thinLimit)
                                  : thinFaces(section, SizeField::thinLimit);
    // A corner of a section of several materials is re-entrant where it is so in one
    // material's region: the rings' nesting alone takes a hole in an inclusion for material.
    std::vector<ReentrantCorner> corners;
    if (layout != nullptr) {
        for (const PreparedSection &region : layout->regions) {
            const std::vector<ReentrantCorner> found = reentrantCorners(region);
            corners.insert(corners.end(), found.begin(), found.end());
        }
    } else {
        corners = reentrantCorners(section);
    }
    const SizeField field(size, corners, faces);
    Mesher mesher(tr, Criteria(field));
    mesher.init(true);
    const std::size_t startFaces = tr.number_of_faces();
    for (std::size_t step = 1; mesher.step_by_step_refine_mesh(); ++step) {
        if (step % 512 != 0)
            continue;
        if (stop.stop_requested())
            throw Cancelled();
        // Faces in holes are hardly ever added, so the growth counts elements; a step inserts
        // a point, so a refinement that takes more steps than that is going round in circles.
        if (tr.number_of_faces() - startFaces > maxElements || step > 4 * maxElements + 4096)
            throw Error("the mesh would need more than " + std::to_string(maxElements) +
                        " elements; choose a larger mesh size");
    }

    Mesh mesh;
    for (auto v : tr.finite_vertex_handles())
        v->info() = UINT32_MAX;
    // The refinement split the regions' faces; their materials are read again.
    if (layout != nullptr)
        markMaterials(tr, *layout);
    std::int64_t count = 0;
    for (Face f : tr.finite_face_handles()) {
        if (layout != nullptr && f->is_in_domain())
            mesh.material.push_back(static_cast<std::uint32_t>(f->info()));
        f->info() = f->is_in_domain() ? count++ : unmarked;
    }
    if (static_cast<std::size_t>(count) > maxElements)
        throw Error("the mesh would need more than " + std::to_string(maxElements) +
                    " elements; choose a larger mesh size");
    if (count == 0)
        throw Error("the section has no area that can be meshed");
    mesh.elements.resize(static_cast<std::size_t>(count));
    mesh.nodes.reserve(static_cast<std::size_t>(count) * 2 + 16);
    auto node = [&mesh](double y, double z) {
        mesh.nodes.push_back({y, z});
        return static_cast<std::uint32_t>(mesh.nodes.size() - 1);
    };

    long double area = 0;
    for (Face f : tr.finite_face_handles()) {
        if (f->info() == unmarked)
            continue;
        Element &e = mesh.elements[static_cast<std::size_t>(f->info())];
        for (int i = 0; i < 3; ++i) {
            const auto v = f->vertex(i);
            if (v->info() == UINT32_MAX)
                v->info() = node(v->point().x(), v->point().y());
            e[static_cast<std::size_t>(i)] = v->info();
        }
        // Edge i lies opposite corner i: the midpoint of 1-2, 2-0 or 0-1, in slots 4, 5, 3.
        for (int i = 0; i < 3; ++i) {
            const std::size_t slot = 3 + static_cast<std::size_t>((i + 1) % 3);
            const Face other = f->neighbor(i);
            if (other->info() != unmarked && !tr.is_infinite(other) && other->info() < f->info()) {
                const int j = other->index(f);
                e[slot] = mesh.elements[static_cast<std::size_t>(other->info())]
                                       [3 + static_cast<std::size_t>((j + 1) % 3)];
            } else {
                const auto &a = f->vertex((i + 1) % 3)->point();
                const auto &b = f->vertex((i + 2) % 3)->point();
                e[slot] = node(a.x() / 2 + b.x() / 2, a.y() / 2 + b.y() / 2);
            }
        }
        area += tr.geom_traits().compute_area_2_object()(
            f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    }

    const long double rings = layout != nullptr ? layout->area : ringsArea(section);
    if (std::fabs(area - rings) > 1e-9L * std::fabs(rings))
        throw Error("the mesh does not cover the section, so the section cannot be meshed");
    return inSpatialOrder(std::move(mesh));
}

} // namespace

Mesh meshSection(const PreparedSection &section, double size, std::size_t maxElements,
                 std::stop_token stop, bool walls)
{
    return meshWith(section, nullptr, size, maxElements, stop, walls);
}

Mesh meshMaterials(const PreparedSection &section, const MaterialLayout &layout, double size,
                   std::size_t maxElements, std::stop_token stop, bool walls)
{
    return meshWith(section, &layout, size, maxElements, stop, walls);
}

std::size_t meshesBegun()
{
    return begun.load(std::memory_order_relaxed);
}

MeshParts meshParts(const Mesh &mesh)
{
    std::vector<std::uint32_t> parent(mesh.nodes.size());
    std::iota(parent.begin(), parent.end(), 0u);
    auto root = [&parent](std::uint32_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (const Element &e : mesh.elements) {
        const std::uint32_t a = root(e[0]);
        for (std::size_t i = 1; i < 6; ++i)
            parent[root(e[i])] = a;
    }
    MeshParts parts;
    parts.of.assign(mesh.nodes.size(), UINT32_MAX);
    std::vector<std::uint32_t> numberOfRoot(mesh.nodes.size(), UINT32_MAX);
    for (std::uint32_t i = 0; i < parent.size(); ++i) {
        std::uint32_t &number = numberOfRoot[root(i)];
        if (number == UINT32_MAX)
            number = static_cast<std::uint32_t>(parts.count++);
        parts.of[i] = number;
    }
    return parts;
}

std::size_t connectedParts(const Mesh &mesh)
{
    return meshParts(mesh).count;
}

} // namespace torsion
