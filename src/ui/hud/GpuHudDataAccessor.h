#pragma once

#include <memory>
#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

class GpuHudAsset;
class IGpuHudStyleDataAccessor;

/// One HUD plate: an element for each style of its asset, found by the style's name. Scripts make it, move it, change
/// what it shows and dispose it; letting go of it without disposing it keeps it on screen until it is collected.
/// Main thread only.
class GpuHudDataAccessor : public std::enable_shared_from_this<GpuHudDataAccessor> {
    BRASK_CLASS(GpuHudDataAccessor)

public:
    /// Makes the elements of every style (images, then texts, then health bars), off screen, and rebuilds them in
    /// `stateIdx`. `stateName` is not used. When a style cannot be made, what was made is removed again.
    static std::shared_ptr<GpuHudDataAccessor> New(engine::Handle<GpuHudAsset> asset, int stateIdx = 0,
                                                   const std::string& stateName = {});
    ~GpuHudDataAccessor();

    /// Null when the plate has no element of that name.
    std::shared_ptr<IGpuHudStyleDataAccessor> GetStyle(const std::string& name) const;
    /// Null when absent; throws when the element is of another kind.
    template <class T>
    std::shared_ptr<T> GetStyle(const std::string& name) const;

    void SetOnScreen();
    void SetOffScreen();
    /// Rebuilds every element at `Position`.
    void RefreshPosition();
    void RebuildShaderData();
    void Dispose();

    engine::Vector3 Position() const { return m_Position; }
    /// Takes effect at the next rebuild.
    void Position(const engine::Vector3& position) { m_Position = position; }

    int StateIdx = 0;  ///< Takes effect at the next rebuild.

private:
    explicit GpuHudDataAccessor(int stateIdx) : StateIdx(stateIdx) {}
    void Build(GpuHudAsset& asset);
    void Add(const std::string& name, std::shared_ptr<IGpuHudStyleDataAccessor> element);

    engine::Vector3 m_Position;
    engine::OrderedMap<std::string, std::shared_ptr<IGpuHudStyleDataAccessor>> m_StylePoolAccessorMap;
};

template <class T>
std::shared_ptr<T> GpuHudDataAccessor::GetStyle(const std::string& name) const {
    std::shared_ptr<IGpuHudStyleDataAccessor> element = GetStyle(name);
    if (!element) {
        return nullptr;
    }
    std::shared_ptr<T> cast = std::dynamic_pointer_cast<T>(element);
    if (!cast) {
        throw std::bad_cast();
    }
    return cast;
}
