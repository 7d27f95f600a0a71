#pragma once
// Finds every word of a trie that reads along a straight line of a grid, in all eight directions,
// so words read backwards or diagonally are found too.
#include <functional>
#include <string>
#include <vector>

#include "levelgen/LevelString.h"
#include "levelgen/WordTrie.h"

namespace ws::levels {

struct WordHit {
    int Id;  // the trie id of the word
    int Row;
    int Col;
    Direction Dir;
    int Length;
};

class GridScan {
public:
    // Calls `onHit` for every (start cell, direction) at which a trie word reads. Rows may differ in
    // length; a line stops at the first cell outside its row.
    static void Scan(const std::vector<std::string>& rows, const WordTrie& trie,
                     const std::function<void(const WordHit&)>& onHit);
    // Where an answer lies, independent of the reading direction: a palindrome read both ways, or
    // any word read from either end, is the same place.
    static std::pair<int, int> PlaceKey(const WordHit& hit, int colCount);
    // A hit that lies wholly inside one of the answers, read in that answer's own direction: the
    // player reads the answer there (ASS in CLASS, RAPE in GRAPE), so it is no fault.
    static bool InsideAnswer(const WordHit& hit, const std::vector<LevelAnswer>& answers);
    // Two answers share a cell.
    static bool Cross(const LevelAnswer& a, const LevelAnswer& b);
    // Two answers run along neighbouring parallel lines, side by side for two cells or more: a
    // grid of such stripes reads like a list, not a puzzle.
    static bool SideBySide(const LevelAnswer& a, const LevelAnswer& b);
};

}  // namespace ws::levels
