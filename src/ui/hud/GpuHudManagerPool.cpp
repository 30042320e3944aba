/*
 * Keeps a pool object alive across scenes and has it draw images, texts and health bars, in that
 * order, in the late update. Instance creates the pool on first use and Init fills it with the
 * managers; LateUpdate hands each its material from GpuHudSettings. OnDestroy releases them and
 * clears the shared handle, so the next Instance call starts over.
 */
#include "ui/hud/GpuHudManagerPool.h"

#include <cxxabi.h>

#include "engine/base/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "ui/hud/GpuHudSettings.h"

namespace GpuHud {

using namespace engine;

namespace {

constexpr const char* kPoolName = "GpuHudManagerPool";
constexpr int kImageStride = 36;
constexpr int kTextStride = 56;
constexpr int kHealthBarStride = 48;
constexpr int kDrawsLast = 10000;

}  // namespace

Handle<GpuHudManagerPool> GpuHudManagerPool::Instance() {
    if (m_Instance) {
        return m_Instance;
    }
    Handle<GameObject> holder = GameObject::Find(kPoolName);
    if (!holder) {
        holder = GameObject::Create(kPoolName);
    }
    // The handle is set before Init runs, so a call to Instance from within Init returns this pool
    // instead of starting a second setup.
    m_Instance = holder->GetOrAddComponent<GpuHudManagerPool>();
    DontDestroyOnLoad(holder.Get());
    m_Instance->Init();
    return m_Instance;
}

void GpuHudManagerPool::Init() {
    Generate<ImageManager>().Init(1, kImageStride);
    const Handle<GpuHudSettings> settings = GpuHudSettings::Instance();
    Generate<TextManager>().Init(settings ? settings->MaxTextLength : 0, kTextStride);
    Generate<HealthBarManager>().Init(1, kHealthBarStride);
}

void GpuHudManagerPool::LateUpdate() {
    if (!m_Instance) {
        return;
    }
    const Handle<GpuHudSettings> settings = GpuHudSettings::Instance();
    if (!settings) {
        return;
    }
    const GpuHudManagerPool& pool = *m_Instance;
    if (ImageManager* images = pool.Get<ImageManager>()) {
        images->LateDraw(settings->ImageStyleMaterial);
    }
    if (TextManager* texts = pool.Get<TextManager>()) {
        texts->LateDraw(settings->TextStyleMaterial);
    }
    if (HealthBarManager* bars = pool.Get<HealthBarManager>()) {
        bars->LateDraw(settings->HealthBarStyleMaterial);
    }
}

void GpuHudManagerPool::OnDestroy() {
    // Another component of this type going away must not reset the handle while the registered
    // pool is still in use.
    if (m_Instance.Get() != this) {
        return;
    }
    for (const auto& [type, manager] : m_Managers) {
        manager->OnRelease();
    }
    m_Instance = {};
}

void GpuHudManagerPool::WarnTwice(const char* className) {
    int status = 0;
    char* readable = abi::__cxa_demangle(className, nullptr, nullptr, &status);
    const std::string name = status == 0 && readable ? readable : className;
    // __cxa_demangle returns malloc'd memory that the caller frees. By now name has its own copy,
    // and freeing null after a failure does nothing.
    std::free(readable);
    Log::Warning(name + " has been added Before");
}

void GpuHudManagerPool::Describe(ClassBuilder<GpuHudManagerPool>& type) {
    // After the components that move plates in their own late step.
    type.ExecutionOrder(kDrawsLast).Property("Instance", &GpuHudManagerPool::Instance, Scripted);
}

}  // namespace GpuHud
