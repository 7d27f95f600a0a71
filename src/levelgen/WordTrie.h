#pragma once
// A letter trie over upper-case A-Z words, walked one grid cell at a time so a line of the grid
// can be searched for every listed word in a single pass.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ws::levels {

class WordTrie {
public:
    WordTrie();
    // Adds an upper-case A-Z word under `id` (>= 0); false for an empty or non A-Z word.
    bool Insert(std::string_view word, int id);
    bool Contains(std::string_view word) const;
    size_t Size() const { return m_Count; }

    static constexpr int kRoot = 0;
    // The node reached from `node` by `letter`, or -1.
    int Next(int node, char letter) const {
        if (letter < 'A' || letter > 'Z') return -1;
        return m_Nodes[size_t(node)].Child[size_t(letter - 'A')];
    }
    // Id of the word ending at `node`, or -1.
    int WordAt(int node) const { return m_Nodes[size_t(node)].Word; }

private:
    struct Node {
        std::array<int32_t, 26> Child;
        int32_t Word = -1;
        Node() { Child.fill(-1); }
    };
    std::vector<Node> m_Nodes;
    size_t m_Count = 0;
};

}  // namespace ws::levels
