// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/torsion.h"

#include <cmath>
#include <numbers>
#include <vector>

// Sections the torsion tests share, and the references computed from their outlines.
namespace sections
{

using torsion::Point;
using torsion::Ring;

// Counter-clockwise, lower left corner at (y0, z0).
inline Ring rectangle(double b, double h, double y0 = 0, double z0 = 0)
{
    return {{y0, z0}, {y0 + b, z0}, {y0 + b, z0 + h}, {y0, z0 + h}};
}

inline Ring regularPolygon(int corners, double radius, bool clockwise = false)
{
    Ring ring;
    for (int i = 0; i < corners; ++i) {
        const double phi = 2 * std::numbers::pi * i / corners * (clockwise ? -1 : 1);
        ring.push_back({radius * std::cos(phi), radius * std::sin(phi)});
    }
    return ring;
}

// An I-section of height h and flange width b, flanges tf and web tw thick, centred on 0.
inline Ring iSection(double h, double b, double tf, double tw)
{
    const double y = b / 2, w = tw / 2, z = h / 2, zi = h / 2 - tf;
    return {{-y, -z}, {y, -z}, {y, -zi}, {w, -zi}, {w, zi},   {y, zi},
            {y, z},   {-y, z}, {-y, zi}, {-w, zi}, {-w, -zi}, {-y, -zi}};
}

// A channel: the web's outer face on y = 0, flanges of width b to the right, all t thick.
inline Ring channel(double h, double b, double t)
{
    return {{0, 0}, {b, 0}, {b, t}, {t, t}, {t, h - t}, {b, h - t}, {b, h}, {0, h}};
}

// An angle with legs of length a along y and z from the outer corner at 0, t thick.
inline Ring angle(double a, double t)
{
    return {{0, 0}, {a, 0}, {a, t}, {t, t}, {t, a}, {0, a}};
}

// A T-section: a flange b × tf on top of a web tw thick, h high in all, centred on y = 0.
inline Ring tSection(double h, double b, double tf, double tw)
{
    const double y = b / 2, w = tw / 2;
    return {{-w, 0}, {w, 0}, {w, h - tf}, {y, h - tf}, {y, h}, {-y, h}, {-y, h - tf}, {-w, h - tf}};
}

inline Ring moved(const Ring &ring, double turn, double dy, double dz)
{
    Ring out;
    for (const Point &p : ring)
        out.push_back({p.y * std::cos(turn) - p.z * std::sin(turn) + dy,
                       p.y * std::sin(turn) + p.z * std::cos(turn) + dz});
    return out;
}

// ∫ (y² + z²) dA about the centroid of rings oriented with the material on their left
// (holes clockwise), from the edge formulas of a polygon.
inline double polarMoment(const std::vector<Ring> &rings)
{
    long double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0;
    for (const Ring &ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const long double y0 = ring[i].y, z0 = ring[i].z;
            const long double y1 = ring[(i + 1) % ring.size()].y;
            const long double z1 = ring[(i + 1) % ring.size()].z;
            const long double c = y0 * z1 - y1 * z0;
            A += c / 2;
            Sz += c * (y0 + y1) / 6;
            Sy += c * (z0 + z1) / 6;
            Izz += c * (y0 * y0 + y0 * y1 + y1 * y1) / 12;
            Iyy += c * (z0 * z0 + z0 * z1 + z1 * z1) / 12;
        }
    }
    return static_cast<double>(Iyy - Sy * Sy / A + Izz - Sz * Sz / A);
}

// Saint-Venant's torsion constant of a b × t rectangle, b >= t: the series
// (b t³ / 3) (1 − (192 / π⁵) (t / b) Σ_{n odd} tanh(n π b / (2 t)) / n⁵), summed until its
// terms no longer change the sum.
inline double rectangleTorsion(double b, double t)
{
    long double sum = 0;
    for (int n = 1; n < 100000; n += 2) {
        const long double term =
            std::tanh(static_cast<long double>(n) * std::numbers::pi_v<long double> * b / (2 * t)) /
            std::pow(static_cast<long double>(n), 5);
        if (sum + term == sum)
            break;
        sum += term;
    }
    const long double pi5 = std::pow(std::numbers::pi_v<long double>, 5);
    return static_cast<double>(b * t * t * t / 3 * (1 - 192 / pi5 * t / b * sum));
}

// ∫ ω² dA of the rectangle |y| <= a, |z| <= c (ω about the centre, which is the shear centre
// and makes its mean zero): with ω = −y z + Σ C_n sinh(k_n y) sin(k_n z), k_n = (2n+1) π / 2c
// and C_n = 4 (−1)^n / (c k_n³ cosh(k_n a)) the boundary conditions hold term by term, and
// the integral of the square is the series below.
inline double rectangleWarping(double a, double c)
{
    long double sum = 4.0L * a * a * a * c * c * c / 9;
    for (int n = 0; n < 100000; ++n) {
        const long double k = (2 * n + 1) * std::numbers::pi_v<long double> / (2 * c);
        const long double t = std::tanh(k * a);
        const long double sech = k * a < 11000 ? 1 / std::cosh(k * a) : 0;
        const long double term = -32 / (c * std::pow(k, 5)) * (a / k - t / (k * k)) +
                                 16 / (c * std::pow(k, 6)) * (t / k - a * sech * sech);
        if (sum + term == sum)
            break;
        sum += term;
    }
    return static_cast<double>(sum);
}

} // namespace sections
