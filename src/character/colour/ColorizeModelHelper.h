#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/scene/Behaviour.h"

/// The two materials of one slot of a renderer: the normal one, and the one that colourises.
struct ColorizeMaterials {
    BRASK_RECORD(ColorizeMaterials)

    /// Without `materialColorize`, a copy of `m` with the keyword "COLORIZE" serves.
    void SetData(engine::Handle<engine::Material> m, engine::Handle<engine::Material> materialColorize, int index,
                 const std::string& name);
    engine::Handle<engine::Material> GetMaterial(bool bColorize) const {
        return bColorize ? m_materialColorize : m_material;
    }

    engine::Handle<engine::Material> m_materialColorize;
    engine::Handle<engine::Material> m_material;
    int m_index = 0;
    std::string m_rendererName;  ///< Any part of the renderer's name.
};

/// What the helpers that recolour a model share: the swap of its materials, and the way of values to its renderers.
/// All of the state is saved, so a copy of a model can show it again.
class ColorizeModelHelper : public engine::Behaviour {
    BRASK_CLASS(ColorizeModelHelper, engine::Behaviour)

public:
    /// Hue, saturation and value.
    static constexpr int AREA_PROPER_NUM = 3;

    /// Collects the renderers again, inactive ones too.
    void UpdateRender() { m_renderers = GetComponentsInChildren<engine::Renderer>(true); }

    std::vector<float> m_colorizeValue;  ///< Area after area.
    std::vector<engine::Handle<engine::Renderer>> m_renderers;
    std::vector<ColorizeMaterials> m_colorizeMaterialsList;
    bool m_bColorieze = false;  ///< The colourising materials are in place.
    std::vector<engine::Handle<engine::Material>> m_copList;
    bool m_init = false;

protected:
    /// Takes the starting values of so many areas from the renderers. False when that was done before.
    bool SetUp(int areaCount);
    void UpdateMaterial(bool notColorize);

    /// Fills `m_block` from the first renderer.
    void ReadBlock() const;
    /// Puts a run of `m_colorizeValue` into `m_block`.
    void WriteValues(int first, int count) const;
    /// Gives `m_block` to every renderer.
    void ApplyBlock() const;

    /// Scratch space, which no call keeps anything in.
    static inline engine::MaterialPropertyBlock m_block;

private:
    void Swap(const ColorizeMaterials& slot);
};
