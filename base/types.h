// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Colours are 24-bit RGB numbers, red in bits 16..23, green 8..15, blue 0..7.
// Negative values name the desktop's system colours.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clRed = 0xFF0000;

inline constexpr TColor clDlgWindow = -1;
inline constexpr TColor clEntryField = -2;
inline constexpr TColor clBtnFace = -3;
inline constexpr TColor clWindowText = -4;
inline constexpr TColor clBtnText = -5;

// Drawing coordinates: origin at the lower left pixel, y upwards, signed 32-bit.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect {
    std::int32_t Left = 0;
    std::int32_t Bottom = 0;
    std::int32_t Right = 0;
    std::int32_t Top = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};
