/*
 * Builds a table of one sprite frame name per input code on the first lookup, by expanding runs of
 * consecutive codes, and answers later lookups from it.
 */
#include "game/board/BlockCode.h"

#include <fmt/core.h>

#include <array>

namespace veloria {
namespace {

/// Consecutive codes with one pattern of names; "{}" counts from 1 within the run.
struct FrameRun {
    int first;
    int count;
    const char* pattern;
};

// Order matters: the first run fills all 149 entries with the blank picture, and later runs
// overwrite their own. Code 108 lies at i = 2 of the run from 106, so it becomes "14001-3.png".
constexpr FrameRun kFrameRuns[] = {
    {0, BlockCode::kCount, "clean_block.png"},     {0, 6, "1000{}.png"},
    {BlockCode::kDecayed, 6, "1000{}.png"},        {BlockCode::kNoBonus, 6, "1000{}.png"},
    {BlockCode::kFirstObject, 7, "10001.png"},     {BlockCode::kColumnLine, 6, "1000{}_1.png"},
    {BlockCode::kRowLine, 6, "1000{}_2.png"},      {BlockCode::kColourBomb, 1, "10000.png"},
    {BlockCode::kBomb, 6, "1000{}_4.png"},         {BlockCode::kFlyer, 6, "1000{}_3.png"},
    {BlockCode::kFirstStone, 5, "14001-{}.png"},   {BlockCode::kKey, 1, "key.png"},
    {BlockCode::kBead, 1, "blocks-bead.png"},      {BlockCode::kFirstTimeBomb, 6, "bumb_block.png"},
    {BlockCode::kFirstPharaoh, 5, "pharaoh1.png"}, {BlockCode::kFirstCat, 5, "cat.png"},
};

}  // namespace

const std::string& blockFrameName(int code) {
    static const auto blockFrameNames = [] {
        std::array<std::string, BlockCode::kCount> names;
        for (const FrameRun& run : kFrameRuns) {
            for (int i = 0; i < run.count; ++i) names[run.first + i] = fmt::format(fmt::runtime(run.pattern), i + 1);
        }
        return names;
    }();
    // Codes below 0 or from 149 up share the entry of code 6, which stays "clean_block.png".
    return blockFrameNames[inCodeRange(code, 0, BlockCode::kCount) ? code : BlockCode::kFiller];
}

}  // namespace veloria
