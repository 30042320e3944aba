#pragma once

#include <string_view>

#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Object;
class PlayableDirector;
}  // namespace engine

/// What the cut-scene roles do alike to a model that they put in place of a placeholder.
namespace RoleModel {

/// The first child of the player camera's look-at object; logs "is not game run" or "self go is null" when missing.
engine::Handle<engine::GameObject> LookAtView();
/// Leaves the root object its transform and animators and destroys the rest at the end of the frame. A role's model
/// (`asRole`) also keeps its sound components, and its animators lose their controller, always animate and move no
/// root.
void Strip(engine::GameObject& model, bool asRole);
/// Puts the copied model's colours back on its renderers' materials.
void Recolour(engine::GameObject& model);
/// Binds `value` to every output of the director's timeline named `track`; false when none has that name.
bool BindTrack(engine::Handle<engine::PlayableDirector> director, std::string_view track,
               engine::Handle<engine::Object> value);

}  // namespace RoleModel
