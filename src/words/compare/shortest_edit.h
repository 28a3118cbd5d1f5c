#pragma once

// The shortest edit script of two sequences of numbers, for the word diff: Myers'
// algorithm within a budget of steps, and the comparer that sets aside, before it runs,
// the numbers only one sequence holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace qn {

enum class Step { kSame, kInsert, kDelete };

struct Edit {
    Step step;
    int a;  // index in the old sequence; -1 for an insertion
    int b;  // index in the new sequence; -1 for a deletion
};

// Myers' difference algorithm in linear space: the middle snake of the shortest edit
// script splits the problem in two until one side is empty. Common beginnings and ends
// are taken off first, which is where texts that differ little spend nearly all their
// time. Once the step budget is spent, what remains is compared coarsely: all deleted,
// all inserted.
class ShortestEdit {
public:
    ShortestEdit(const std::vector<int>& a, const std::vector<int>& b, std::int64_t& budget)
        : a_(a), b_(b), budget_(budget)
    {
    }

    std::vector<Edit> Run()
    {
        Compare(0, static_cast<int>(a_.size()), 0, static_cast<int>(b_.size()));
        return std::move(edits_);
    }

private:
    void Compare(int aLo, int aHi, int bLo, int bHi)
    {
        while (aLo < aHi && bLo < bHi && a_[aLo] == b_[bLo]) edits_.push_back({Step::kSame, aLo++, bLo++});
        int suffix = 0;
        while (aLo < aHi - suffix && bLo < bHi - suffix && a_[aHi - 1 - suffix] == b_[bHi - 1 - suffix]) ++suffix;
        aHi -= suffix;
        bHi -= suffix;

        int x = 0;
        int y = 0;
        // A split at a corner would come back to the same comparison.
        if (aLo < aHi && bLo < bHi && Bisect(aLo, aHi, bLo, bHi, x, y) && !(x == aLo && y == bLo) &&
            !(x == aHi && y == bHi)) {
            Compare(aLo, x, bLo, y);
            Compare(x, aHi, y, bHi);
        } else {
            for (int i = aLo; i < aHi; ++i) edits_.push_back({Step::kDelete, i, -1});
            for (int j = bLo; j < bHi; ++j) edits_.push_back({Step::kInsert, -1, j});
        }
        for (int i = 0; i < suffix; ++i) edits_.push_back({Step::kSame, aHi + i, bHi + i});
    }

    // Finds where the forward and the backward paths of the shortest edit script of
    // a[aLo, aHi) and b[bLo, bHi) meet, as the point (x, y) the script passes through.
    // False when the budget ran out, or nothing is common.
    bool Bisect(int aLo, int aHi, int bLo, int bHi, int& x, int& y)
    {
        const int n = aHi - aLo;
        const int m = bHi - bLo;
        const int maxD = (n + m + 1) / 2;
        const int offset = maxD;
        const std::size_t length = 2 * static_cast<std::size_t>(maxD) + 2;
        forward_.assign(length, -1);
        backward_.assign(length, -1);
        forward_[offset + 1] = 0;
        backward_[offset + 1] = 0;
        const int delta = n - m;
        const bool front = (delta % 2) != 0;
        // Diagonals that ran off the grid on one side are not walked again.
        int k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        const auto a = [&](int i) { return a_[aLo + i]; };
        const auto b = [&](int j) { return b_[bLo + j]; };
        for (int d = 0; d < maxD; ++d) {
            if ((budget_ -= 2 * d + 1) < 0) return false;
            for (int k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const int k1Offset = offset + k1;
                int x1 = (k1 == -d || (k1 != d && forward_[k1Offset - 1] < forward_[k1Offset + 1]))
                             ? forward_[k1Offset + 1]
                             : forward_[k1Offset - 1] + 1;
                int y1 = x1 - k1;
                while (x1 < n && y1 < m && a(x1) == b(y1)) {
                    ++x1;
                    ++y1;
                }
                budget_ -= x1 - forward_[k1Offset];
                forward_[k1Offset] = x1;
                if (x1 > n) {
                    k1end += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else if (front) {
                    const int k2Offset = offset + delta - k1;
                    if (k2Offset >= 0 && k2Offset < static_cast<int>(length) && backward_[k2Offset] != -1 &&
                        x1 >= n - backward_[k2Offset]) {
                        x = aLo + x1;
                        y = bLo + y1;
                        return true;
                    }
                }
            }
            for (int k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const int k2Offset = offset + k2;
                int x2 = (k2 == -d || (k2 != d && backward_[k2Offset - 1] < backward_[k2Offset + 1]))
                             ? backward_[k2Offset + 1]
                             : backward_[k2Offset - 1] + 1;
                int y2 = x2 - k2;
                while (x2 < n && y2 < m && a(n - x2 - 1) == b(m - y2 - 1)) {
                    ++x2;
                    ++y2;
                }
                budget_ -= x2 - backward_[k2Offset];
                backward_[k2Offset] = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const int k1Offset = offset + delta - k2;
                    if (k1Offset >= 0 && k1Offset < static_cast<int>(length) && forward_[k1Offset] != -1) {
                        const int x1 = forward_[k1Offset];
                        const int y1 = offset + x1 - k1Offset;
                        if (x1 >= n - x2) {
                            x = aLo + x1;
                            y = bLo + y1;
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    const std::vector<int>& a_;
    const std::vector<int>& b_;
    std::int64_t& budget_;
    std::vector<Edit> edits_;
    std::vector<int> forward_;
    std::vector<int> backward_;
};

// Compares sequences of numbers below a bound given once. A number found in only one of
// the two can be in no common subsequence, so it is set aside before the algorithm runs:
// what it compares then is nearly alike wherever the two differ in scattered places,
// which it does in few steps, where the whole would take steps in proportion to the
// length times the changes.
class Comparer {
public:
    explicit Comparer(std::size_t bound) : marks_(bound, 0) {}

    // The shortest edit script of `a` and `b` within `budget` steps (which it spends).
    // Between two elements alike, the deleted ones come before the inserted ones.
    std::vector<Edit> Edits(std::span<const int> a, std::span<const int> b, std::int64_t& budget)
    {
        SetAside(a, b);
        std::vector<Edit> edits;
        edits.reserve(a.size() + b.size() - std::min(keptA_.size(), keptB_.size()));
        int i = 0;
        int j = 0;
        const auto changedUpTo = [&](int aEnd, int bEnd) {
            for (; i < aEnd; ++i) edits.push_back({Step::kDelete, i, -1});
            for (; j < bEnd; ++j) edits.push_back({Step::kInsert, -1, j});
        };
        for (const Edit& edit : ShortestEdit(keptA_, keptB_, budget).Run()) {
            if (edit.step != Step::kSame) continue;
            changedUpTo(atA_[static_cast<std::size_t>(edit.a)], atB_[static_cast<std::size_t>(edit.b)]);
            edits.push_back({Step::kSame, i++, j++});
        }
        changedUpTo(static_cast<int>(a.size()), static_cast<int>(b.size()));
        return edits;
    }

    // How many elements that script keeps.
    std::size_t Common(std::span<const int> a, std::span<const int> b, std::int64_t& budget)
    {
        SetAside(a, b);
        const std::vector<Edit> edits = ShortestEdit(keptA_, keptB_, budget).Run();
        return static_cast<std::size_t>(
            std::count_if(edits.begin(), edits.end(), [](const Edit& edit) { return edit.step == Step::kSame; }));
    }

private:
    // Keeps the numbers of `a` and `b` found in both, and where each stands.
    void SetAside(std::span<const int> a, std::span<const int> b)
    {
        for (int number : a) marks_[static_cast<std::size_t>(number)] |= 1;
        for (int number : b) marks_[static_cast<std::size_t>(number)] |= 2;
        keptA_.clear();
        keptB_.clear();
        atA_.clear();
        atB_.clear();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (marks_[static_cast<std::size_t>(a[i])] & 2) {
                keptA_.push_back(a[i]);
                atA_.push_back(static_cast<int>(i));
            }
        for (std::size_t j = 0; j < b.size(); ++j)
            if (marks_[static_cast<std::size_t>(b[j])] & 1) {
                keptB_.push_back(b[j]);
                atB_.push_back(static_cast<int>(j));
            }
        for (int number : a) marks_[static_cast<std::size_t>(number)] = 0;
        for (int number : b) marks_[static_cast<std::size_t>(number)] = 0;
    }

    std::vector<std::uint8_t> marks_;  // by number: 1 in `a`, 2 in `b`; zero between uses
    std::vector<int> keptA_, keptB_;   // the numbers found in both
    std::vector<int> atA_, atB_;       // where each stands in `a` or `b`
};

}  // namespace qn
