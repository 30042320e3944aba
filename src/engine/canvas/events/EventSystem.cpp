/*
 * Runs UI input once a frame: `Update` picks an input module on its own object, tells the selected
 * object, then lets the module process the pointers. The enabled systems share one list, whose
 * front is the current one; the others withdraw their pointers. Selection changes run in a loop
 * that takes up requests made by the handlers it calls.
 */
#include "engine/canvas/events/EventSystem.h"

#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/InputModules.h"
#include "engine/canvas/events/Pointers.h"

namespace engine {
namespace {

constexpr int kBeforeAllBehaviours = -1000;
/// Ends the quarrel of handlers that keep selecting each other.
constexpr int kMaxSelectionRounds = 8;

// In the order of enabling; when the front one is disabled, the next becomes current.
std::vector<Handle<EventSystem>> s_systems;

InputModule* ChooseModule(const GameObject& object) {
    InputModule* chosen = nullptr;
    for (Component* component : object.Components()) {
        InputModule* module = component->IsActiveAndEnabled() ? component->As<InputModule>() : nullptr;
        // Strictly greater, so the earlier component wins a tie: priorities 1, 3, 3 give the
        // second.
        if (module && (!chosen || module->Priority() > chosen->Priority())) {
            chosen = module;
        }
    }
    return chosen;
}

}  // namespace

EventSystem::EventSystem() : m_pointers(std::make_unique<Pointers>(*this)) {}

// Defined here because `unique_ptr` needs the whole of `Pointers` to destroy it, and the header
// only declares it.
EventSystem::~EventSystem() = default;

Handle<EventSystem> EventSystem::Current() {
    return s_systems.empty() ? nullptr : s_systems.front();
}

void EventSystem::RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) const {
    results = RaycastAll(event.position);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 position) const {
    return GraphicRaycaster::RaycastAll(position);
}

bool EventSystem::IsPointerOverGameObject() const {
    return m_pointers->IsOverGraphic();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return m_pointers->IsOverGraphic(pointerId);
}

void EventSystem::SetSelectedGameObject(Handle<GameObject> selected) {
    m_wanted = selected;
    // A call from within a handler only leaves its wish in `m_wanted` for the loop below. If B's
    // `OnSelect` asks for C, the next round deselects B and selects C.
    if (std::exchange(m_isSelecting, true)) {
        return;
    }
    for (int round = 0; round < kMaxSelectionRounds && m_wanted != m_selected; ++round) {
        BaseEventData event;
        EventDispatch::Send(m_selected, &IDeselectHandler::OnDeselect, event);
        // Read after the deselect: if A's `OnDeselect` asks for C while B was wanted, C is
        // selected at once and B hears nothing.
        m_selected = m_wanted;
        EventDispatch::Send(m_selected, &ISelectHandler::OnSelect, event);
    }
    m_isSelecting = false;
}

void EventSystem::OnEnable() {
    s_systems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(s_systems, this);
    m_pointers->WithdrawAll();
}

void EventSystem::Update() {
    InputModule* module = Current() == this ? ChooseModule(*GetGameObject()) : nullptr;
    if (!module) {
        m_pointers->WithdrawAll();
        return;
    }
    BaseEventData update;
    EventDispatch::Send(m_selected, &IUpdateSelectedHandler::OnUpdateSelected, update);
    // `m_selected` is read after the send, so a selection changed by `OnUpdateSelected` already
    // counts. The module runs even when the keys are used, with null for the selection.
    module->Process(*m_pointers, update.used ? nullptr : m_selected);
}

void EventSystem::Describe(ClassBuilder<EventSystem>& type) {
    using Self = EventSystem;
    type.ExecutionOrder(kBeforeAllBehaviours)
        .Property("current", &Self::Current, Scripted)
        .Property("pixelDragThreshold", &Self::PixelDragThreshold, &Self::SetPixelDragThreshold, Saved | Scripted)
        .Property("currentSelectedGameObject", &Self::CurrentSelectedGameObject, Scripted)
        .Method("SetSelectedGameObject", &Self::SetSelectedGameObject, Scripted)
        .Method("RaycastAll", Overload<const PointerEventData&, std::vector<RaycastResult>&>(&Self::RaycastAll),
                Scripted)
        .Method("RaycastAll", Overload<Vector2>(&Self::RaycastAll), Scripted)
        .Method("IsPointerOverGameObject", Overload<>(&Self::IsPointerOverGameObject), Scripted)
        .Method("IsPointerOverGameObject", Overload<int>(&Self::IsPointerOverGameObject), Scripted);
}

}  // namespace engine
