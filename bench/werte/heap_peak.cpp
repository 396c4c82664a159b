// SPDX-License-Identifier: GPL-3.0-or-later

#include "heap_peak.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

// Every plain new and delete of the program comes through here; the sizes are those the
// allocator gives, so the count is what the heap holds. Aligned and nothrow forms are left to
// the library, which the code measured does not use.
namespace
{

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void taken(std::size_t bytes)
{
    const std::size_t now = held.fetch_add(bytes) + bytes;
    std::size_t most = peak.load();
    while (now > most && !peak.compare_exchange_weak(most, now)) {
    }
}

void *allocate(std::size_t size)
{
    void *p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    taken(malloc_usable_size(p));
    return p;
}

void release(void *p) noexcept
{
    if (p != nullptr) {
        held.fetch_sub(malloc_usable_size(p));
        std::free(p);
    }
}

} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}
void *operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void *p) noexcept
{
    release(p);
}
void operator delete[](void *p) noexcept
{
    release(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    release(p);
}

std::size_t heapBytesHeld()
{
    return held.load();
}

std::size_t heapPeakBytes()
{
    return peak.load();
}

void resetHeapPeak()
{
    peak.store(held.load());
}
