/*
 * Pairs begin() with end(): stop() runs at most once until the next begin().
 */
#include "engine/action/Action.h"

#include <utility>

namespace engine {

void Action::begin(Node& node) {
    target_ = &node;
    ended_ = false;
    start();
}

void Action::end() {
    if (!std::exchange(ended_, true)) stop();
}

}  // namespace engine
