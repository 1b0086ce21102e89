/*
 * Deletes objects with their last reference, and holds some until the frame ends.
 */
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
namespace {

std::vector<const RefCounted*> keptObjects;

}  // namespace

void RefCounted::release() const {
    if (--references_ == 0) delete this;
}

void keepUntilFrameEnd(const RefCounted* object) {
    object->retain();
    keptObjects.push_back(object);
}

void releaseKeptObjects() {
    while (!keptObjects.empty()) {  // a destructor may keep more
        // Taken off the list before its release, because a destructor that keeps more changes the
        // list.
        const RefCounted* object = keptObjects.back();
        keptObjects.pop_back();
        object->release();
    }
}

}  // namespace engine
