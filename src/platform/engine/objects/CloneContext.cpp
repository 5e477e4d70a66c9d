/*
 * Chains nested copy operations through active_ and previous_, so they must end in the reverse
 * order of their start.
 */
#include "platform/engine/objects/CloneContext.h"

namespace engine {

CloneContext* CloneContext::active_ = nullptr;

CloneContext::CloneContext() : previous_(active_) { active_ = this; }

CloneContext::~CloneContext() { active_ = previous_; }

void CloneContext::Resolve()
{
    for (const auto& [ref, pending] : refs_) {
        const auto copy = copies_.find(pending.target);
        // A target outside the template has no copy, and its reference stays as it is.
        if (copy != copies_.end())
            pending.retarget(ref, copy->second);
    }
    refs_.clear();
}

}
