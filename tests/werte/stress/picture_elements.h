// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include "section/geometry/corner.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

// The elements of a picture the program writes (stressSvg, sectionSvg), read back as flat tags.
namespace picture_elements
{

// One element of the picture: its name, attributes and the text up to the next tag.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    // Throws std::out_of_range when the element lacks the attribute, which fails the calling test.
    std::string at(const std::string &attribute) const { return attributes.at(attribute); }
    // Reads the leading number and ignores what follows it, so "12px" gives 12; text without a
    // number throws.
    double number(const std::string &attribute) const { return std::stod(at(attribute)); }
};

// Jumps from one '<' to the next, so nesting is lost and closing tags and the XML declaration are
// skipped. It relies on attributes in double quotes, set apart by blanks, with no '>' inside a
// value.
inline std::vector<Element> elementsOf(const std::string &svg)
{
    std::vector<Element> elements;
    std::size_t at = svg.find('<');
    while (at != std::string::npos) {
        const std::size_t close = svg.find('>', at);
        const std::string tag = svg.substr(at + 1, close - at - 1);
        const std::size_t next = svg.find('<', close);
        // Advanced before the skip below, or the continue would loop forever on the same tag.
        at = next;
        if (tag.empty() || tag[0] == '?' || tag[0] == '/')
            continue;
        Element element;
        std::size_t i = tag.find_first_of(" /");
        element.name = tag.substr(0, i);
        // In the tag a x="5" the search stops at index 3; the name starts after the blank at 1,
        // giving x, and the value runs to the quote at 6, giving 5.
        while (i != std::string::npos && (i = tag.find("=\"", i)) != std::string::npos) {
            const std::size_t nameStart = tag.rfind(' ', i) + 1;
            const std::size_t valueEnd = tag.find('"', i + 2);
            element.attributes[tag.substr(nameStart, i - nameStart)] =
                tag.substr(i + 2, valueEnd - i - 2);
            i = valueEnd + 1;
        }
        if (tag.back() != '/')
            element.text = svg.substr(close + 1, next - close - 1);
        elements.push_back(element);
    }
    return elements;
}

// Compares the whole attribute, so an element with two classes is not found by one of them.
inline std::vector<Element> ofClass(const std::vector<Element> &elements, const std::string &name)
{
    std::vector<Element> found;
    for (const Element &e : elements) {
        if (e.attributes.count("class") && e.at("class") == name)
            found.push_back(e);
    }
    return found;
}

// An ASSERT cannot be used in a function that returns a value, so a wrong count is recorded and
// the first match or an empty element is returned.
inline Element oneOfClass(const std::vector<Element> &elements, const std::string &name)
{
    const auto found = ofClass(elements, name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.empty() ? Element{} : found.front();
}

// The closed loops of a path written as "Mx,y x,y ... Z" subpaths.
using Loop = std::vector<Corner>;
// "M0,0 2,0 2,1Z" becomes the words M 0 0 2 0 2 1 Z and one loop of three corners. A path must
// begin with M, since numbers go to the last loop; other command letters make std::stod throw.
inline std::vector<Loop> loopsOf(const std::string &d)
{
    std::vector<Loop> loops;
    std::string text = d;
    std::string spaced;
    for (const char c : text) {
        if (c == 'M' || c == 'Z')
            spaced += std::string(" ") + c + ' ';
        else
            spaced += c == ',' ? ' ' : c;
    }
    std::istringstream in(spaced);
    std::string word;
    while (in >> word) {
        if (word == "M") {
            loops.emplace_back();
            continue;
        }
        if (word == "Z")
            continue;
        std::string second;
        in >> second;
        loops.back().push_back({std::stod(word), std::stod(second)});
    }
    return loops;
}

// Shoelace formula, with the modulo closing the loop. The corners (0, 0), (2, 0), (2, 1), (0, 1)
// give 4 / 2 = 2, and in reverse order -2.
inline double signedArea(const Loop &loop)
{
    double sum = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Corner &a = loop[i];
        const Corner &b = loop[(i + 1) % loop.size()];
        sum += a.y * b.z - b.y * a.z;
    }
    return sum / 2;
}

} // namespace picture_elements
