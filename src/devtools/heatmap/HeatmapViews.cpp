/*
 * Draws the heat-map window's views by swapping what the scene's renderers use and putting it back
 * afterwards. The level-of-detail view gives renderers coloured copies of their materials, while
 * the overdraw and mipmap views leave the materials in place and change the shader on them. Both
 * ways fill `m_backup` on `Enable` and empty it on `Disable`. Each replacement starts by clearing
 * that backup, so a view must be disabled before it is enabled again, or the originals are
 * forgotten. A shader that cannot be found leaves the backup empty, and restoring then does
 * nothing.
 */
#include "devtools/heatmap/HeatmapViews.h"

#include "devtools/heatmap/HeatmapUI.h"
#include "engine/base/Log.h"
#include "engine/gui/GuiLayout.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "render/ShaderManager.h"
#include "render/effects/fx/ReplaceShader.h"
#include "world/streaming/lod/MWLODGroup.h"
#include "world/streaming/lod/MWLODGroupManager.h"

#include <algorithm>
#include <array>

namespace MorwenKit::MorwenTools {

using namespace engine;
using Morwen::LOD::MWLODGroup;
using Morwen::LOD::MWLODGroupManager;

namespace {

constexpr int kLegendWidth = 450;
constexpr int kLegendHeight = 26;
// Pushes the labels below the colour strip, which starts at 5 and is 26 high, so it ends at 31.
constexpr float kLegendLabelSpace = 33;
constexpr const char* kLegendLabels =
    "         0           1           2            3           4           5           6           7";
constexpr const char* kLODManagerName = "[MWLODGroupManager]";

constexpr int kMipTextureSize = 32;
// One colour for each mip level of a 32-texel texture: 32, 16, 8, 4, 2 and 1 make six. The alpha
// is 0 at level 2 and grows towards both ends.
constexpr std::array<Color, 6> kMipColors = {{
    {0, 0, 1, 0.8f},
    {0, 0.5f, 1, 0.4f},
    {1, 1, 1, 0},
    {1, 0.7f, 0, 0.2f},
    {1, 0.3f, 0, 0.6f},
    {1, 0, 0, 0.8f},
}};

}  // namespace

// The normal view.

HeatmapNone::HeatmapNone(Handle<Camera> viewCamera) : HeatmapBase(viewCamera) {
    bShowSample = false;
}

void HeatmapNone::Enable() {
    Log::Info("关闭所有热图");
}

void HeatmapNone::DrawCustomUI() {
    GuiLayout::Label("<- 点击切换ViewMode");
}

// Level-of-detail colouring.

void HeatmapLODColoration::Enable() {
    Log::Info("开启LOD热图");
    ReplaceMaterials();
}

void HeatmapLODColoration::Disable() {
    RestoreMaterials();
}

// Works through all groups, level 0 before level 1 within each. A renderer listed more than once
// ends with the colour of the last listing met.
void HeatmapLODColoration::ReplaceMaterials() {
    m_backup.clear();
    if (!s_shader) {
        s_shader = ShaderManager::ShaderFind(kShaderName);
    }
    // Without its shader the view changes nothing.
    if (!s_shader) {
        return;
    }
    for (const Handle<MWLODGroup> group : FindObjectsOfType<MWLODGroup>()) {
        // Copies, since a replaced renderer may be met again through another group.
        const std::vector<Handle<Renderer>> level0 = group->LOD0Renderers;
        const std::vector<Handle<Renderer>> level1 = group->LOD1Renderers;
        for (const Handle<Renderer> renderer : level0) {
            ReplaceRenderer(renderer, 0);
        }
        for (const Handle<Renderer> renderer : level1) {
            ReplaceRenderer(renderer, 1);
        }
    }
}

void HeatmapLODColoration::ReplaceRenderer(Handle<Renderer> renderer, int level) {
    if (!renderer) {
        return;
    }
    // On a second meeting these are already the coloured copies. A renderer with material A that
    // is listed at level 0 and then at level 1 gets a copy of A, then a copy of that copy in the
    // level 1 colour, while the backup still holds A.
    const std::vector<Handle<Material>> shared = renderer->SharedMaterials();
    // A renderer met a second time keeps its first backup, which holds its own materials.
    m_backup.try_emplace(renderer, shared);
    std::vector<Handle<Material>> replaced;
    replaced.reserve(shared.size());
    for (const Handle<Material> material : shared) {
        // One replacement for each slot, null slots included, so the renderer keeps its number of
        // materials.
        replaced.push_back(ReplacementOf(level, material));
    }
    renderer->SetSharedMaterials(replaced);
}

// Finds or makes the coloured copy for a pair of level and source, so renderers that share a
// material also share its copy. `level` indexes `HeatmapUI::colorLODs` directly and must lie
// within it; the callers here pass 0 or 1.
Handle<Material> HeatmapLODColoration::ReplacementOf(int level, Handle<Material> source) {
    for (const Replacement& replacement : s_replacements) {
        // An entry whose copy is gone is passed over, and a new one is added below.
        if (replacement.level == level && replacement.source == source && replacement.copy) {
            return replacement.copy;
        }
    }
    // The source itself is never recoloured. An empty slot has nothing to copy and gets a fresh
    // material.
    Material& copy = source ? source->Copy() : *CreateObject<Material>();
    copy.SetShader(s_shader);
    copy.SetColor("_LodColor", HeatmapUI::colorLODs[static_cast<size_t>(level)]);
    s_replacements.push_back({level, source, &copy});
    return &copy;
}

void HeatmapLODColoration::RestoreMaterials() {
    for (const auto& [renderer, materials] : m_backup) {
        // A renderer may have vanished while the view was on; its entry is skipped.
        if (renderer) {
            renderer->SetSharedMaterials(materials);
        }
    }
    m_backup.clear();
}

void HeatmapLODColoration::DrawCustomUI() {
    bShowSample = GuiLayout::Toggle(bShowSample, "开启颜色图示");
}

// Builds the legend on the first draw and reuses it afterwards. The given rectangle is ignored, as
// the strip has a fixed place.
void HeatmapLODColoration::DrawColorSample(const Rect&) {
    if (!m_sampleTexture) {
        m_sampleTexture = HeatmapUI::CreateColorSampleTexture(HeatmapUI::colorLODs, kLegendWidth, kLegendHeight);
    }
    if (m_sampleTexture) {
        const auto width = static_cast<float>(m_sampleTexture->Width());
        const auto height = static_cast<float>(m_sampleTexture->Height());
        GuiLayout::BeginArea({5, 5, width, height});
        GuiLayout::DrawTexture(m_sampleTexture, {width, height});
        GuiLayout::EndArea();
    }
    GuiLayout::Space(kLegendLabelSpace);
    GuiLayout::BeginHorizontal();
    GuiLayout::Label(kLegendLabels);
    GuiLayout::EndHorizontal();
}

Handle<MWLODGroupManager> HeatmapLODColoration::GetLODGroupManager() {
    Handle<GameObject> root = GameObject::Find(kLODManagerName);
    if (!root) {
        root = GameObject::Create(kLODManagerName);
    }
    // An existing manager is returned as it is; only one added here is reset.
    if (const Handle<MWLODGroupManager> manager = root->GetComponent<MWLODGroupManager>()) {
        return manager;
    }
    const Handle<MWLODGroupManager> manager = root->AddComponent<MWLODGroupManager>();
    manager->Reset();
    return manager;
}

// Shader replacement.

HeatmapShaderReplacement::HeatmapShaderReplacement(Handle<Camera> viewCamera, std::string shaderName)
    : HeatmapBase(viewCamera), m_shaderName(std::move(shaderName)) {
    bShowSample = false;
}

// Records each material's shader before changing it, so `RestoreShaders` can undo the work. The
// shader is looked up once and kept until a subclass drops it.
void HeatmapShaderReplacement::ReplaceShaders() {
    m_backup.clear();
    if (!m_shader) {
        m_shader = ShaderManager::ShaderFind(m_shaderName);
    }
    if (!m_shader) {
        return;
    }
    for (const Handle<Renderer> renderer : FindObjectsOfType<Renderer>()) {
        // Only the first renderer of each object counts.
        if (renderer->GetGameObject()->GetComponent<Renderer>() != renderer) {
            continue;
        }
        for (const Handle<Material> material : renderer->SharedMaterials()) {
            const Handle<Shader> shader = material ? material->GetShader() : nullptr;
            // This test also protects the backup. When two renderers share a material, the second
            // finds the view's shader already on it and skips it, so the recorded original is not
            // overwritten. That relies on the found shader reporting the name it was looked up by.
            if (shader && shader->Name() != m_shaderName) {
                m_backup.insert_or_assign(material, shader);
                material->SetShader(m_shader);
            }
        }
    }
}

void HeatmapShaderReplacement::RestoreShaders() {
    for (const auto& [material, shader] : m_backup) {
        if (material) {
            material->SetShader(shader);
        }
    }
    m_backup.clear();
}

HeatmapOverDraw::HeatmapOverDraw(Handle<Camera> viewCamera) : HeatmapShaderReplacement(viewCamera, kShaderName) {}

void HeatmapOverDraw::Enable() {
    Log::Info("开启OverDraw热图");
    // The step that each surface adds, shared with the pipeline's overdraw view.
    ReplaceShader::SetOverdrawGlobals();
    ReplaceShaders();
}

void HeatmapOverDraw::Disable() {
    RestoreShaders();
}

HeatmapMipmaps::HeatmapMipmaps(Handle<Camera> viewCamera) : HeatmapShaderReplacement(viewCamera, kShaderName) {}

void HeatmapMipmaps::Enable() {
    Log::Info("开启Mipmaps热图");
    // The global texture is set before any material gets the shader that goes with it.
    CreateMipColorTexture();
    ReplaceShaders();
}

void HeatmapMipmaps::CreateMipColorTexture() {
    // A texture that still exists is kept, and with it the global setting made when it was
    // created.
    if (m_mipColorTexture) {
        return;
    }
    m_mipColorTexture = CreateObject<Texture2D>(kMipTextureSize, kMipTextureSize, TextureFormat::RGBA32, true, false);
    // Blends between neighbouring levels, so the tints change gradually instead of in hard steps.
    m_mipColorTexture->SetFilterMode(FilterMode::Trilinear);
    m_mipColorTexture->SetHideFlags(HideFlags::HideAndDontSave);
    const int levels = std::min(static_cast<int>(kMipColors.size()), m_mipColorTexture->MipmapCount());
    // Every level is filled with a single colour of its own instead of a smaller picture of level
    // 0, so the colour sampled tells the level.
    for (int level = 0; level < levels; ++level) {
        const int size = std::max(1, kMipTextureSize >> level);
        const std::vector<Color> pixels(static_cast<size_t>(size) * static_cast<size_t>(size),
                                        kMipColors[static_cast<size_t>(level)]);
        m_mipColorTexture->SetPixels(pixels, level);
    }
    m_mipColorTexture->Apply(false);
    Shader::Globals().SetTexture(kTextureName, m_mipColorTexture);
}

void HeatmapMipmaps::Disable() {
    // The texture was made for this view alone.
    if (m_mipColorTexture) {
        Destroy(m_mipColorTexture);
    }
    m_mipColorTexture = nullptr;
    // Dropping the handle makes the next `Enable` look the shader up again. `RestoreShaders` needs
    // only the backup, so the order does not matter to it.
    m_shader = nullptr;
    RestoreShaders();
}

void HeatmapDrawVertex::Enable() {
    if (!m_shader) {
        m_shader = ShaderManager::ShaderFind(kShaderName);
    }
}

void HeatmapNone::Describe(ClassBuilder<HeatmapNone>&) {}

void HeatmapLODColoration::Describe(ClassBuilder<HeatmapLODColoration>& type) {
    type.Method("GetLODGroupManager", &GetLODGroupManager, Scripted);
}

void HeatmapShaderReplacement::Describe(ClassBuilder<HeatmapShaderReplacement>&) {}
void HeatmapOverDraw::Describe(ClassBuilder<HeatmapOverDraw>&) {}

void HeatmapMipmaps::Describe(ClassBuilder<HeatmapMipmaps>& type) {
    // Scripts read null here before the first `Enable` and after `Disable`.
    type.Property("MipColorTexture", &HeatmapMipmaps::MipColorTexture, Scripted);
}

void HeatmapDrawVertex::Describe(ClassBuilder<HeatmapDrawVertex>&) {}

}  // namespace MorwenKit::MorwenTools
