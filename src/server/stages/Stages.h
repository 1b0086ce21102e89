#pragma once

#include <string>
#include <vector>

namespace server {

inline constexpr int kLastStage = 270;
/// A special stage's number is this, plus ten times its card, plus its slot, both counted from 0.
inline constexpr int kFirstSpecialStage = 1000;

/// Stages 1 to 270, then the 68 special stages.
const std::vector<int>& stageNumbers();
bool isStage(int number);

/// The stage's document, the same at every call. `number` must be a stage.
std::string stageJson(int number);
/// The document as the game receives it.
std::string stageBase64(int number);

}  // namespace server
