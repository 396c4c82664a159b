// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// The heap a benchmark holds, counted by the program's own operator new and delete
// (heap_peak.cpp): the bytes held now, and the most held since the last resetHeapPeak().
std::size_t heapBytesHeld();
std::size_t heapPeakBytes();
void resetHeapPeak();
