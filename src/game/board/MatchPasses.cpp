#include "game/board/MatchPasses.h"

#include <algorithm>

#include "game/board/BlockSprite.h"

namespace veloria {
namespace {

using Mark = void (BlockState::*)(bool);

/// The longer of the two runs through a block, the vertical one on a tie.
struct Run {
    BlockList members;
    Cell axis;
    bool hasVerticalRun;  ///< of three or more, even if the horizontal one is longer
};

Run longestRun(const BlockGrid& blocks, BlockSprite* block) {
    BlockList horizontal = getColChain(blocks, block);
    BlockList vertical = getRowChain(blocks, block);
    const bool hasVerticalRun = vertical.size() >= kShortestRun;
    if (horizontal.size() > vertical.size()) return {std::move(horizontal), kHorizontal, hasVerticalRun};
    return {std::move(vertical), kVertical, hasVerticalRun};
}

bool isCandidate(const BlockState& block) {
    return !block.getIgnoreCheck() && !block.getdontMactingFlg() && !block.get_KillMe_5_SP_flg() && !block.isFiller();
}

bool isSwapped(const BlockSprite* block, SwappedBlocks swapped) { return block == swapped[0] || block == swapped[1]; }

/// Where a group's special appears: on the last swapped block among its first `visited` members, else on the first
/// member that is free of ice. A group that is all ice leaves none, and its arm slides to the last one visited.
Cell choosePullCell(const BlockList& group, std::size_t visited, SwappedBlocks swapped) {
    for (std::size_t i = visited; i-- > 0;) {
        if (isSwapped(group[i], swapped)) return group[i]->cell();
    }
    const auto free = std::ranges::find_if(group, [](const BlockSprite* block) { return !block->geticeFlg(); });
    return (free != group.end() ? *free : group[visited - 1])->cell();
}

/// Claims the group and gives its colour blocks the pull cell, and the mark unless it is null.
void claim(const BlockList& group, Mark mark, Cell pullCell) {
    for (BlockSprite* block : group) {
        block->setIgnoreCheck(true);
        if (!isColour(block->getImgIndex())) continue;
        if (mark) (block->*mark)(true);
        block->setPullCell(pullCell);
    }
}

/// A five marks whatever of its colour is claimed by now, wherever it lies; ice only loses a layer.
void markFive(const BlockGrid& blocks, int colour) {
    if (!isColour(colour)) return;
    for (BlockSprite* block : blocks) {
        if (block->getIgnoreCheck() && !block->geticeFlg() && block->getImgIndex() == colour) {
            block->setfiveMatchBlockFlg(true);
        }
    }
}

/// A group scores the blocks that disappear, so not the one that turns special.
GroupLabel labelAt(const BlockSprite* block, std::size_t groupSize) {
    return {block, static_cast<int>(groupSize) - (isColour(block->getImgIndex()) ? 1 : 0)};
}

/// The first member of a run that two or more blocks of its face code join from the side.
struct Junction {
    std::size_t member;
    BlockList arm;
};

std::optional<Junction> findJunction(const BlockGrid& blocks, const Run& run) {
    const Cell across = run.axis == kHorizontal ? kVertical : kHorizontal;
    for (std::size_t i = 0; i < run.members.size(); ++i) {
        if (BlockList arm = sameFaceLine(blocks, run.members[i], across); arm.size() >= kShortestRun)
            return Junction{i, arm};
    }
    return std::nullopt;
}

GroupLabel claimJunction(const Run& run, const Junction& junction, Cell pullCell) {
    claim(run.members, &BlockState::setcroseMatchBlockFlg, pullCell);
    claim(junction.arm, &BlockState::setcroseMatchBlockFlg, pullCell);
    return labelAt(run.members[junction.member], run.members.size() + junction.arm.size() - 1);
}

BlockList firstSquare(const BlockGrid& blocks) {
    for (BlockSprite* block : blocks) {
        if (!isCandidate(*block)) continue;
        if (BlockList square = get4Chain(blocks, block); square.size() >= kSquareSize) return square;
    }
    return {};
}

}  // namespace

Claims claimFive(const BlockGrid& blocks, SwappedBlocks swapped) {
    constexpr std::size_t kLabelledMember = 2;
    for (BlockSprite* block : blocks) {
        if (!isCandidate(*block)) continue;
        const Run run = longestRun(blocks, block);
        if (run.members.size() < 5) continue;

        const std::optional<Junction> junction = findJunction(blocks, run);
        const Cell pullCell =
            choosePullCell(run.members, junction ? junction->member + 1 : run.members.size(), swapped);
        claim(sameFaceLine(blocks, block, run.axis), nullptr, pullCell);
        Claims claims{true};
        if (!junction || junction->member > kLabelledMember) {
            claims.labels.push_back(labelAt(run.members[kLabelledMember], run.members.size()));
        }
        if (junction) {
            claim(junction->arm, nullptr, pullCell);
            claims.labels.push_back(claimJunction(run, *junction, pullCell));
        }
        markFive(blocks, block->getImgIndex());
        return claims;
    }
    return {};
}

Claims claimCross(const BlockGrid& blocks, SwappedBlocks swapped) {
    for (BlockSprite* block : blocks) {
        if (!isCandidate(*block)) continue;
        const Run run = longestRun(blocks, block);
        if (run.members.size() < kShortestRun || run.hasVerticalRun)
            continue;  // a cross is found from its horizontal arm
        if (const std::optional<Junction> junction = findJunction(blocks, run)) {
            return {true, {claimJunction(run, *junction, choosePullCell(run.members, junction->member + 1, swapped))}};
        }
    }
    return {};
}

Claims claimFour(const BlockGrid& blocks, SwappedBlocks swapped) {
    for (BlockSprite* block : blocks) {
        if (!isCandidate(*block)) continue;
        const Run run = longestRun(blocks, block);
        if (run.members.size() != 4) continue;

        const Cell pullCell = choosePullCell(run.members, run.members.size(), swapped);
        for (BlockSprite* member : run.members) {
            const BlockList line = sameFaceLine(blocks, member, run.hasVerticalRun ? kVertical : kHorizontal);
            claim(line, &BlockState::set_4MatchFlg, pullCell);
            for (BlockSprite* claimed : line) claimed->set_4match_navi_up_down_flg(run.hasVerticalRun);
        }
        return {true, {labelAt(run.members[run.hasVerticalRun ? 2 : 1], run.members.size())}};
    }
    return {};
}

Claims claimSquare(const BlockGrid& blocks, SwappedBlocks swapped) {
    const BlockList square = firstSquare(blocks);
    for (BlockSprite* block : blocks) {
        // What a bomb has taken may still be waiting for the next removal pass.
        if (!block->get_4GMatchFlg() && !block->get_bumbDieIngFlg()) block->setIgnoreCheck(false);
    }
    if (square.empty()) return {};

    claim(square, &BlockState::set_4GMatchFlg, choosePullCell(square, square.size(), swapped));
    Claims claims{true};
    for (const BlockSprite* member : square) {
        if (isSwapped(member, swapped)) claims.labels.push_back(labelAt(member, square.size()));
    }
    return claims;
}

Claims claimThrees(const BlockGrid& blocks) {
    Claims claims;
    for (BlockSprite* block : blocks) {
        if (!isCandidate(*block)) continue;
        const Run run = longestRun(blocks, block);
        if (run.members.size() != 3) continue;

        claims.any = true;
        if (!run.members[1]->getcroseMatchBlockFlg()) claims.labels.push_back({run.members[1], 3});
        for (BlockSprite* member : sameFaceLine(blocks, block, run.axis)) member->setIgnoreCheck(true);
    }
    return claims;
}

}  // namespace veloria
