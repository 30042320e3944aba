/*
 * Offers scripts small operations on transforms, UI elements, cameras, renderers and 2D bodies.
 * Many position and angle setters build their value in the shared Temp or TempVec2 and pass it on
 * at once, so those fields hold nothing meaningful between calls. Null handling differs by method:
 * some log, some return quietly, and those that take references or need a camera expect the caller
 * to have things in place.
 */
#include <cmath>
#include <optional>
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "core/GameState.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/base/Log.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody2D.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaValue.h"
#include "engine/tween/Tweens.h"
#include "render/effects/fx/EffectDepth.h"

using namespace engine;

void PerfTuner::SetLocalPosByGO(Handle<GameObject> go, float x, float y, float z) {
    if (!go) {
        Debugger::LogError("SetLocalPosByGO GameObject is null");
        return;
    }
    go->GetTransform()->SetLocalPosition({x, y, z});
}

void PerfTuner::SetLocalScaleByGO(Handle<GameObject> go, float x, float y, float z) {
    if (!go) {
        Debugger::LogError("SetLocalScaleByGO GameObject is null");
        return;
    }
    go->GetTransform()->SetLocalScale({x, y, z});
}

float PerfTuner::Distance(float x1, float y1, float z1, float x2, float y2, float z2) {
    return Vector3::Distance({x1, y1, z1}, {x2, y2, z2});
}

void PerfTuner::SetLayer(Handle<GameObject> go, int layer) {
    if (!go) {
        return;
    }
    for (const Handle<Transform> node : go->GetComponentsInChildren<Transform>(true)) {
        node->GetGameObject()->SetLayer(layer);
    }
}

void PerfTuner::ResetGO(Handle<GameObject> go) {
    if (!go) {
        Debugger::LogError("ResetGO GameObject is null");
        return;
    }
    go->GetTransform()->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
}

// The cast gives null for an object whose transform is not a RectTransform, so such an object is
// left alone, just like a null one.
void PerfTuner::SetLocalPosByUIGO(Handle<GameObject> go, float x, float y) {
    if (RectTransform* rect = go ? go->GetTransform()->As<RectTransform>() : nullptr) {
        rect->SetAnchoredPosition({x, y});
    }
}

void PerfTuner::SetParent(GameObject& go, Handle<Transform> ptrans) {
    go.GetTransform()->SetParent(ptrans, false);
}

// A null parent is passed on as a null transform, which detaches go instead of failing.
void PerfTuner::SetParent(GameObject& go, Handle<GameObject> parent) {
    SetParent(go, parent ? Handle<Transform>(parent->GetTransform()) : nullptr);
}

void PerfTuner::SetActive(GameObject& go, bool active) {
    // ActiveSelf is the object's own flag, so the call is skipped when that flag already matches,
    // whatever the state of its parents.
    if (go.ActiveSelf() != active) {
        go.SetActive(active);
    }
}

// Switches the objects that hold the renderers, not the renderers themselves, so other components
// on those objects and their children are affected too.
void PerfTuner::SetLODObjActive(GameObject& go, bool isActive) {
    for (const Handle<Renderer> renderer : go.GetComponentsInChildren<Renderer>(true)) {
        renderer->GetGameObject()->SetActive(isActive);
    }
}

// The depth value goes to the EffectDepth components in any case. The canvas step is optional and
// gives value only to a Canvas added here; one that is already present keeps its own sorting
// order.
void PerfTuner::SetEffectDepth(GameObject& go, int value, bool createcanvas) {
    for (const Handle<EffectDepth> depth : go.GetComponentsInChildren<EffectDepth>(true)) {
        depth->SetBaseOrder(value);
    }
    if (!createcanvas) {
        return;
    }
    if (!go.GetComponent<Canvas>()) {
        const Handle<Canvas> canvas = go.AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(value);
    }
    if (!go.GetComponent<GraphicRaycaster>()) {
        go.AddComponent<GraphicRaycaster>();
    }
}

// A transform is not its own ancestor here. The address test is needed because IsChildOf may count
// a transform as a child of itself.
bool PerfTuner::IsAncestor(Transform& a, const Transform& b) {
    return &a != &b && b.IsChildOf(&a);
}

// This overload places the object at the world position (x, y, z). The Vector3 overload below adds
// its argument to the current position, so the two are not interchangeable.
void PerfTuner::TranslateGameObject(Handle<GameObject> go, float x, float y, float z) {
    if (go) {
        Temp = {x, y, z};
        go->GetTransform()->SetPosition(Temp);
    }
}

void PerfTuner::TranslateGameObject(Handle<GameObject> go, const Vector3& offset) {
    if (go) {
        go->GetTransform()->Translate(offset, Space::World);
    }
}

void PerfTuner::TranslateGameObjectXZ(Handle<GameObject> go, float x, float z) {
    if (go) {
        // The current height is read back so that only x and z change. The single-axis and
        // two-axis local setters below keep their untouched axes the same way.
        Temp = {x, go->GetTransform()->Position().y, z};
        go->GetTransform()->SetPosition(Temp);
    }
}

void PerfTuner::SetLocalPosXZByGO(Handle<GameObject> go, float x, float z) {
    if (go) {
        Temp = {x, go->GetTransform()->LocalPosition().y, z};
        go->GetTransform()->SetLocalPosition(Temp);
    }
}

void PerfTuner::SetLocalPosXYByGO(Handle<GameObject> go, float x, float y) {
    if (go) {
        Temp = {x, y, go->GetTransform()->LocalPosition().z};
        go->GetTransform()->SetLocalPosition(Temp);
    }
}

void PerfTuner::SetLocalPosYByGO(Handle<GameObject> go, float y) {
    if (go) {
        const Vector3& local = go->GetTransform()->LocalPosition();
        Temp = {local.x, y, local.z};
        go->GetTransform()->SetLocalPosition(Temp);
    }
}

void PerfTuner::SetLocalPosYZByGO(Handle<GameObject> go, float y, float z) {
    if (go) {
        Temp = {go->GetTransform()->LocalPosition().x, y, z};
        go->GetTransform()->SetLocalPosition(Temp);
    }
}

void PerfTuner::SetLocalPosXYZByUIGO(Handle<GameObject> go, float x, float y, float z) {
    if (RectTransform* rect = go ? go->GetTransform()->As<RectTransform>() : nullptr) {
        Temp = {x, y, z};
        rect->SetAnchoredPosition3D(Temp);
    }
}

void PerfTuner::SetAnchorPosByGO(Handle<GameObject> go, float x, float y) {
    if (go) {
        SetAnchorPosByRT(go->GetTransform()->As<RectTransform>(), x, y);
    }
}

void PerfTuner::SetAnchorPosByRT(Handle<RectTransform> rect, float x, float y) {
    if (rect) {
        TempVec2 = {x, y};
        rect->SetAnchoredPosition(TempVec2);
    }
}

// The argument order differs from the axis order: yaw comes first but goes to y, followed by x and
// z. Passing (90, 0, 10) sets world angles (0, 90, 10).
void PerfTuner::SetGameObjectYaw(Handle<GameObject> go, float yaw, float xaw, float zaw) {
    if (go) {
        Temp = {xaw, yaw, zaw};
        go->GetTransform()->SetEulerAngles(Temp);
    }
}

// Meant to be called repeatedly: it returns false while still turning and true once the target is
// set. For a target of (0, 90, 0), a current y of 80 moves by the fraction t, and a y of 89.5 with
// the other axes at 0 snaps to the target.
bool PerfTuner::LerpGameObjRotation(Handle<GameObject> go, float x, float y, float z, float t) {
    if (!go) {
        return false;
    }
    Transform& transform = *go->GetTransform();
    const Vector3 current = transform.EulerAngles();
    if (current.x == x && current.y == y && current.z == z) {
        return true;
    }
    constexpr float kSnapDegrees = 1;
    const Quaternion target = Quaternion::Euler(x, y, z);
    if (std::abs(y - current.y) > kSnapDegrees || std::abs(x - current.x) > kSnapDegrees ||
        std::abs(z - current.z) > kSnapDegrees) {
        transform.SetRotation(Quaternion::Lerp(transform.Rotation(), target, t));
        return false;
    }
    // Interpolating by a fraction only approaches the target, so the last degree is closed by
    // setting it directly.
    transform.SetRotation(target);
    return true;
}

// True for nil and for an engine object handle that is empty. A value that is not an object, such
// as a number, gives false.
bool PerfTuner::IsObjectNull(const LuaValue& value) {
    if (value.Kind() == LuaKind::Nil) {
        return true;
    }
    const std::optional<Handle<Object>> object = value.TryAs<Handle<Object>>();
    return object && !*object;
}

// An existing component of the class is returned instead of adding a second, so repeated calls are
// harmless to the component count.
Handle<Component> PerfTuner::AddOneComponent(GameObject& go, const Class* type) {
    if (!type) {
        throw std::invalid_argument("PerfTuner.AddOneComponent needs a component class");
    }
    if (const Handle<Component> existing = go.FindComponent(*type)) {
        return existing;
    }
    return go.AddComponent(*type);
}

void PerfTuner::LookAt(Transform& source, const Transform& target) {
    source.LookAt(target.Position());
}

void PerfTuner::LookAtUp(Transform& source, const Transform& target) {
    source.LookAt(target.Position(), Vector3::Up());
}

void PerfTuner::SetUnitRootProperty(GameObject& go, float x, float y, float z, float scale, float angle) {
    Transform& transform = *go.GetTransform();
    // Once the parent is gone, the local angles set below are also the world angles. Position and
    // rotation go to the root itself.
    transform.SetParent(nullptr);
    DontDestroyOnLoad(&go);
    Temp = {x, y, z};
    transform.SetPosition(Temp);
    Temp = {0, angle, 0};
    transform.SetLocalEulerAngles(Temp);
    Temp = {scale, scale, scale};
    // Scale goes to the first child when there is one, which leaves the root's own scale
    // unchanged; a root without children is scaled itself.
    Transform& scaled = transform.ChildCount() > 0 ? *transform.GetChild(0) : transform;
    scaled.SetLocalScale(Temp);
}

void PerfTuner::SetUnitObjectProperty(Handle<GameObject> go, float x, float y, float z) {
    SetLocalPosByGO(go, x, y, z);
    go->GetTransform()->SetLocalEulerAngles(Vector3::Zero());
    go->GetTransform()->SetLocalScale(Vector3::One());
    SetUnitObjectLuaReuse(go);
}

// Works in one direction only: with active false it disables the renderers, and with active true
// it returns without enabling them.
void PerfTuner::SetUnitObjectInited(Handle<GameObject> /*rootObject*/, Handle<GameObject> go, bool active) {
    if (!go || active) {
        return;
    }
    for (const Handle<Renderer> renderer : go->GetComponentsInChildren<Renderer>(true)) {
        renderer->SetEnabled(false);
    }
}

// The child's bounds are computed in root's space, so testing the two opposite corners against
// root's rectangle is enough for an axis-aligned box.
bool PerfTuner::RectContains(RectTransform& root, RectTransform& child) {
    const Bounds bounds = RectTransformUtility::CalculateRelativeRectTransformBounds(root, child);
    const Rect& area = root.GetRect();
    return area.Contains(Vector2(bounds.Min().x, bounds.Min().y)) &&
           area.Contains(Vector2(bounds.Max().x, bounds.Max().y));
}

namespace {

constexpr int kMostLevelsUp = 99;

}  // namespace

bool PerfTuner::IsInPnlView(Handle<GameObject> go) {
    if (!go) {
        return false;
    }
    // The search starts at the parent, so an object that is itself named "PnlView" does not count
    // unless it sits under another one. It gives up after 99 ancestors.
    Handle<Transform> node = go->GetTransform()->Parent();
    for (int level = 0; node && level < kMostLevelsUp; ++level, node = node->Parent()) {
        if (node->Name() == "PnlView") {
            return true;
        }
    }
    return false;
}

// Climbs until the parent is "DialogView" and returns the sorting order of the Canvas on the node
// directly below it. Reaching "PnlView" or the top first gives 1. A DialogView child without a
// Canvas does not end the climb.
int PerfTuner::GetUICanvasDepth(Handle<GameObject> go) {
    constexpr int kNoDepth = 1;
    if (!go) {
        return kNoDepth;
    }
    Handle<Transform> current = go->GetTransform();
    for (int level = 0; level < kMostLevelsUp && current->Parent(); ++level) {
        const Handle<Transform> parent = current->Parent();
        if (parent->Name() == "DialogView") {
            if (const Handle<Canvas> canvas = current->GetComponent<Canvas>()) {
                return canvas->SortingOrder();
            }
        } else if (parent->Name() == "PnlView") {
            break;
        }
        current = parent;
    }
    return kNoDepth;
}

Vector3 PerfTuner::GetRendererCenter(Handle<GameObject> go) {
    if (!go) {
        return Vector3::Zero();
    }
    const std::vector<Handle<Renderer>> renderers = go->GetComponentsInChildren<Renderer>();
    if (renderers.empty()) {
        return Vector3::Zero();
    }
    // The first renderer starts the box whatever it is; particles after it would stretch it over their spray.
    Bounds box = renderers.front()->GetBounds();
    for (size_t index = 1; index < renderers.size(); ++index) {
        if (!renderers[index]->Is<ParticleSystemRenderer>()) {
            box.Encapsulate(renderers[index]->GetBounds());
        }
    }
    // This is the centre of the combined box, not an average of the centres: boxes spanning 0 to 2
    // and 8 to 10 on x give 5.
    return box.center;
}

// A colour text that can't be parsed falls back to Color::Clear instead of leaving the old colour
// in place.
void PerfTuner::SetTextColor(Handle<TextGraphic> text, std::string_view color) {
    if (text) {
        text->SetColor(Color::ParseHtml(color).value_or(Color::Clear()));
    }
}

// The height is measured by really setting the content, so the text keeps it after the call.
float PerfTuner::GetTextPreferredHeight(TextGraphic& text, const std::string& content) {
    text.SetText(content);
    return text.PreferredHeight();
}

void PerfTuner::DropdownAddOptions(Handle<Dropdown> dropdown, const LuaTable& table) {
    if (!dropdown || !table) {
        return;
    }
    std::vector<std::string> options;
    // Lua sequences start at 1, so the loop runs from 1 to Length inclusive. Values that are not
    // strings are converted to text.
    for (int key = 1; key <= table.Length(); ++key) {
        options.push_back(table.Get<LuaValue>(key).ToString());
    }
    dropdown->AddOptions(options);
}

void PerfTuner::TweenScale(Transform& transform, float endScale, float duration) {
    // The starting scale is read before the sequence is built, because the second tween has to
    // return to it. Growing and shrinking each take duration, so 0.2 gives 0.4 seconds in total.
    const Vector3 start = transform.LocalScale();
    const SequencePtr sequence = Tweens::NewSequence();
    sequence->Append(Tweens::Scale(transform, Vector3::One() * endScale, duration));
    sequence->Append(Tweens::Scale(transform, start, duration));
}

void PerfTuner::ParticleSystemStopLoop(Handle<GameObject> go) {
    if (!go) {
        return;
    }
    for (const Handle<ParticleSystem> system : go->GetComponentsInChildren<ParticleSystem>()) {
        system->settings.loop = false;
    }
}

Handle<Component> PerfTuner::GetComponentInParent(Handle<GameObject> go, const Class* type) {
    if (!go || !type) {
        Log::Error("com is null");
        return nullptr;
    }
    // A result from this first search wins; the second search, with its extra flag, runs only when
    // nothing was found.
    if (const Handle<Component> found = go->FindComponent(*type, GameObject::Reach::Parents)) {
        return found;
    }
    return go->FindComponent(*type, GameObject::Reach::Parents, true);
}

void PerfTuner::SetImageColor(Handle<Image> image, std::string_view color) {
    if (image) {
        // Unlike SetTextColor, the parsed colour goes through Gamma before it is applied, so the
        // same text can give different values on an image and on a text.
        image->SetColor(Color::ParseHtml(color).value_or(Color::Clear()).Gamma());
    }
}

void PerfTuner::WorldToScreenPoint(float x, float y, float z, float& outX, float& outY, float& outZ) {
    const Handle<Camera> camera =
        BraskClient::GameState::GetGameCamera ? BraskClient::GameState::GetGameCamera() : nullptr;
    if (!camera) {
        throw std::runtime_error("PerfTuner.WorldToScreenPoint needs the player camera");
    }
    Temp = camera->WorldToScreenPoint({x, y, z});
    outX = Temp.x;
    outY = Temp.y;
    outZ = Temp.z;
}

void PerfTuner::ScreenPointToLocalPointInRectangle(RectTransform& fromRect, RectTransform& toRect, float x, float y) {
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(fromRect, {x, y}, BraskClient::GameState::UICamera, local);
    // The point is measured in fromRect's space but stored as toRect's local position, so the two
    // match on screen when toRect's parent shares that space. Depth is reset to 0.
    toRect.SetLocalPosition({local.x, local.y, 0});
}

void PerfTuner::MoveRigidBody2D(GameObject& go, bool forbidX, bool forbidY) {
    const Handle<Rigidbody2D> body = go.GetComponentInChildren<Rigidbody2D>();
    const Handle<Camera> camera = BraskClient::GameState::UICamera;
    if (!body || !camera) {
        return;
    }
    const Vector3 pointer = camera->ScreenToWorldPoint(Input::MousePosition());
    const Vector2 own = body->Position();
    // A forbidden axis keeps the body's own coordinate: with the body at (1, 2), the pointer at
    // (5, 6) and forbidX set, the target is (1, 6).
    body->MovePosition({forbidX ? own.x : pointer.x, forbidY ? own.y : pointer.y});
}

void PerfTuner::SwitchRigidBody2D(GameObject& go, bool sw) {
    if (const Handle<Rigidbody2D> body = go.GetComponentInChildren<Rigidbody2D>()) {
        // A static body is not moved by forces or gravity, so switching off freezes it in place.
        body->SetBodyType(sw ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
    }
}

void PerfTuner::AddForceRigidBody2D(GameObject& go, const Vector2& force, int mode) {
    if (const Handle<Rigidbody2D> body = go.GetComponentInChildren<Rigidbody2D>()) {
        // Mode 1 applies the force as a single impulse; any other number means a continuous force,
        // which has to be applied again on each step to keep acting.
        body->AddForce(force, mode == 1 ? ForceMode2D::Impulse : ForceMode2D::Force);
    }
}

// With two sources, index 1 replaces the second, while index 2 or -1 adds a new one. An
// out-of-range index is therefore a way to add, not an error.
void PerfTuner::SetConstraintSource(ParentConstraint& constraint, Handle<Transform> source, float weight, int index) {
    const ConstraintSource entry{source, weight};
    if (index >= 0 && index < constraint.SourceCount()) {
        constraint.SetSource(index, entry);
    } else {
        constraint.AddSource(entry);
    }
}
