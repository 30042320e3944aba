#pragma once

#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Slider;
class TextGraphic;
}  // namespace engine

/// A widget that refreshes at its start, and then every `m_interval` seconds.
class StatusWidget : public engine::Behaviour {
    BRASK_CLASS(StatusWidget, engine::Behaviour)

protected:
    explicit StatusWidget(float seconds) : m_interval(seconds) {}

    /// With `onlyOnChange`, what has not changed may be left alone.
    virtual void Refresh(bool onlyOnChange) = 0;

    void Start() override { Refresh(false); }
    void Update() override;

private:
    float m_interval;
    float interval = 0;  ///< Until the next refresh.
};

/// Shows the battery's level, and whether it is charging.
class UIShowBattery : public StatusWidget {
    BRASK_CLASS(UIShowBattery, StatusWidget)

public:
    UIShowBattery() : StatusWidget(60) {}

private:
    void Refresh(bool onlyOnChange) override { UpdateBattery(onlyOnChange); }
    void UpdateBattery(bool checkStatus);

    engine::Handle<engine::GameObject> m_visibleObj;
    // Each of these is optional.
    engine::Handle<engine::Slider> m_normalSlider;
    engine::Handle<engine::Slider> m_chargingSlider;
    engine::Handle<engine::Image> m_normalImage;
    engine::BatteryStatus m_status = engine::BatteryStatus::Unknown;
};

/// Shows the kind of network and the ping. Above 500 ms the icon is the one that warns.
class UIShowSignal : public StatusWidget {
    BRASK_CLASS(UIShowSignal, StatusWidget)

public:
    UIShowSignal() : StatusWidget(3) {}

private:
    using Icon = engine::Handle<engine::GameObject>;

    void Refresh(bool onlyOnChange) override { UpdateSignal(onlyOnChange); }
    void UpdateSignal(bool checkType);

    // No network, mobile data and a local network; then the same in the warning look.
    Icon m_ComputeObj;
    Icon m_DataObj;
    Icon m_WifiObj;
    Icon m_ComputeObjRw;
    Icon m_DataObjRw;
    Icon m_WifiObjRw;
    engine::Handle<engine::TextGraphic> m_Ping;
    engine::NetworkReachability m_Type = engine::NetworkReachability::NotReachable;
    int m_PingValue = 0;
};
