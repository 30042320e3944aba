/*
 * Entry shows the ripple at once and starts the clock that Update advances; staying shows it again
 * once the clock has passed the cooldown and the player has moved. Leaving stops and zeroes the
 * clock, but a ripple already showing stays until its delayed hide runs.
 */
#include "world/features/triggers/FightWallTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

bool IsLayer(const Collider& collider, std::string_view name) {
    return Layers::LayerToName(collider.GetGameObject()->Layer()) == name;
}

}  // namespace

void FightWallTrigger::Start() {
    if (effect) {
        effect->SetActive(false);
    }
}

void FightWallTrigger::Update() {
    if (m_openCD) {
        m_timer += Time::DeltaTime();
    }
}

void FightWallTrigger::ShowAt(const Vector3& position) {
    m_openCD = true;
    // Drops the hide still pending from an earlier ripple. Without this, a ripple at 0 s and
    // another at 1.6 s would both vanish at 2 s, the second after only 0.4 s.
    CancelInvoke("hideEffect");
    if (!effect) {
        return;
    }
    const Vector3 local = GetTransform()->InverseTransformPoint(position);
    // Local z is forced to 0, so the ripple follows the contact across the wall but ignores its
    // depth.
    effect->GetTransform()->SetLocalPosition({local.x, local.y, 0});
    if (m_enable) {
        effect->SetActive(false);
    }
    effect->SetActive(true);
    m_enable = true;
    Invoke("hideEffect", kShowSeconds);
}

void FightWallTrigger::hideEffect() {
    if (effect) {
        effect->SetActive(false);
    }
    m_enable = false;
}

void FightWallTrigger::OnTriggerEnter(Collider& other) {
    if (IsLayer(other, "LocalPlayer") || IsLayer(other, "Player")) {
        ShowAt(other.GetTransform()->Position());
    }
}

void FightWallTrigger::OnTriggerStay(Collider& other) {
    if (!IsLayer(other, "LocalPlayer")) {
        return;
    }
    const Vector3 position = other.GetTransform()->Position();
    if (position == m_position) {
        return;
    }
    // The comparison is strict: with CD at 1.5, a timer of exactly 1.5 still waits.
    if (m_timer > CD) {
        m_timer = 0;
        ShowAt(position);
    }
    // Stored even while the cooldown blocks a ripple, so a player who then stands still sets off
    // none when the time is up.
    m_position = position;
}

void FightWallTrigger::OnTriggerExit(Collider&) {
    m_openCD = false;
    m_timer = 0;
}

void FightWallTrigger::Describe(ClassBuilder<FightWallTrigger>& type) {
    type.Field("effect", &FightWallTrigger::effect, Saved | Scripted)
        .Field("m_enable", &FightWallTrigger::m_enable, ByName)
        .Field("m_position", &FightWallTrigger::m_position, ByName)
        .Field("m_timer", &FightWallTrigger::m_timer, ByName)
        .Field("CD", &FightWallTrigger::CD, Saved | Scripted)
        .Field("m_openCD", &FightWallTrigger::m_openCD, ByName)
        .Method("hideEffect", &FightWallTrigger::hideEffect, ByName);
}
