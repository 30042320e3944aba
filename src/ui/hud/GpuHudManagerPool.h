#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "engine/scene/Behaviour.h"
#include "ui/hud/GpuHudManagers.h"
#include "ui/hud/GpuHudShaderData.h"

namespace GpuHud {

/// Holds the HUD's display managers and draws them every late frame. It lives on the object "GpuHudManagerPool",
/// which the first element makes and which outlasts scene loads. Destroying it releases every buffer; the next
/// element makes a new pool.
class GpuHudManagerPool : public engine::Behaviour {
    BRASK_CLASS(GpuHudManagerPool, engine::Behaviour)

public:
    using ImageManager = GpuHudDisplayManager<ImageStyleShaderData>;
    using TextManager = GpuHudDisplayManager<TextStyleShaderData>;
    using HealthBarManager = GpuHudDisplayManager<HealthBarStyleShaderData>;

    static engine::Handle<GpuHudManagerPool> Instance();

    /// Makes and registers one unless one is registered; warns of a second.
    template <class T>
    T& Generate();
    /// Null when none is registered.
    template <class T>
    T* Get() const;
    void Init();

    static inline engine::Handle<GpuHudManagerPool> m_Instance;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void WarnTwice(const char* className);

    std::map<std::type_index, std::unique_ptr<IGpuHudManager>> m_Managers;
};

template <class T>
T& GpuHudManagerPool::Generate() {
    if (m_Managers.contains(typeid(T))) {
        WarnTwice(typeid(T).name());
    } else {
        m_Managers.emplace(typeid(T), GpuHudManager<T>::Generate());
    }
    return *Get<T>();
}

template <class T>
T* GpuHudManagerPool::Get() const {
    const auto found = m_Managers.find(typeid(T));
    return found != m_Managers.end() ? static_cast<T*>(found->second.get()) : nullptr;
}

}  // namespace GpuHud
