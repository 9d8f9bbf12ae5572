// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Texts that put one edge case at every place of a 64-byte block, for the
// tests of writers that work a block at a time: each edge after 0, 1, 2 ...
// bytes of filler (ASCII, or kanji in Shift JIS), with filler after it too.

#include <cstddef>
#include <span>
#include <string>

struct BlockEdge {
    const char* name;
    std::string bytes;
};

// Calls check(bytes, what) for each of `edges` after each count of filler
// bytes below `placesBefore`, between ASCII and between kanji; `what` names
// the edge and where it stands.
template <class Check>
void forEachEdgePlace(std::span<const BlockEdge> edges, std::size_t placesBefore, Check check)
{
    for (const BlockEdge& edge : edges) {
        for (const char* filler : {"a", "\x8A\xBF"}) {
            for (std::size_t before = 0; before < placesBefore; ++before) {
                std::string bytes;
                while (bytes.size() < before)
                    bytes += filler;
                bytes += edge.bytes;
                while (bytes.size() < before + 200)
                    bytes += filler;
                check(bytes, std::string(edge.name) + " after " + std::to_string(before) + " bytes");
            }
        }
    }
}
