/*
 * Keeps words as a tree of nodes in one vector, linked by index, so words with the same beginning
 * share nodes.
 */
#include "levelgen/WordTrie.h"

namespace ws::levels {

WordTrie::WordTrie() {
    m_Nodes.emplace_back();
}

bool WordTrie::Insert(std::string_view word, int id) {
    if (word.empty() || id < 0) return false;
    // Checked before any node is added, so a refused word leaves the trie unchanged.
    for (char c : word)
        if (c < 'A' || c > 'Z') return false;
    int node = kRoot;
    for (char c : word) {
        int next = Next(node, c);
        if (next < 0) {
            next = int(m_Nodes.size());
            m_Nodes.emplace_back();
            m_Nodes[size_t(node)].Child[size_t(c - 'A')] = next;
        }
        node = next;
    }
    // Inserting a word again replaces its id without counting it twice.
    if (m_Nodes[size_t(node)].Word < 0) ++m_Count;
    m_Nodes[size_t(node)].Word = id;
    return true;
}

bool WordTrie::Contains(std::string_view word) const {
    int node = kRoot;
    for (char c : word) {
        node = Next(node, c);
        if (node < 0) return false;
    }
    return !word.empty() && WordAt(node) >= 0;
}

}  // namespace ws::levels
