/*
 * Builds single blocks from their codes and checks what each one shows and which rules it obeys,
 * without a swap or a match. The decoding test compares face, picture, traits and badge of a block
 * that was never put on the screen, and traitsOf packs eight flags into one string so that a
 * single comparison covers them. The tests of overlays and of the monster show their block first,
 * and the monster's test also lets time run.
 */
#include "game/board/BoardFixture.h"

namespace veloria {
namespace {

/// A letter for each trait: no bonus, Immobile, not Matchable, not Shuffled, immune (X), closed to items (T), breaks
/// from beside (R), Decayed.
std::string traitsOf(const BlockState& block) {
    // The order of this list is the order of the letters, so an expected string must keep it: code
    // 138 holds M, S, X and R and has to be written MSXR.
    const std::pair<bool, char> traits[] = {{block.getmatchBonusDisableFlg(), 'B'}, {block.getdontMoveFlg(), 'I'},
                                            {block.getdontMactingFlg(), 'M'},       {block.getdontShuffleFlg(), 'S'},
                                            {block.get_dontKillUnableFlg(), 'X'},   {block.getDontUsedItemFlg(), 'T'},
                                            {block.getroundMatchingFlg(), 'R'},     {block.getdecayFlg(), 'D'}};
    std::string letters;
    for (auto [holds, letter] : traits) letters.append(holds ? 1 : 0, letter);
    return letters;
}

TEST_F(BoardTest, EveryKindOfCodeDecodes) {
    struct Case {
        int code;
        int face;
        const char* picture;
        const char* traits;
        const char* badge = "";
    };
    // Code and face often differ: 13 has face 3 with D, 25 has face 5 with B, and 108 has face 33.
    // Codes 120, 123 and 132 agree in face, picture and traits, so their badges alone tell them
    // apart.
    const Case cases[] = {
        {3, 3, "10004.png", ""},
        {6, 6, "clean_block.png", "IT"},
        {7, 7, "clean_block.png", "BS"},
        {13, 3, "10004.png", "D"},
        {17, 7, "clean_block.png", "D"},
        {25, 5, "10006.png", "B"},
        {31, 31, "10001.png", "BS"},
        {33, 33, "10001.png", "BIMSR"},
        {35, 35, "10001.png", "BIMR"},
        {36, 36, "10001.png", "BM"},
        {63, 3, "10004_1.png", "S"},
        {70, 0, "10001_2.png", "S"},
        {79, 79, "10000.png", "S"},
        {83, 3, "10004_4.png", "S"},
        {95, 5, "10006_3.png", "S"},
        {100, 6, "clean_block.png", "IT"},
        {108, 33, "14001-3.png", "BIMSR"},
        {111, 111, "key.png", "BMS"},
        {112, 112, "clean_block.png", ""},
        {114, 114, "blocks-bead.png", "BIMS"},
        {116, 116, "clean_block.png", "IMSXT"},
        {120, 6, "clean_block.png", "", "3"},
        {123, 6, "clean_block.png", "", "1"},
        {132, 6, "clean_block.png", "", "5"},
        {138, 138, "bumb_block.png", "MSXR", "8"},
        {140, 6, "pharaoh1.png", "X", "2"},
        {147, 6, "cat.png", "IMSX", "4"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        const BlockSprite* block = BlockSprite::create(0, 0, test.code, false, 0);
        // Null when the block carries no counter; the comparison below treats that as an empty
        // badge.
        const auto* badge = block->child<Label>(BlockTag::kCountLabel);
        EXPECT_EQ(block->getImgIndex(), test.face);
        EXPECT_EQ(block->pictureName(), test.picture);
        EXPECT_EQ(traitsOf(*block), test.traits);
        EXPECT_EQ(badge ? badge->text() : "", test.badge);
    }
}

TEST_F(BoardTest, ASoulGlowsAsItsBubble) {
    // With 1 as the last argument the key's code shows a bubble, where 0 gives key.png. The glow
    // must copy the picture on show, not the one that belongs to the code.
    BlockSprite* soul = BlockSprite::create(0, 0, BlockCode::kKey, false, 1);
    soul->addGlowEffect(kWhite);
    EXPECT_EQ(soul->pictureName(), "bubble_block.png");
    EXPECT_EQ(soul->child<Sprite>(BlockTag::kGlow)->pictureName(), "bubble_block.png");
}

TEST_F(BoardTest, AChangeOfStyleTakesOffTheOldOverlays) {
    BlockSprite* block = show(BlockSprite::create(0, 0, 2, true, 0));
    // Tags 10 and 11 must go and 12 must stay, so a change that removed every child would fail
    // here too.
    for (int tag : {10, 11, 12}) block->add(sprite("10001.png"), {.tag = tag});
    block->changeBlockStype(BlockCode::kColourBomb);
    block->set5SPBlock();
    EXPECT_FALSE(block->child(10));
    EXPECT_FALSE(block->child(11));
    EXPECT_TRUE(block->child(12));
    EXPECT_TRUE(block->child(BlockTag::kColourBombOverlay));
    EXPECT_EQ(block->pictureName(), "10000.png");
    EXPECT_FALSE(block->getmatchBonusDisableFlg());
}

TEST_F(BoardTest, AMiniMonsterHopsAndIdlesAgain) {
    BlockSprite* monster = show(BlockSprite::create(0, 0, BlockCode::kIceMiniMonster, false, 0));
    // Looks the skeleton up at each call, so no pointer is kept across an action that might
    // replace it.
    const auto animation = [monster] { return monster->child<Skeleton>(BlockTag::kSkeleton)->animationName(); };
    monster->runMiniMonAction(3);
    runFor(1.3);
    EXPECT_EQ(animation(), "block_right_bing");
    // The hop still plays at 1.3 s and must have given way by 1.5 s. The pattern has to match the
    // whole name: block, block2, block3 or block4.
    runFor(0.2);
    EXPECT_THAT(animation(), testing::MatchesRegex("block[234]?"));
}

}  // namespace
}  // namespace veloria
