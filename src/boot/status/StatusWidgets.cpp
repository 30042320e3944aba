/*
 * Runs the timed refresh of the battery and signal displays. The base class counts down and calls
 * Refresh, which each widget forwards to its own update; the flag passed along is false at the
 * start, to force a full drawing, and true afterwards. Each widget keeps what it last saw, to
 * compare with the next reading.
 */
#include "boot/status/StatusWidgets.h"

#include "engine/base/Format.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "net/NetworkManager.h"

using namespace engine;

namespace {

constexpr int kSlowPing = 500;

}  // namespace

void StatusWidget::Update() {
    interval -= Time::DeltaTime();
    if (interval <= 0) {
        interval = m_interval;
        Refresh(true);
    }
}

void UIShowBattery::UpdateBattery(bool checkStatus) {
    const BatteryStatus status = SystemInfo::GetBatteryStatus();
    // The exchange comes first so that the new status is stored even on a forced refresh. Only the
    // visibility waits for a change; the level below is also written when the status is the same.
    if (std::exchange(m_status, status) != status || !checkStatus) {
        m_visibleObj->SetActive(status != BatteryStatus::Unknown);
        if (status == BatteryStatus::Unknown) {
            return;
        }
    }
    const float measured = SystemInfo::BatteryLevel();
    // A level of -1 is no reading and is shown as full.
    const float level = measured == -1 ? 1 : measured;
    if (m_normalImage) {
        m_normalImage->SetFillAmount(level);
    }
    if (m_normalSlider) {
        m_normalSlider->SetValue(level);
    }
    if (m_chargingSlider) {
        m_chargingSlider->GetGameObject()->SetActive(status == BatteryStatus::Charging);
        m_chargingSlider->SetValue(level);
    }
}

void UIShowSignal::UpdateSignal(bool checkType) {
    const NetworkReachability kind = Application::InternetReachability();
    const int ping = BraskClient::Net::NetworkManager::Ping;
    m_Ping->SetText(Format("{0}ms", ping));
    // True when the old and new ping lie on the same side of 500: 480 then 520 gives 20 * -20, so
    // the icons are set again. Exactly 500 gives 0 and also leads to a redraw. The 64 bits keep
    // the product from overflowing.
    const bool isOnSameSide = (int64_t{ping} - kSlowPing) * (int64_t{m_PingValue} - kSlowPing) > 0;
    if (checkType && kind == m_Type && isOnSameSide) {
        return;
    }
    m_Type = kind;
    m_PingValue = ping;

    const Icon icons[] = {m_ComputeObj, m_DataObj, m_WifiObj, m_ComputeObjRw, m_DataObjRw, m_WifiObjRw};
    // The kind's number picks one of the first three icons, so their order must follow the enum.
    // Number 2 at 620 ms gives 5, the last icon; exactly 500 ms keeps the normal look.
    const int shown = static_cast<int>(kind) + (ping > kSlowPing ? 3 : 0);
    for (int index = 0; index < std::ssize(icons); ++index) {
        icons[index]->SetActive(index == shown);
    }
}

void StatusWidget::Describe(ClassBuilder<StatusWidget>& type) {
    type.Field("m_interval", &StatusWidget::m_interval, Saved);
}

void UIShowBattery::Describe(ClassBuilder<UIShowBattery>& type) {
    type.Field("m_visibleObj", &UIShowBattery::m_visibleObj, Saved)
        .Field("m_normalSlider", &UIShowBattery::m_normalSlider, Saved)
        .Field("m_chargingSlider", &UIShowBattery::m_chargingSlider, Saved)
        .Field("m_normalImage", &UIShowBattery::m_normalImage, Saved);
}

void UIShowSignal::Describe(ClassBuilder<UIShowSignal>& type) {
    type.Field("m_ComputeObj", &UIShowSignal::m_ComputeObj, Saved)
        .Field("m_DataObj", &UIShowSignal::m_DataObj, Saved)
        .Field("m_WifiObj", &UIShowSignal::m_WifiObj, Saved)
        .Field("m_ComputeObjRw", &UIShowSignal::m_ComputeObjRw, Saved)
        .Field("m_DataObjRw", &UIShowSignal::m_DataObjRw, Saved)
        .Field("m_WifiObjRw", &UIShowSignal::m_WifiObjRw, Saved)
        .Field("m_Ping", &UIShowSignal::m_Ping, Saved);
}
