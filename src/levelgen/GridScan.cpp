/*
 * Matches straight lines of a letter grid against a trie and compares the places of words. All of
 * it rests on DirectionStep: letter k of a word lies k steps from its start cell. Scan reports raw
 * hits, which a caller can merge with PlaceKey or drop with InsideAnswer, while Cross and
 * SideBySide judge two placed answers against each other. No state is kept between calls.
 */
#include "levelgen/GridScan.h"

#include <algorithm>
#include <cstdlib>

namespace ws::levels {

void GridScan::Scan(const std::vector<std::string>& rows, const WordTrie& trie,
                    const std::function<void(const WordHit&)>& onHit) {
    const int rowCount = int(rows.size());
    // Zero marks a cell outside the grid and so ends a line; the width is taken from each row
    // because rows may differ in length.
    auto cell = [&](int r, int c) -> char {
        if (r < 0 || r >= rowCount || c < 0 || c >= int(rows[size_t(r)].size())) return 0;
        return rows[size_t(r)][size_t(c)];
    };
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            for (int d = 0; d < kDirectionCount; ++d) {
                Step step = DirectionStep(Direction(d));
                int node = WordTrie::kRoot;
                // The loop has no bound of its own: it ends at the grid's edge or when no trie
                // word continues with the letter. It goes on after a hit, so CAT and CATS from one
                // cell are both reported.
                for (int k = 0;; ++k) {
                    char letter = cell(r + k * step.Row, c + k * step.Col);
                    if (!letter) break;
                    node = trie.Next(node, letter);
                    if (node < 0) break;
                    int id = trie.WordAt(node);
                    // A one-letter word reads the same in every direction; report it once.
                    if (id >= 0 && (k > 0 || d == 0)) onHit(WordHit{id, r, c, Direction(d), k + 1});
                }
            }
        }
    }
}

std::pair<int, int> GridScan::PlaceKey(const WordHit& hit, int colCount) {
    Step step = DirectionStep(hit.Dir);
    // Cells are numbered row by row, so colCount must be the grid's real width. With 6 columns, a
    // three-letter hit from (1,4) running W gives 10 and 8, and one from (1,2) running E gives 8
    // and 10: both become {8, 10}.
    int first = hit.Row * colCount + hit.Col;
    int last = (hit.Row + (hit.Length - 1) * step.Row) * colCount + hit.Col + (hit.Length - 1) * step.Col;
    return {std::min(first, last), std::max(first, last)};
}

bool GridScan::InsideAnswer(const WordHit& hit, const std::vector<LevelAnswer>& answers) {
    const Step s = DirectionStep(hit.Dir);
    for (const LevelAnswer& a : answers) {
        if (a.Dir != hit.Dir) continue;
        // Tries each offset at which the hit still fits. For ASS in CLASS k runs from 0 to 2 and
        // matches at 2.
        for (int k = 0; k + hit.Length <= int(a.Word.size()); ++k)
            if (a.Row + k * s.Row == hit.Row && a.Col + k * s.Col == hit.Col) return true;
    }
    return false;
}

// Compares cells, not letters, so answers that overlap along one line count as crossing too.
bool GridScan::Cross(const LevelAnswer& a, const LevelAnswer& b) {
    const Step sa = DirectionStep(a.Dir), sb = DirectionStep(b.Dir);
    for (int i = 0; i < int(a.Word.size()); ++i)
        for (int j = 0; j < int(b.Word.size()); ++j)
            if (a.Row + i * sa.Row == b.Row + j * sb.Row && a.Col + i * sa.Col == b.Col + j * sb.Col)
                return true;
    return false;
}

namespace {

// A line's place across its direction and the span it covers along it, for parallel answers.
struct Lane {
    int Axis;  // 0 rows, 1 columns, 2 falling diagonals, 3 rising diagonals
    int Line;
    int From, To;
};

// Opposite directions give the same lane, because the span is ordered by min and max. Row minus
// column is constant along a falling diagonal, row plus column along a rising one.
Lane LaneOf(const LevelAnswer& a) {
    const Step s = DirectionStep(a.Dir);
    const int er = a.Row + (int(a.Word.size()) - 1) * s.Row, ec = a.Col + (int(a.Word.size()) - 1) * s.Col;
    if (s.Row == 0) return {0, a.Row, std::min(a.Col, ec), std::max(a.Col, ec)};
    if (s.Col == 0) return {1, a.Col, std::min(a.Row, er), std::max(a.Row, er)};
    if (s.Row == s.Col) return {2, a.Row - a.Col, std::min(a.Row, er), std::max(a.Row, er)};
    return {3, a.Row + a.Col, std::min(a.Row, er), std::max(a.Row, er)};
}

}  // namespace

bool GridScan::SideBySide(const LevelAnswer& a, const LevelAnswer& b) {
    const Lane la = LaneOf(a), lb = LaneOf(b);
    if (la.Axis != lb.Axis || std::abs(la.Line - lb.Line) != 1) return false;
    // Neighbouring diagonals are half a cell apart along the line; the row span still tells overlap.
    return std::min(la.To, lb.To) - std::max(la.From, lb.From) + 1 >= 2;
}

}  // namespace ws::levels
