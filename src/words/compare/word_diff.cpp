#include "words/compare/word_diff.h"

#include "words/compare/diff_numbering.h"
#include "words/compare/shortest_edit.h"
#include "words/documents/word_rule.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace qn {

namespace {

using namespace diff_numbers;

// How many steps of the difference algorithm one comparison of two sequences may take:
// two paragraphs' words, or two texts' paragraphs. Past it what remains of the pair is
// compared coarsely.
constexpr std::int64_t kStepsPerComparison = 50'000'000;
// How many steps all comparisons of one diff may take together, so that a hostile pair of
// texts of many paragraphs, each pair costly, ends in bounded time too. A real text that
// differs in scattered places takes a small part of it: its words found in only one of two
// paragraphs are set aside before the algorithm runs (see Comparer).
constexpr std::int64_t kStepsInAll = 200'000'000;
// How many steps of the difference algorithm may go into finding which deleted and
// inserted paragraphs are one paragraph rewritten, in all; past it paragraphs are paired
// by what their beginnings and ends have in common.
constexpr std::int64_t kPairingBudget = 50'000'000;
// How many inserted paragraphs ahead a deleted one looks for its rewritten form.
constexpr std::size_t kLookAhead = 4;

// What `compare` gives with one comparison's steps at most, taken from `stepsLeft`, the
// steps left for all comparisons of its kind.
template <typename Comparison>
auto WithinBound(std::int64_t& stepsLeft, Comparison compare)
{
    const std::int64_t granted = std::min(kStepsPerComparison, stepsLeft);
    std::int64_t budget = granted;
    auto result = compare(budget);
    stepsLeft -= std::min(granted, granted - budget);
    return result;
}

class Differ {
public:
    Differ(DiffText oldText, DiffText newText)
    {
        diff_.oldText = std::move(oldText);
        diff_.newText = std::move(newText);
    }

    TextDiff Run()
    {
        // Whole paragraphs are numbered by their pieces and compared first. Only the pieces
        // of paragraphs found in one text alone are numbered then, each with its emphasis,
        // for comparing words: in texts that differ
        // in scattered places most paragraphs are alike and their words never looked up.
        std::vector<int> a, b;
        {
            ParagraphNumbering paragraphs;
            a.reserve(diff_.oldText.ParagraphCount());
            b.reserve(diff_.newText.ParagraphCount());
            for (std::size_t i = 0; i < diff_.oldText.ParagraphCount(); ++i) a.push_back(paragraphs.Of(diff_.oldText, i));
            for (std::size_t i = 0; i < diff_.newText.ParagraphCount(); ++i) b.push_back(paragraphs.Of(diff_.newText, i));
            comparer_.emplace(static_cast<std::size_t>(paragraphs.Bound()));
        }
        oldWords_.Start(diff_.oldText);
        newWords_.Start(diff_.newText);
        movedTo_.assign(a.size(), -1);
        movedFrom_.assign(b.size(), -1);
        const std::vector<Edit> edits = Compare(a, b, steps_);
        for (const Edit& edit : edits) {
            if (edit.step == Step::kDelete) oldWords_.Number(edit.a, words_);
            else if (edit.step == Step::kInsert) newWords_.Number(edit.b, words_);
        }
        const int wordBound = words_.Bound();
        counts_.assign(static_cast<std::size_t>(wordBound), 0);
        comparer_.emplace(static_cast<std::size_t>(wordBound));
        FindMoves(edits, a, b);
        FindMovesChanged(edits, a, b);

        Hunk hunk;
        for (const Edit& edit : edits) {
            if (edit.step == Step::kSame) {
                Flush(hunk);
                AddWhole(ParagraphChange::Op::kSame, edit.a, edit.b);
            } else if (edit.step == Step::kDelete) {
                hunk.deleted.push_back(edit.a);
            } else {
                hunk.inserted.push_back(edit.b);
            }
        }
        Flush(hunk);
        return std::move(diff_);
    }

private:
    // The pieces of a text's paragraphs that were numbered, as numbers, one paragraph after
    // another.
    class Numbered {
    public:
        void Start(const DiffText& text)
        {
            text_ = &text;
            at_.assign(text.ParagraphCount(), 0);
        }
        // Numbers paragraph `index`'s pieces, once.
        void Number(int index, Numbering& words)
        {
            at_[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(ids_.size());
            for (const DiffWord& word : text_->Paragraph(static_cast<std::size_t>(index)))
                ids_.push_back(words.Of(text_->Text(word), static_cast<std::uint8_t>(word.emphasis)));
        }
        // Paragraph `index`'s pieces, once it was numbered.
        std::span<const int> operator[](int index) const
        {
            const auto at = static_cast<std::size_t>(index);
            return {ids_.data() + at_[at], text_->Paragraph(at).size()};
        }

    private:
        const DiffText* text_ = nullptr;
        std::vector<std::uint32_t> at_;  // by paragraph: where its pieces' numbers begin in ids_
        std::vector<int> ids_;
    };

    // Whether old paragraph `index` moved, and whether new paragraph `index` is one moved.
    bool MovedAway(int index) const { return movedTo_[static_cast<std::size_t>(index)] >= 0; }
    bool MovedHere(int index) const { return movedFrom_[static_cast<std::size_t>(index)] >= 0; }

    // Paragraphs between two alike: deleted and inserted ones, by index.
    struct Hunk {
        std::vector<int> deleted;
        std::vector<int> inserted;
    };

    // A deleted and an inserted paragraph of the same text, each the only one of that text
    // among its kind, is one paragraph moved; an empty one is never taken for moved.
    void FindMoves(const std::vector<Edit>& edits, const std::vector<int>& a, const std::vector<int>& b)
    {
        std::unordered_map<int, std::pair<int, int>> deletedAt;  // id -> (count, index)
        std::unordered_map<int, std::pair<int, int>> insertedAt;
        for (const Edit& edit : edits) {
            if (edit.step == Step::kDelete && !oldWords_[edit.a].empty()) {
                auto& [count, index] = deletedAt[a[edit.a]];
                ++count;
                index = edit.a;
            } else if (edit.step == Step::kInsert && !newWords_[edit.b].empty()) {
                auto& [count, index] = insertedAt[b[edit.b]];
                ++count;
                index = edit.b;
            }
        }
        for (const auto& [id, inserted] : insertedAt) {
            const auto deleted = deletedAt.find(id);
            if (inserted.first != 1 || deleted == deletedAt.end() || deleted->second.first != 1) continue;
            movedTo_[static_cast<std::size_t>(deleted->second.second)] = inserted.second;
            movedFrom_[static_cast<std::size_t>(inserted.second)] = deleted->second.second;
        }
    }

    // A deleted and an inserted paragraph in different places (not in the same hunk, where
    // they would be one paragraph rewritten) are one paragraph moved and changed a little
    // when at least four in five of the longer one's words are in both, in order. Each
    // deleted paragraph takes the inserted one with most words in common, unless two have
    // as many, or one in its own place has as many: a paragraph that comes back word for
    // word in several places, changed in two of them, was rewritten in both places, not
    // moved from one to the other; so neither is the inserted one taken when a deleted one
    // in its own place has as many words in common with it. Paragraphs alike (`a` and `b`
    // give their numbers) whose move was not clear stay as they are. Only pairs that may
    // have that many words in common are compared (CloseCandidates), and not those too
    // different in length; after kPairingBudget words looked at, the rest stay deleted and
    // inserted.
    void FindMovesChanged(const std::vector<Edit>& edits, const std::vector<int>& a, const std::vector<int>& b)
    {
        std::vector<std::pair<int, int>> deleted;  // (index, hunk)
        std::vector<std::pair<int, int>> inserted;
        int hunk = 0;
        for (const Edit& edit : edits) {
            if (edit.step == Step::kSame) ++hunk;
            else if (edit.step == Step::kDelete && !MovedAway(edit.a) && !oldWords_[edit.a].empty())
                deleted.emplace_back(edit.a, hunk);
            else if (edit.step == Step::kInsert && !MovedHere(edit.b) && !newWords_[edit.b].empty())
                inserted.emplace_back(edit.b, hunk);
        }
        std::int64_t looked = 0;
        // How many words old paragraph `older` and new paragraph `newer` have in common in
        // order, when at least four in five of the longer one's; else 0. False when the
        // budget ran out.
        // `counted` tells whose words are counted in counts_ already.
        const auto closeMatch = [&](int older, int newer, std::size_t& common, Counted counted) {
            common = 0;
            const std::size_t oldSize = oldWords_[older].size();
            const std::size_t newSize = newWords_[newer].size();
            const std::size_t longer = std::max(oldSize, newSize);
            if (5 * std::min(oldSize, newSize) < 4 * longer) return true;
            if ((looked += static_cast<std::int64_t>(oldSize + newSize)) > kPairingBudget) return false;
            const std::size_t needed = (4 * longer + 4) / 5;
            if (const std::size_t found = Common(older, newer, needed, counted); found >= needed) common = found;
            return true;
        };
        const CloseCandidates candidates(*this, deleted, inserted);
        std::vector<int> found;
        for (const std::pair<int, int>& deletedHere : deleted) {
            // Plain names, not a structured binding: the lambda below captures them.
            const int older = deletedHere.first;
            const int oldHunk = deletedHere.second;
            int best = -1;
            int bestHunk = -1;
            bool clear = false;
            std::size_t mostCommon = 0;
            found.clear();
            if (!candidates.Of(older, looked, found)) return;
            // The old paragraph's words counted once for all its candidates.
            const std::span<const int> olderWords = oldWords_[older];
            for (int word : olderWords) ++counts_[static_cast<std::size_t>(word)];
            const bool withinBudget = [&] {
                for (const int candidate : found) {
                    const auto& [newer, newHunk] = inserted[static_cast<std::size_t>(candidate)];
                    if (++looked > kPairingBudget) return false;
                    if (newHunk == oldHunk || MovedHere(newer) || a[older] == b[newer]) continue;
                    std::size_t common = 0;
                    if (!closeMatch(older, newer, common, Counted::kOld)) return false;
                    if (common == 0 || common < mostCommon) continue;
                    clear = common > mostCommon;
                    best = newer;
                    bestHunk = newHunk;
                    mostCommon = common;
                }
                return true;
            }();
            for (int word : olderWords) counts_[static_cast<std::size_t>(word)] = 0;
            if (!withinBudget) return;
            if (best < 0 || !clear) continue;
            // Whether a paragraph of `list` (in the order of their hunks) in hunk `where` has
            // as many words in common with paragraph `other`, new ones with an old one or
            // old ones with a new one; nothing when the budget ran out. The other one's
            // words are counted once for all of them.
            const auto rivalIn = [&](const std::vector<std::pair<int, int>>& list, int where,
                                     int other) -> std::optional<bool> {
                const bool listIsNew = &list == &inserted;
                const std::span<const int> otherWords = listIsNew ? oldWords_[other] : newWords_[other];
                const auto inHunk = std::equal_range(list.begin(), list.end(), std::pair<int, int>(0, where),
                                                     [](const auto& x, const auto& y) { return x.second < y.second; });
                for (int word : otherWords) ++counts_[static_cast<std::size_t>(word)];
                std::optional<bool> rival = false;
                for (auto it = inHunk.first; it != inHunk.second; ++it) {
                    const int rivalOld = listIsNew ? other : it->first;
                    const int rivalNew = listIsNew ? it->first : other;
                    if (MovedAway(rivalOld) || MovedHere(rivalNew)) continue;
                    std::size_t common = 0;
                    if (++looked > kPairingBudget ||
                        !closeMatch(rivalOld, rivalNew, common, listIsNew ? Counted::kOld : Counted::kNew)) {
                        rival = std::nullopt;
                        break;
                    }
                    if (common >= mostCommon) {
                        rival = true;
                        break;
                    }
                }
                for (int word : otherWords) counts_[static_cast<std::size_t>(word)] = 0;
                return rival;
            };
            const auto ownPlace = rivalIn(inserted, oldHunk, older);
            if (!ownPlace) return;
            if (*ownPlace) continue;
            const auto rewrittenInPlace = rivalIn(deleted, bestHunk, best);
            if (!rewrittenInPlace) return;
            if (*rewrittenInPlace) continue;
            movedTo_[static_cast<std::size_t>(older)] = best;
            movedFrom_[static_cast<std::size_t>(best)] = older;
        }
    }

    // Which inserted paragraphs may have four in five of their words in common with a
    // deleted one, found without comparing every pair. Each paragraph's words are taken
    // as a set of tokens (a word and how many times it came before in the paragraph),
    // ordered rarest first over all these paragraphs; when two have at least four in
    // five of the longer one's tokens in common, the rarest of those common tokens is
    // among the first s - ceil(4s / 5) + 1 tokens of each, s being its token count. So
    // only inserted paragraphs with one of a deleted paragraph's first tokens among their
    // own first tokens are compared with it.
    class CloseCandidates {
    public:
        CloseCandidates(const Differ& differ, const std::vector<std::pair<int, int>>& deleted,
                        const std::vector<std::pair<int, int>>& inserted)
            : differ_(differ),
              frequency_(differ.counts_.size(), 0),
              before_(differ.counts_.size(), 0)
        {
            for (const auto& [index, hunk] : deleted)
                for (int word : differ.oldWords_[index]) ++frequency_[static_cast<std::size_t>(word)];
            for (const auto& [index, hunk] : inserted)
                for (int word : differ.newWords_[static_cast<std::size_t>(index)]) ++frequency_[static_cast<std::size_t>(word)];
            for (std::size_t i = 0; i < inserted.size(); ++i)
                for (std::uint64_t token : First(differ.newWords_[inserted[i].first]))
                    having_.emplace_back(token, static_cast<int>(i));
            std::sort(having_.begin(), having_.end());
            seen_.assign(inserted.size(), 0);
        }

        // The candidates for old paragraph `older`, as indexes into the inserted ones, in
        // their order, into `found`; each one looked at counted in `looked`. False when
        // that went past kPairingBudget.
        bool Of(int older, std::int64_t& looked, std::vector<int>& found) const
        {
            for (std::uint64_t token : First(differ_.oldWords_[older])) {
                const auto having = std::equal_range(having_.begin(), having_.end(), token, TokenOrder());
                if (having.first == having.second) continue;
                if ((looked += having.second - having.first) > kPairingBudget) {
                    for (int candidate : found) seen_[static_cast<std::size_t>(candidate)] = 0;
                    return false;
                }
                for (auto it = having.first; it != having.second; ++it)
                    if (const int candidate = it->second; !seen_[static_cast<std::size_t>(candidate)]) {
                        seen_[static_cast<std::size_t>(candidate)] = 1;
                        found.push_back(candidate);
                    }
            }
            for (int candidate : found) seen_[static_cast<std::size_t>(candidate)] = 0;
            std::sort(found.begin(), found.end());
            return true;
        }

    private:
        // Orders (token, paragraph) pairs by token, with a token alone.
        struct TokenOrder {
            bool operator()(const std::pair<std::uint64_t, int>& x, std::uint64_t y) const { return x.first < y; }
            bool operator()(std::uint64_t x, const std::pair<std::uint64_t, int>& y) const { return x < y.first; }
        };

        // A paragraph's first tokens, rarest first; a token is its word's number and how
        // many times the word came before it in the paragraph, in one number. They stay
        // until the next call.
        const std::vector<std::uint64_t>& First(std::span<const int> words) const
        {
            // Only which tokens come first counts, not their order among them.
            ranked_.clear();
            for (int word : words) {
                const auto at = static_cast<std::size_t>(word);
                ranked_.push_back({static_cast<std::uint64_t>(frequency_[at]) << 32 | static_cast<std::uint32_t>(word),
                                   static_cast<std::uint64_t>(word) << 32 | before_[at]++});
            }
            for (int word : words) before_[static_cast<std::size_t>(word)] = 0;
            const std::size_t first = words.size() - (4 * words.size() + 4) / 5 + 1;
            std::nth_element(ranked_.begin(), ranked_.begin() + static_cast<std::ptrdiff_t>(first - 1), ranked_.end());
            tokens_.clear();
            for (std::size_t i = 0; i < first; ++i) tokens_.push_back(ranked_[i].token);
            return tokens_;
        }

        // A token with its word's frequency, then its word, before it: ordered rarest first
        // by comparing numbers at hand.
        struct Ranked {
            std::uint64_t rank;
            std::uint64_t token;
            bool operator<(const Ranked& other) const
            {
                return rank != other.rank ? rank < other.rank : token < other.token;
            }
        };

        const Differ& differ_;
        std::vector<std::uint32_t> frequency_;                  // by word number
        mutable std::vector<std::uint32_t> before_;             // by word number, zero between uses
        std::vector<std::pair<std::uint64_t, int>> having_;     // (token, inserted paragraph), in order
        mutable std::vector<std::uint8_t> seen_;                // by inserted paragraph, zero between uses
        mutable std::vector<std::uint64_t> tokens_;             // First's
        mutable std::vector<Ranked> ranked_;                    // First's tokens ranked
    };

    // The hunk's paragraphs in the new text's order, each deleted one before the inserted
    // ones that follow it; a deleted and an inserted paragraph alike enough are one changed.
    void Flush(Hunk& hunk)
    {
        std::vector<int> deleted;
        for (int index : hunk.deleted)
            if (!MovedAway(index)) deleted.push_back(index);
        std::size_t i = 0;
        for (std::size_t j = 0; j < hunk.inserted.size(); ++j) {
            const int inserted = hunk.inserted[j];
            if (const int moved = movedFrom_[static_cast<std::size_t>(inserted)]; moved >= 0) {
                AddChanged(ParagraphChange::Op::kMoved, moved, inserted);
                continue;
            }
            // Deleted paragraphs that match no later inserted one stand before it.
            const auto ahead = hunk.inserted.begin() + static_cast<std::ptrdiff_t>(j) + 1;
            const auto horizon = hunk.inserted.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(hunk.inserted.size(), j + 1 + kLookAhead));
            while (i < deleted.size() && !Similar(deleted[i], inserted) &&
                   !std::any_of(ahead, horizon, [&](int later) { return Similar(deleted[i], later); }))
                AddDeleted(deleted[i++]);
            if (i < deleted.size() && Similar(deleted[i], inserted)) {
                AddChanged(deleted[i++], inserted);
            } else {
                AddWhole(ParagraphChange::Op::kInserted, -1, inserted);
            }
        }
        while (i < deleted.size()) AddDeleted(deleted[i++]);
        hunk = {};
    }

    // Whether old paragraph `older` and new paragraph `newer` are one paragraph rewritten:
    // the words they have in common, in the same order, are at least half of the shorter
    // one's words.
    bool Similar(int older, int newer)
    {
        const std::size_t oldSize = oldWords_[older].size();
        const std::size_t newSize = newWords_[newer].size();
        if (oldSize == 0 || newSize == 0) return false;
        const std::int64_t key = static_cast<std::int64_t>(older) << 32 | static_cast<std::uint32_t>(newer);
        if (const auto known = similar_.find(key); known != similar_.end()) return known->second;
        const std::size_t needed = (std::min(oldSize, newSize) + 1) / 2;
        const bool similar = Common(older, newer, needed, Counted::kNone, key) >= needed;
        similar_.emplace(key, similar);
        return similar;
    }

    // Whose words are counted in counts_ before Common is called.
    enum class Counted { kNone, kOld, kNew };

    // How many words old paragraph `older` and new paragraph `newer` have in common in the
    // same order, when that is at least `needed` (at least 1); else a number below it.
    // Counting the words they share in any order first, which is quick and never less,
    // spares the ordered count for most pairs that are not alike. The words of the one
    // `counted` tells are in counts_ already, and stay there. A `keep` other than -1 keeps
    // the edit script found, under that key, for AddChanged.
    std::size_t Common(int older, int newer, std::size_t needed, Counted counted = Counted::kNone,
                       std::int64_t keep = -1)
    {
        const std::span<const int> a = oldWords_[older];
        const std::span<const int> b = newWords_[newer];
        const std::size_t least = std::max<std::size_t>(needed, 1);
        const std::span<const int> scanned = counted == Counted::kNew ? a : b;
        if (counted == Counted::kNone)
            for (int word : a) ++counts_[static_cast<std::size_t>(word)];
        std::size_t common = 0;
        taken_.clear();
        // Counted only while the words left could still make it enough.
        for (std::size_t j = 0; j < scanned.size() && common + (scanned.size() - j) >= least; ++j)
            if (int& count = counts_[static_cast<std::size_t>(scanned[j])]; count > 0) {
                --count;
                ++common;
                taken_.push_back(scanned[j]);
            }
        if (counted == Counted::kNone) {
            for (int word : a) counts_[static_cast<std::size_t>(word)] = 0;
        } else {
            for (int word : taken_) ++counts_[static_cast<std::size_t>(word)];
        }
        if (common < least) return 0;
        if (keep < 0)
            return WithinBound(pairingSteps_, [&](std::int64_t& budget) { return comparer_->Common(a, b, budget); });
        const std::int64_t granted = std::min(kStepsPerComparison, pairingSteps_);
        std::int64_t budget = granted;
        kept_.edits = comparer_->Edits(a, b, budget);
        pairingSteps_ -= std::min(granted, granted - budget);
        // A script cut short by the budget is not the whole one, which AddChanged may find.
        kept_.key = budget >= 0 ? keep : -1;
        kept_.steps = granted - budget;
        return static_cast<std::size_t>(std::count_if(kept_.edits.begin(), kept_.edits.end(),
                                                      [](const Edit& edit) { return edit.step == Step::kSame; }));
    }

    void AddDeleted(int index) { AddWhole(ParagraphChange::Op::kDeleted, index, -1); }

    // A paragraph in one text only, or in both alike: its words as one run.
    void AddWhole(ParagraphChange::Op op, int oldIndex, int newIndex)
    {
        const bool old = op == ParagraphChange::Op::kDeleted;
        const int count = static_cast<int>(
            (old ? diff_.oldText.Paragraph(static_cast<std::size_t>(oldIndex))
                 : diff_.newText.Paragraph(static_cast<std::size_t>(newIndex)))
                .size());
        ParagraphChange change{op, oldIndex, newIndex, static_cast<std::uint32_t>(diff_.runs.size()), 0};
        if (count > 0) {
            const WordRun::Op run = op == ParagraphChange::Op::kSame ? WordRun::Op::kSame
                                    : old                            ? WordRun::Op::kDelete
                                                                     : WordRun::Op::kInsert;
            diff_.runs.push_back({run, 0, count});
            change.runCount = 1;
        }
        Add(change);
    }

    void AddChanged(int oldIndex, int newIndex)
    {
        AddChanged(ParagraphChange::Op::kChanged, oldIndex, newIndex);
    }

    // Old paragraph `oldIndex` as new paragraph `newIndex`, its words compared: each run of
    // words alike in how they changed one run.
    void AddChanged(ParagraphChange::Op op, int oldIndex, int newIndex)
    {
        ParagraphChange change{op, oldIndex, newIndex, static_cast<std::uint32_t>(diff_.runs.size()), 0};
        // The script Similar found for the pair is the one comparing them again would find,
        // when these steps allow as many as it took.
        const std::int64_t key = static_cast<std::int64_t>(oldIndex) << 32 | static_cast<std::uint32_t>(newIndex);
        std::vector<Edit> edits;
        if (kept_.key == key && kept_.steps <= std::min(kStepsPerComparison, steps_)) {
            edits = std::move(kept_.edits);
            steps_ -= kept_.steps;
        } else {
            edits = Compare(oldWords_[oldIndex], newWords_[newIndex], steps_);
        }
        kept_.key = -1;
        for (const Edit& edit : edits) {
            const WordRun::Op run = edit.step == Step::kSame     ? WordRun::Op::kSame
                                    : edit.step == Step::kDelete ? WordRun::Op::kDelete
                                                                 : WordRun::Op::kInsert;
            const int index = edit.step == Step::kDelete ? edit.a : edit.b;
            if (change.runCount > 0 && diff_.runs.back().op == run &&
                diff_.runs.back().first + diff_.runs.back().count == index) {
                ++diff_.runs.back().count;
            } else {
                diff_.runs.push_back({run, index, 1});
                ++change.runCount;
            }
        }
        Add(change);
    }

    // The edit script of `a` and `b` (Comparer) within one comparison's steps, taken from
    // the steps left for all comparisons of their kind.
    std::vector<Edit> Compare(std::span<const int> a, std::span<const int> b, std::int64_t& stepsLeft)
    {
        return WithinBound(stepsLeft, [&](std::int64_t& budget) { return comparer_->Edits(a, b, budget); });
    }

    // Counts the words of the change by the word rule, and the other pieces changed.
    void Add(const ParagraphChange& change)
    {
        if (change.op == ParagraphChange::Op::kMoved) ++diff_.moved;
        for (const WordRun& run : diff_.Runs(change)) {
            const bool old = run.op == WordRun::Op::kDelete;
            const DiffText& text = old ? diff_.oldText : diff_.newText;
            const std::span<const DiffWord> pieces =
                text.Paragraph(static_cast<std::size_t>(old ? change.oldIndex : change.newIndex))
                    .subspan(static_cast<std::size_t>(run.first), static_cast<std::size_t>(run.count));
            std::int64_t words = 0;
            std::int64_t marks = 0;
            for (const DiffWord& piece : pieces) {
                const std::int64_t count = PieceWords(text.Text(piece));
                words += count;
                marks += count == 0;
            }
            switch (run.op) {
            case WordRun::Op::kSame: diff_.unchanged += words; break;
            case WordRun::Op::kInsert:
                diff_.inserted += words;
                diff_.insertedMarks += marks;
                break;
            case WordRun::Op::kDelete:
                diff_.deleted += words;
                diff_.deletedMarks += marks;
                break;
            }
        }
        diff_.paragraphs.push_back(change);
    }

    std::int64_t steps_ = kStepsInAll;            // left for comparing paragraphs and their words
    std::int64_t pairingSteps_ = kPairingBudget;  // left for finding paragraphs that belong together
    std::unordered_map<std::int64_t, bool> similar_;  // Similar(older, newer), by both indexes
    Numbering words_{true};  // the characters of the pieces compared word by word
    Numbered oldWords_;      // the pieces of the old paragraphs compared word by word
    Numbered newWords_;
    std::vector<int> counts_;          // by word number, zero between uses
    std::vector<int> taken_;           // the words Common took from counts_
    // The edit script of the pair of paragraphs Similar compared last, by both indexes;
    // -1 for none; and the steps it took.
    struct {
        std::int64_t key = -1;
        std::int64_t steps = 0;
        std::vector<Edit> edits;
    } kept_;
    std::optional<Comparer> comparer_;  // for word and paragraph numbers
    std::vector<int> movedTo_;    // by old index: the new index it moved to, or -1
    std::vector<int> movedFrom_;  // by new index: the old index it moved from, or -1
    TextDiff diff_;
};

}  // namespace

void DiffText::Add(std::string_view piece, std::uint8_t emphasis, bool joined)
{
    constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
    if (piece.size() > kMost - characters.size() || words.size() >= kMost || piece.size() > DiffWord::kMostBytes)
        throw std::length_error("a text to compare is larger than 4 GB, or a piece of it than 256 MB");
    words.push_back({static_cast<std::uint32_t>(characters.size()), static_cast<std::uint32_t>(piece.size()),
                     static_cast<std::uint32_t>(emphasis & 7), joined});
    characters.append(piece);
}

bool operator==(const DiffText& a, const DiffText& b)
{
    if (a.paragraphStarts != b.paragraphStarts || a.words.size() != b.words.size()) return false;
    for (std::size_t i = 0; i < a.words.size(); ++i)
        if (a.words[i].emphasis != b.words[i].emphasis || a.Text(a.words[i]) != b.Text(b.words[i])) return false;
    return true;
}

TextDiff DiffTexts(DiffText oldText, DiffText newText)
{
    return Differ(std::move(oldText), std::move(newText)).Run();
}

}  // namespace qn
