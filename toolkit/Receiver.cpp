/*
 * Drops contacts that come too soon after waking and gives each later one a routine that logs,
 * plays feedback, then runs the item's steps.
 */
#include "toolkit/Receiver.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

void Receiver::awake() { awokeAt_ = world().time(); }

void Receiver::onTriggerEnter(Collider& other) {
    // Awake at 5.0 with readyAfter 0.1, it ignores a contact at 5.05.
    if (world().time() - awokeAt_ < readyAfter) return;
    startRoutine(contact(other.object().ref()));
}

Routine Receiver::contact(Ref<Object> entering) {
    Object& item = *entering;
    if (!logPrefix.empty()) Log::info(logPrefix + item.name);
    if (feedback && item.tag != quietTag) {
        tovrel_namespace::tovrel::click(world());
        tovrel_namespace::tovrel::hit(item);
    }
    if (const StepRow* row = accepts.forItem(item)) co_await runSteps(*this, *row, entering, accepts.counters);
}

}  // namespace khana
