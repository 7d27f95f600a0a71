/*
 * Finds trie words in a letter grid by walking from every cell in each direction, and reduces a
 * hit to a key made of its two end cells.
 */
#include "levelcheck/GridScan.h"

#include <algorithm>

namespace ws::levels {

void GridScan::Scan(const std::vector<std::string>& rows, const WordTrie& trie,
                    const std::function<void(const WordHit&)>& onHit) {
    const int rowCount = int(rows.size());
    // Gives 0 outside the grid, also past the end of a shorter row, and that 0 ends the walk.
    auto cell = [&](int r, int c) -> char {
        if (r < 0 || r >= rowCount || c < 0 || c >= int(rows[size_t(r)].size())) return 0;
        return rows[size_t(r)][size_t(c)];
    };
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            for (int d = 0; d < kDirectionCount; ++d) {
                Step step = DirectionStep(Direction(d));
                int node = WordTrie::kRoot;
                for (int k = 0;; ++k) {
                    char letter = cell(r + k * step.Row, c + k * step.Col);
                    if (!letter) break;
                    node = trie.Next(node, letter);
                    // No word continues with these letters, so longer runs are skipped.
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
    int first = hit.Row * colCount + hit.Col;
    int last = (hit.Row + (hit.Length - 1) * step.Row) * colCount + hit.Col + (hit.Length - 1) * step.Col;
    // Sorting the ends gives both reading directions one key: with 10 columns, a hit spanning
    // columns 3 to 6 of row 2 gives {23, 26} either way.
    return {std::min(first, last), std::max(first, last)};
}

}  // namespace ws::levels
