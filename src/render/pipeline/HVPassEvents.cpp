/*
 * Files the injected passes under their events, in the order they were added. Lookups are linear,
 * over one entry for each event used so far.
 */
#include "render/pipeline/HVPassEvents.h"

#include <algorithm>

namespace Halvar::SRP {

void HVPassEvents::AddPass(RenderPassEvent passevt, std::shared_ptr<ScriptableRenderEventPass> pass) {
    const auto found = std::ranges::find(s_eventPasses, passevt, &EventPasses::event);
    // Adding an entry may move the others, which is why a list from `GetPass` does not outlive an
    // add.
    PassList& passes = found != s_eventPasses.end() ? found->passes : s_eventPasses.emplace_back(passevt).passes;
    if (pass && std::ranges::find(passes, pass) == passes.end()) {
        passes.push_back(std::move(pass));
    }
}

const HVPassEvents::PassList* HVPassEvents::GetPass(RenderPassEvent passevt) const {
    const auto found = std::ranges::find(s_eventPasses, passevt, &EventPasses::event);
    return found != s_eventPasses.end() && !found->passes.empty() ? &found->passes : nullptr;
}

void HVPassEvents::Clear() {
    for (EventPasses& entry : s_eventPasses) {
        // Releases the shared passes but keeps the entries, so `GetPass` has to treat an empty
        // list as none.
        entry.passes.clear();
    }
}

}  // namespace Halvar::SRP
