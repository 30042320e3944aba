/*
 * Combines the canvas groups from an object up to its root into one effect, and sends a notice
 * when a flag changes or a group is enabled or disabled.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/canvas/Canvas.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform& transform) {
    Effect effect;
    // Alphas multiply and flags are and-ed, so 0.5 inside 0.5 gives 0.25 and one inert group makes
    // everything below it inert.
    for (const Transform* level = &transform; level; level = level->Parent()) {
        const CanvasGroup* group = level->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) {
            continue;
        }
        effect.alpha *= group->m_alpha;
        effect.interactable &= group->m_interactable;
        effect.blocksRaycasts &= group->m_blocksRaycasts;
        // Tested after the group's own values are applied: it shuts out the groups above, not
        // itself. A disabled group was skipped earlier, so its setting cuts nothing off.
        if (group->m_ignoreParentGroups) {
            break;
        }
    }
    return effect;
}

// Unchanged values and inactive groups send no notice; OnEnable covers what was set in the
// meantime.
void CanvasGroup::ChangeFlag(bool& flag, bool value) {
    if (std::exchange(flag, value) != value && IsActive()) {
        NotifyChanged();
    }
}

void CanvasGroup::NotifyChanged() {
    Canvas::NotifyContentChanged(*GetTransform());
    NotifyTree(*GetTransform(), &UIBehaviour::OnCanvasGroupChanged);
}

void CanvasGroup::Describe(ClassBuilder<CanvasGroup>& type) {
    using Self = CanvasGroup;
    type.Property("alpha", &Self::Alpha, &Self::SetAlpha, Saved | Scripted)
        .Property("interactable", &Self::IsInteractable, &Self::SetInteractable, Saved | Scripted)
        .Property("blocksRaycasts", &Self::BlocksRaycasts, &Self::SetBlocksRaycasts, Saved | Scripted)
        .Property("ignoreParentGroups", &Self::IgnoreParentGroups, &Self::SetIgnoreParentGroups, Saved | Scripted);
}

}  // namespace engine
