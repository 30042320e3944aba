/*
 * Holds what clothes and hair recolouring share: swapping materials and passing numbers through a
 * property block. `SetUp` comes first, as it finds the renderers and fills the value list. After
 * that a change follows the order `ReadBlock`, `WriteValues`, `ApplyBlock`, all working on the one
 * `m_block`. Materials are swapped only when the recoloured state changes.
 */
#include "character/colour/ColorizeModelHelper.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/content/Resources.h"

using namespace engine;

namespace {

// Ordered like `m_colorizeValue`: area times 3 plus channel, both from 0. Position 5 is the value
// of the second area.
constexpr const char* m_properNameList[] = {"_ColorizeH0", "_ColorizeS0", "_ColorizeV0", "_ColorizeH1", "_ColorizeS1",
                                            "_ColorizeV1", "_ColorizeH2", "_ColorizeS2", "_ColorizeV2"};

}  // namespace

void ColorizeMaterials::SetData(Handle<Material> m, Handle<Material> materialColorize, int index,
                                const std::string& name) {
    m_material = m;
    m_materialColorize = materialColorize;
    m_index = index;
    m_rendererName = name;
    // A recoloured material that is passed in is used as it is. Otherwise one is made from a copy,
    // so the keyword does not touch the normal material. With neither, both stay null.
    if (!materialColorize && m) {
        m_materialColorize = &m->Copy();
        m_materialColorize->EnableKeyword("COLORIZE");
        Resources::UnloadWhenUnused(m_materialColorize);
    }
}

bool ColorizeModelHelper::SetUp(int areaCount) {
    // One area needs 3 values and three need 9, which is as many as `m_properNameList` has names
    // for.
    const size_t valueCount = areaCount * AREA_PROPER_NUM;
    const bool isFirst = !std::exchange(m_init, true);
    if (isFirst) {
        // Starts from the normal materials, so the first request to recolour counts as a change
        // and swaps them.
        m_bColorieze = false;
        if (m_renderers.empty()) {
            UpdateRender();
        }
        if (m_renderers.empty()) {
            // Set-up goes on after the error; the block then stays empty and applying it reaches
            // nobody.
            Debugger::LogError(Name() + ": rendererList is null");
        }
    }
    // Scripts may have cut the list short at any time.
    ReadBlock();
    // Only missing entries are read from the block, so values already stored are kept.
    while (m_colorizeValue.size() < valueCount) {
        m_colorizeValue.push_back(m_block.GetFloat(m_properNameList[m_colorizeValue.size()]));
    }
    return isFirst;
}

void ColorizeModelHelper::UpdateMaterial(bool notColorize) {
    // The new state is stored before the swaps because `Swap` reads it. A second call with the
    // same argument finds no change and returns.
    if (std::exchange(m_bColorieze, !notColorize) == !notColorize) {
        return;
    }
    for (const ColorizeMaterials& slot : m_colorizeMaterialsList) {
        Swap(slot);
    }
}

void ColorizeModelHelper::Swap(const ColorizeMaterials& slot) {
    // The slot's name need only be part of the renderer's name, and the first match in list order
    // wins, so a short name may fit several renderers.
    const auto owner = std::ranges::find_if(m_renderers, [&](const Renderer* renderer) {
        return renderer && Text::Contains(renderer->Name(), slot.m_rendererName);
    });
    if (owner == m_renderers.end()) {
        return;
    }
    m_copList = (*owner)->SharedMaterials();
    // An index outside the renderer's materials is skipped. Otherwise one entry is replaced and
    // the whole list is set again.
    if (slot.m_index >= 0 && slot.m_index < std::ssize(m_copList)) {
        m_copList[slot.m_index] = slot.GetMaterial(m_bColorieze);
        (*owner)->SetSharedMaterials(m_copList);
    }
}

void ColorizeModelHelper::ReadBlock() const {
    // Clearing first keeps old entries from lingering when there is no renderer to read. The first
    // one that is not null stands for all.
    m_block.Clear();
    const auto first = std::ranges::find_if(m_renderers, [](const Renderer* renderer) { return renderer != nullptr; });
    if (first != m_renderers.end()) {
        (*first)->GetPropertyBlock(m_block);
    }
}

void ColorizeModelHelper::WriteValues(int first, int count) const {
    // Positions must lie within both lists, so callers run `SetUp` first. First 3 with count 3
    // writes the second area.
    for (int position = first; position < first + count; ++position) {
        m_block.SetFloat(m_properNameList[position], m_colorizeValue[position]);
    }
}

void ColorizeModelHelper::ApplyBlock() const {
    // All renderers receive the same block, including what `ReadBlock` took from the first.
    for (Renderer* renderer : m_renderers) {
        if (renderer) {
            renderer->SetPropertyBlock(m_block);
        }
    }
}

void ColorizeMaterials::Describe(ClassBuilder<ColorizeMaterials>& type) {
    type.Constructor<>()
        .Field("m_materialColorize", &ColorizeMaterials::m_materialColorize, Saved | Scripted)
        .Field("m_material", &ColorizeMaterials::m_material, Saved | Scripted)
        .Field("m_index", &ColorizeMaterials::m_index, Saved | Scripted)
        .Field("m_rendererName", &ColorizeMaterials::m_rendererName, Saved | Scripted)
        .Method("SetData", &ColorizeMaterials::SetData, Scripted)
        .Method("GetMaterial", &ColorizeMaterials::GetMaterial, Scripted);
}

// `m_copList` is not saved, as `Swap` fills it anew each time it finds a renderer.
void ColorizeModelHelper::Describe(ClassBuilder<ColorizeModelHelper>& type) {
    type.Field("m_colorizeValue", &ColorizeModelHelper::m_colorizeValue, Saved | Scripted)
        .Field("m_renderers", &ColorizeModelHelper::m_renderers, Saved | Scripted)
        .Field("m_colorizeMaterialsList", &ColorizeModelHelper::m_colorizeMaterialsList, Saved | Scripted)
        .Field("m_bColorieze", &ColorizeModelHelper::m_bColorieze, Saved | Scripted)
        .Field("m_copList", &ColorizeModelHelper::m_copList, Scripted)
        .Field("m_init", &ColorizeModelHelper::m_init, Saved | Scripted)
        .Method("UpdateRender", &ColorizeModelHelper::UpdateRender, Scripted);
}
