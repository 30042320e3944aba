#pragma once

#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "ui/hud/GpuHudShaderData.h"

namespace engine {
class DistanceFieldFont;
class Sprite;
}  // namespace engine

template <class T>
class GpuHudStyleDataAccessor;

namespace GpuHud {

/// What an element sees of its style.
template <class T>
class IGpuHudStyle {
public:
    virtual ~IGpuHudStyle() = default;
    /// The origin record of the style's current state.
    virtual T ShaderOriginData() = 0;
    /// Writes all records of the element, in the state of the element's plate.
    virtual void RebuildShaderData(GpuHudStyleDataAccessor<T>& accessor) = 0;
};

/// One element of a plate description, with an origin record for each of the plate's states. Styles are shared by
/// every plate of their asset, so `m_StateIdx` is scratch: each rebuild sets it to its plate's state first.
template <class T>
class GpuHudStyleBase : public IGpuHudStyle<T> {
public:
    virtual int StateCount() const { return static_cast<int>(m_ShaderOriginData.size()); }
    /// Keeps the first states, adds zeros, and keeps the current state among them.
    virtual void StateCount(int count);
    T ShaderOriginData() override;
    /// Editing: removes the state from each per-state list.
    virtual void RemoveStateAt(int idx);

    const std::string& Name() const { return m_Name; }

    /// Replaces the array by one without entry `idx`; an empty array is left alone.
    template <class E>
    static void RemoveAt(std::vector<E>& array, int idx);

    int m_StateIdx = 0;
    std::vector<T> m_ShaderOriginData;
    std::string m_Name;

protected:
    /// Selects the plate's state, and gives its origin record. Throws for a state that the style lacks.
    const T& SelectState(const GpuHudStyleDataAccessor<T>& accessor);
    /// Clamps the state into the states there are, 0 when there are none.
    void ClampState();
};

class GpuHudImageStyleAsset : public GpuHudStyleBase<ImageStyleShaderData> {
    BRASK_CLASS(GpuHudImageStyleAsset)

public:
    void StateCount(int count) override;
    using GpuHudStyleBase::StateCount;
    /// Also refreshes the current origin's `UVRect` from the state's sprite.
    ImageStyleShaderData ShaderOriginData() override;
    void RemoveStateAt(int idx) override;
    void RebuildShaderData(GpuHudStyleDataAccessor<ImageStyleShaderData>& accessor) override;

    /// The current state's.
    engine::Handle<engine::Sprite> sprite() const;
    /// Zero without a sprite; else that of the current state's sprite, which is also stored in its origin record.
    engine::Vector4 UVRect();

    std::vector<engine::Handle<engine::Sprite>> m_Sprites;
    bool preserveAspect = false;  ///< For editing.
};

class GpuHudTextStyleAsset : public GpuHudStyleBase<TextStyleShaderData> {
    BRASK_CLASS(GpuHudTextStyleAsset)

public:
    void StateCount(int count) override;
    using GpuHudStyleBase::StateCount;
    void RemoveStateAt(int idx) override;
    /// Lays out the glyphs, centred on the anchor, and writes every slot: those past the text are zero.
    void RebuildShaderData(GpuHudStyleDataAccessor<TextStyleShaderData>& accessor) override;

    /// The current state's.
    std::string Text() const;
    engine::Handle<engine::DistanceFieldFont> FontAsset() const;

    float m_CharacterSpacing = 0;  ///< Added after each glyph, in scaled units.
    std::vector<std::string> m_Texts;
    std::vector<engine::Handle<engine::DistanceFieldFont>> m_FontAssets;
};

class GpuHudHealthBarStyleAsset : public GpuHudStyleBase<HealthBarStyleShaderData> {
    BRASK_CLASS(GpuHudHealthBarStyleAsset)

public:
    /// Clamps the element's fill to 0..1, and writes the fill's edge and the bar's stretched width.
    void RebuildShaderData(GpuHudStyleDataAccessor<HealthBarStyleShaderData>& accessor) override;

    float m_UVRect2Z = 0;  ///< Divided by the fill gives the width of the bar's rectangle.
};

}  // namespace GpuHud
