// Match tree: the binary search tree over the window positions that finds the
// longest earlier match for the encoder. A position's key is the 17 bytes of
// the window that start at it; keys compare byte by byte as unsigned values.
//
// The tree's shape decides which match is reported among equals (the deepest
// node on the search path wins a tie), so the stream depends on every link
// these operations make: they are the reference behaviour, made fast only in
// how a key is compared (two 64-bit big-endian words and a byte, read from the
// mirrored window without wrapping).
#pragma once

#include <cstdint>
#include <cstring>

#include "lzss/ByteOrder.h"
#include "lzss/EngineState.h"

struct MatchResult {
    uint32_t length;    // 0 to 17
    uint32_t position;  // the matching node; 0 only for position 0
};

// Raises ErrorClass: a node's parent holds no link to it (a broken tree).
[[noreturn]] void ThrowBrokenTree();

namespace matchtree_detail {

// Both children of a node in one load: lowerChild in the low half,
// upperChild in the high half.
inline uint32_t LinksOf(const TreeNode* tree, uint32_t node) {
    uint32_t links;
    std::memcpy(&links, tree[node].child, sizeof links);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    links = (links >> 16) | (links << 16);
#endif
    return links;
}

// The link in `parent` that points to `node`. Which side it is on is data:
// it is selected rather than branched on.
inline uint16_t* ParentLink(uint32_t parent, uint32_t node) {
    TreeNode& p = gEngine.matchTree[parent];
    uint16_t* link = &p.child[p.upperChild() == node ? 1 : 0];
    if (*link != node) ThrowBrokenTree();
    return link;
}

}  // namespace matchtree_detail

// Makes `position` the single node of the tree.
inline void StartTree(uint32_t position) {
    TreeNode* tree = gEngine.matchTree;
    tree[kRootHolder].upperChild() = static_cast<uint16_t>(position);
    tree[position].parentIndex = kRootHolder;
    tree[position].lowerChild() = 0;
    tree[position].upperChild() = 0;
}

// Unlinks `node`, whose other child is empty, putting `child` (may be 0) in its place.
inline void SpliceOut(uint32_t node, uint32_t child) {
    TreeNode* tree = gEngine.matchTree;
    uint32_t parent = tree[node].parentIndex;
    if (child != 0) tree[child].parentIndex = static_cast<uint16_t>(parent);
    *matchtree_detail::ParentLink(parent, node) = static_cast<uint16_t>(child);
    tree[node].parentIndex = 0;
}

// Puts `newNode` in the place of `oldNode`, which leaves the tree.
inline void TakePlace(uint32_t oldNode, uint32_t newNode) {
    TreeNode* tree = gEngine.matchTree;
    uint32_t parent = tree[oldNode].parentIndex;
    *matchtree_detail::ParentLink(parent, oldNode) = static_cast<uint16_t>(newNode);
    TreeNode& n = tree[newNode];
    n = tree[oldNode];
    if (n.lowerChild() != 0) tree[n.lowerChild()].parentIndex = static_cast<uint16_t>(newNode);
    if (n.upperChild() != 0) tree[n.upperChild()].parentIndex = static_cast<uint16_t>(newNode);
    tree[oldNode].parentIndex = 0;
}

// The in-order predecessor: the rightmost node of the lower subtree.
inline uint32_t RightmostBelow(uint32_t node) {
    const TreeNode* tree = gEngine.matchTree;
    uint32_t at = tree[node].lowerChild();
    while (tree[at].upperChild() != 0) at = tree[at].upperChild();
    return at;
}

// Takes `position` out of the tree; nothing happens when it is not in it.
inline void RemovePosition(uint32_t position) {
    TreeNode* tree = gEngine.matchTree;
    const TreeNode& node = tree[position];
    if (node.parentIndex == 0) return;
    if (node.upperChild() == 0) {
        SpliceOut(position, node.lowerChild());
    } else if (node.lowerChild() == 0) {
        SpliceOut(position, node.upperChild());
    } else {
        uint32_t predecessor = RightmostBelow(position);
        SpliceOut(predecessor, tree[predecessor].lowerChild());  // it has no upper child
        TakePlace(position, predecessor);
    }
}

// The key of a position as the walk compares it: its 17 bytes as two
// big-endian words and a byte.
struct PositionKey {
    uint64_t word0;  // bytes 0 to 7
    uint64_t word1;  // bytes 8 to 15
    uint32_t byte16;
};

inline PositionKey KeyAt(uint32_t position) {
    const uint8_t* key = gEngine.historyWindow + position;
    return {LoadBigEndian64(key), LoadBigEndian64(key + 8), key[16]};
}

inline bool SameKey(const PositionKey& a, const PositionKey& b) {
    return a.word0 == b.word0 && a.word1 == b.word1 && a.byte16 == b.byte16;
}

// TakePlace (oldRoot, newRoot) for the root, whose children the caller knows.
inline void ReplaceRoot(uint32_t oldRoot, uint32_t newRoot, uint32_t lower, uint32_t upper) {
    TreeNode* tree = gEngine.matchTree;
    tree[kRootHolder].upperChild() = static_cast<uint16_t>(newRoot);
    TreeNode& n = tree[newRoot];
    n.parentIndex = kRootHolder;
    n.lowerChild() = static_cast<uint16_t>(lower);
    n.upperChild() = static_cast<uint16_t>(upper);
    if (lower != 0) tree[lower].parentIndex = static_cast<uint16_t>(newRoot);
    if (upper != 0) tree[upper].parentIndex = static_cast<uint16_t>(newRoot);
    tree[oldRoot].parentIndex = 0;
}

// Inserts `position` and reports the longest match met on the search path
// (the deepest among equals). A 17-byte match puts the new position in the
// place of the old one, which leaves the tree and is reported.
//
// The walk is one chain of dependent loads, node after node. To shorten it,
// each level loads the links and the first key word of both children before
// the direction is known, and then selects one pair with masks: a level costs
// one load and a select, and there is no branch on the direction, which is
// data and would be mispredicted about half the time. Keys are read as two
// big-endian words and a byte, whose unsigned order is the byte order of the key.
//
// InsertPosition with the key already in hand (the encoder rolls it along
// the window instead of reading back bytes it has just stored). Always
// inlined into the coding loop: a call costs as much as a whole walk in a run
// of one byte.
[[gnu::always_inline]] inline MatchResult InsertKeyedPosition(uint32_t position, const PositionKey& key) {
    using matchtree_detail::LinksOf;
    if (position == 0) return {0, 0};  // position 0 is never in the tree
    TreeNode* tree = gEngine.matchTree;
    const uint8_t* window = gEngine.historyWindow;
    const uint64_t key0 = key.word0;
    const uint64_t key1 = key.word1;
    const uint32_t key2 = key.byte16;

    uint32_t bestLength = 0;
    uint32_t bestPosition = 0;
    uint32_t node = tree[kRootHolder].upperChild();
    uint64_t word0 = LoadBigEndian64(window + node);  // the node's first key word
    uint32_t links = LinksOf(tree, node);              // lowerChild low, upperChild high
    for (;;) {
        const uint32_t lower = links & 0xFFFF;
        const uint32_t upper = links >> 16;
        const uint64_t lowerWord = LoadBigEndian64(window + lower);
        const uint64_t upperWord = LoadBigEndian64(window + upper);
        const uint32_t lowerLinks = LinksOf(tree, lower);
        const uint32_t upperLinks = LinksOf(tree, upper);

        uint32_t common;  // bytes the keys have in common
        bool above;       // the new key compares higher
        if (word0 != key0) {
            common = static_cast<uint32_t>(__builtin_clzll(word0 ^ key0)) >> 3;
            above = key0 > word0;
        } else {
            const uint8_t* other = window + node;
            const uint64_t word1 = LoadBigEndian64(other + 8);
            if (word1 != key1) {
                common = 8 + (static_cast<uint32_t>(__builtin_clzll(word1 ^ key1)) >> 3);
                above = key1 > word1;
            } else if (other[16] != key2) {
                common = 16;
                above = key2 > other[16];
            } else {
                TakePlace(node, position);
                return {kLookAhead, node};
            }
        }
        const bool better = common >= bestLength;
        bestLength = better ? common : bestLength;
        bestPosition = better ? node : bestPosition;

        const uint64_t pick = 0 - static_cast<uint64_t>(above);  // all ones: the upper child
        const uint32_t pick32 = static_cast<uint32_t>(pick);
        const uint32_t next = lower ^ ((lower ^ upper) & pick32);
        if (next == 0) {
            tree[node].child[above ? 1 : 0] = static_cast<uint16_t>(position);
            TreeNode& added = tree[position];
            added.parentIndex = static_cast<uint16_t>(node);
            added.lowerChild() = 0;
            added.upperChild() = 0;
            return {bestLength, bestPosition};
        }
        word0 = lowerWord ^ ((lowerWord ^ upperWord) & pick);
        links = lowerLinks ^ ((lowerLinks ^ upperLinks) & pick32);
        node = next;
    }
}

inline MatchResult InsertPosition(uint32_t position) {
    return InsertKeyedPosition(position, KeyAt(position));
}
