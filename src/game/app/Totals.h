#pragma once

#include <algorithm>
#include <climits>

namespace veloria {

/// `value` held to the range of int.
constexpr int heldToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

/// `total` + `amount`, held to the range of int. A server may send any int as a total or an amount, so a sum of two
/// of them must not overflow.
constexpr int addHeld(int total, int amount) { return heldToInt(static_cast<long long>(total) + amount); }

}  // namespace veloria
