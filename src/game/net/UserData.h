#pragma once

#include "game/app/Json.h"

// Readers of the replies that several screens receive. A missing or mistyped member keeps the old value.

namespace veloria {

/// Takes the new totals from a reply's list ("itemData", "buy", "buyData", "getBonus" ...): whichever of "coin",
/// "cash", "heart" and "item0" to "item7" its elements carry. Hearts that fill the stock stop the heart clock.
void readWalletTotals(const Json& list);
/// Takes the totals of one element of such a list.
void readWallet(const Json& totals);

/// Takes the player's values from the "userData" list of a user-data reply; the tutorial step is left alone.
void readUserData(const Json& list);

}  // namespace veloria
