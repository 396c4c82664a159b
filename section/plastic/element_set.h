// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// A set of numbers below a bound, one bit each, walked in ascending order: an eighth of a
// byte a number where a list of them takes four bytes each.
class ElementSet
{
public:
    explicit ElementSet(std::size_t bound = 0) : words_((bound + 63) / 64, 0) {}

    // Adds k, which must lie below the bound.
    void add(std::uint32_t k)
    {
        std::uint64_t &word = words_[k / 64];
        const std::uint64_t bit = std::uint64_t{1} << (k % 64);
        count_ += (word & bit) == 0 ? 1 : 0;
        word |= bit;
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Keeps the numbers k for which keep(k) holds, asking in ascending order.
    template <typename Keep> void keepIf(Keep &&keep)
    {
        std::size_t first = words_.size();
        std::size_t end = 0;
        for (std::size_t w = begin_; w < end_; ++w) {
            std::uint64_t bits = words_[w];
            while (bits != 0) {
                const int b = std::countr_zero(bits);
                bits &= bits - 1;
                if (!keep(static_cast<std::uint32_t>(w * 64 + std::size_t(b)))) {
                    words_[w] &= ~(std::uint64_t{1} << b);
                    --count_;
                }
            }
            if (words_[w] != 0) {
                first = std::min(first, w);
                end = w + 1;
            }
        }
        begin_ = first < end ? first : 0;
        end_ = first < end ? end : 0;
    }

    // Walks the set for the numbers of given ranks, asked in ascending order of rank: the
    // number of rank r is the (r + 1)-th smallest.
    class Ranks
    {
    public:
        explicit Ranks(const ElementSet &set) : set_(set), word_(set.begin_) {}
        std::uint32_t operator()(std::size_t rank)
        {
            while (before_ + std::size_t(std::popcount(set_.words_[word_])) <= rank)
                before_ += std::size_t(std::popcount(set_.words_[word_++]));
            std::uint64_t bits = set_.words_[word_];
            for (std::size_t skip = rank - before_; skip > 0; --skip)
                bits &= bits - 1;
            return static_cast<std::uint32_t>(word_ * 64 + std::size_t(std::countr_zero(bits)));
        }

    private:
        const ElementSet &set_;
        std::size_t word_;
        std::size_t before_ = 0;
    };

private:
    std::vector<std::uint64_t> words_;
    std::size_t count_ = 0;
    // The words that may hold numbers.
    std::size_t begin_ = 0;
    std::size_t end_ = words_.size();
};
