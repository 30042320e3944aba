#include "cutscene/clips/CutsceneUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace CutsceneUI {

Handle<Transform> TimelineNode() {
    const Handle<GameObject> node = GameObject::Find(kTimelineNodePath);
    return node ? Handle<Transform>(node->GetTransform()) : nullptr;
}

Handle<GameObject> PanelNode(std::string_view name) {
    // The nodes are deactivated between lines, so only the panel needs to be active.
    const Handle<GameObject> panel = GameObject::Find(m_panelPath);
    const Handle<Transform> node = panel ? panel->GetTransform()->Find(name) : nullptr;
    return node ? Handle<GameObject>(node->GetGameObject()) : nullptr;
}

}  // namespace CutsceneUI
