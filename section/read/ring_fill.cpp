// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/ring_fill.h"

#include "section/read/corner_fields.h"
#include "section/read/material_text.h"
#include "section/text/quoted_text.h"

#include <algorithm>

namespace
{

// The words of a comment, separated by blanks.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    const char *p = text.data();
    const char *const end = p + text.size();
    while ((p = pastBlanks(p, end)) < end) {
        const char *start = p;
        while (p < end && !isFieldBlank(*p))
            ++p;
        // The words are views into `text`, which must outlive them.
        words.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    return words;
}

} // namespace

// Whether two rings that are not holes differ in material: {0, hole, 0} gives false, {0, hole, 1}
// true, and no rings or holes alone false.
bool RingFill::several() const
{
    // kHole serves as "none seen yet", which is free for it because holes are skipped below.
    std::size_t first = RingMaterials::kHole;
    for (const std::size_t material : declared) {
        if (material == RingMaterials::kHole)
            continue;
        if (first == RingMaterials::kHole)
            first = material;
        else if (material != first)
            return true;
    }
    return false;
}

// Walks the comments once, with `current` as the material in force and `ring` as the first ring
// without a fill. As `ring` only moves forward, the comments must come in the order of their
// rings.
RingFill ringFillOf(const std::vector<RingComment> &comments, std::size_t rings)
{
    RingFill fill;
    // The default material has no name, which no material line can give.
    fill.materials.push_back(Material{});
    // Runs parallel to fill.materials while the comments are read; the 0 holds the place of the
    // default material.
    std::vector<LineNumber> namedOn{0}; // the line each material was first named on
    fill.declared.assign(rings, 0);
    std::size_t current = 0;
    std::size_t ring = 0; // the rings before this one have their fill
    auto fillUpTo = [&](std::size_t end) {
        for (; ring < std::min(end, rings); ++ring)
            fill.declared[ring] = current;
    };
    for (const RingComment &comment : comments) {
        const std::vector<std::string_view> words = wordsOf(comment.text);
        // The rings before this comment still belong to the material in force so far, so they are
        // filled before `current` can change.
        fillUpTo(comment.ring);
        // front() needs at least one word, so a comment's text must not be blank.
        if (words.front() == "hole") {
            // A hole takes up one ring and leaves `current` alone: with material A in force and a
            // hole at ring 1, ring 2 is A again. A second hole comment for the same ring finds
            // `ring` already past it and does nothing.
            if (comment.ring < rings && ring == comment.ring) {
                fill.declared[comment.ring] = RingMaterials::kHole;
                ++ring;
            }
            continue;
        }
        MaterialText text;
        try {
            const std::string_view name = words.size() > 1 ? words[1] : std::string_view();
            // The min keeps the range valid when "material" stands alone; the empty name then
            // makes readMaterial throw.
            const std::vector<std::string_view> settings(
                words.begin() + std::min<std::ptrdiff_t>(2, std::ssize(words)), words.end());
            text = readMaterial(name, settings);
        } catch (const SectionError &error) {
            // readMaterial knows no place, so its message is thrown again with the comment's line.
            throw SectionError(error.what(), comment.line);
        }
        fill.named = true;
        const auto same =
            std::find_if(fill.materials.begin(), fill.materials.end(),
                         [&](const Material &m) { return m.name == text.material.name; });
        // A name met before switches back to its first entry, so rings further on can return to a
        // material without adding it twice.
        if (same != fill.materials.end()) {
            const auto index = static_cast<std::size_t>(same - fill.materials.begin());
            if (!sameMaterial(*same, text.material))
                throw SectionError("material " + quotedText(text.material.name) +
                                       " is named twice with different values (line " +
                                       std::to_string(namedOn[index]) + ')',
                                   comment.line);
            current = index;
            continue;
        }
        // Reached only when a name is new, so the note comes once for a material however often it
        // is named.
        if (!text.nuGiven)
            fill.notes.emplace_back("note: material " + quotedText(text.material.name) +
                                        " gives no nu; 0 is taken",
                                    comment.line);
        current = fill.materials.size();
        fill.materials.push_back(text.material);
        namedOn.push_back(comment.line);
    }
    fillUpTo(rings);
    // The default material stays only where a ring comes before every material line.
    const bool defaultUsed =
        std::find(fill.declared.begin(), fill.declared.end(), 0) != fill.declared.end();
    // Dropping entry 0 moves every index down by one, so {1, hole, 2} becomes {0, hole, 1}; kHole
    // is no index and must stay as it is. When no material was named, the default remains.
    if (fill.named && !defaultUsed) {
        fill.materials.erase(fill.materials.begin());
        for (std::size_t &material : fill.declared) {
            if (material != RingMaterials::kHole)
                --material;
        }
    }
    return fill;
}

// Gives each name once, in the order of first appearance. The settings are not looked at, so a
// material that readMaterial would refuse is still listed.
std::vector<std::string> materialNames(std::string_view text)
{
    std::vector<std::string> names;
    for (CornerLines lines(text); const auto line = lines.next();) {
        const std::size_t hash = line->find_first_not_of(" \t");
        if (hash == std::string_view::npos || (*line)[hash] != '#' ||
            !namesRingFill(line->substr(hash + 1)))
            continue;
        const std::vector<std::string_view> words = wordsOf(line->substr(hash + 1));
        // A "material" without a name is passed over here, where ringFillOf throws.
        if (words.size() < 2 || words[0] != "material")
            continue;
        if (std::find(names.begin(), names.end(), words[1]) == names.end())
            names.emplace_back(words[1]);
    }
    return names;
}
