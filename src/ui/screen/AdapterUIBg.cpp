/*
 * Multiplies a background's scale or size by a growth factor taken from `AdapterMgr`. Until a
 * manager exists, `Init` keeps rescheduling itself by name, which is why it is registered in
 * `Describe`; the growth is applied after the wait, so retries do not add up.
 */
#include "ui/screen/AdapterUIBg.h"

#include "engine/canvas/RectTransform.h"
#include "ui/screen/AdapterMgr.h"

using namespace engine;

void AdapterUIBg::Init() {
    if (!AdapterMgr::m_Instance) {
        Invoke("Init", Time::DeltaTime());
        return;
    }
    const float growth = Growth(*AdapterMgr::m_Instance);
    if (growth <= 1) {
        return;
    }
    if (!m_bChangeSizeDelta) {
        GetTransform()->SetLocalScale(GetTransform()->LocalScale() * growth);
    } else if (const Handle<RectTransform> rect = GetComponent<RectTransform>()) {
        rect->SetSizeDelta(rect->SizeDelta() * growth);
    }
}

float AdapterUIBg::Growth(const AdapterMgr& manager) const {
    if (m_Size.x == 0 || m_Size.y == 0) {
        return manager.m_Scale;
    }
    // A background drawn 1920 wide on a canvas 2400 wide grows by 1.25.
    const float own = AdapterMgr::FollowsWidth() ? manager.m_Height / m_Size.y : manager.m_Width / m_Size.x;
    return own > 1 ? own : manager.m_Scale;
}

void AdapterUIBg::Describe(ClassBuilder<AdapterUIBg>& type) {
    type.Field("m_Size", &AdapterUIBg::m_Size, Saved)
        .Field("m_bChangeSizeDelta", &AdapterUIBg::m_bChangeSizeDelta, Saved)
        .Method("Init", &AdapterUIBg::Init, ByName);
}
