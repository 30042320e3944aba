#pragma once

#include <string_view>

#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The fixed places of the cut-scene's screen content.
namespace CutsceneUI {

/// The node that panels and UI objects of a cut-scene go under.
inline constexpr std::string_view kTimelineNodePath = "BraskManager/UIManager/ViewNode/Timeline";
/// The subtitle panel, with the nodes "TextCenterNode", "TextBottomNode" and "MultipleTextNode".
inline constexpr std::string_view m_panelPath = "BraskManager/UIManager/ViewNode/UIPnlCutsceneBlackBoard";

/// Null when missing or inactive.
engine::Handle<engine::Transform> TimelineNode();
/// A node of the subtitle panel, active or not, while the panel is active.
engine::Handle<engine::GameObject> PanelNode(std::string_view name);

}  // namespace CutsceneUI
