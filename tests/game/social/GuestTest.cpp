/*
 * Takes a player who starts without a login through four social popups in one session. Each popup
 * is opened, its contents are checked, and it must then report its own closing notification before
 * the next one opens.
 */
#include "game/social/GiftHeartLayer.h"
#include "game/social/GiveMeHeartLayer.h"
#include "game/social/InviteLayer.h"
#include "game/social/MailBoxLayer.h"
#include "game/social/SocialTest.h"

namespace veloria {
namespace {

/// A guest has no friends: each list opens empty, or with the notices alone, and can be left.
TEST_F(SocialTest, AGuestsListsAreEmptyAndCanBeLeft) {
    start();
    // Stops here if the session is not a guest's, since the empty lists expected below hold only
    // for one.
    ASSERT_TRUE(app().guestMode);

    openPopup<MailBoxLayer>(&MailBoxLayer::MailBoxLayerLayer, popup::kMailBox);
    EXPECT_EQ(countShown("공지사항 보기"), 2);
    EXPECT_EQ(countShown("하트 받기"), 0);
    EXPECT_EQ(app().mailHeartCount, 0);
    EXPECT_TRUE(closesWith(notification::kMailBoxLayerCall));

    openPopup<InviteLayer>(&InviteLayer::InviteLayerLayer, popup::kInvite);
    // With nothing to load or invite, the popup must not be left waiting.
    EXPECT_FALSE(isWaiting());
    EXPECT_TRUE(findLabel("0/40"));
    EXPECT_EQ(countRowTexts(), 0);
    EXPECT_TRUE(closesWith(notification::kInviteLayerCall));

    openPopup<GiftHeartLayer>(&GiftHeartLayer::GiftHeartLayerLayer, popup::kGiftHeart);
    EXPECT_EQ(countRowTexts(), 0);
    EXPECT_TRUE(closesWith(notification::kGiftHeartLayerCall));

    openPopup<GiveMeHeartLayer>(&GiveMeHeartLayer::GiveMeHeartLayerLayer, popup::kAskHeart);
    EXPECT_EQ(countRowTexts(), 0);
    screenshot("social_ask_guest");
    EXPECT_TRUE(closesWith(notification::kGiveMeHeartLayerCall));
}

}  // namespace
}  // namespace veloria
