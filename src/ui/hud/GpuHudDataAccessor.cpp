/*
 * Builds a HUD plate from its asset and passes each plate-wide call on to the plate's elements.
 * New creates the object, Build makes the elements and rebuilds them once, and from then on screen
 * state, position and disposal run over the same map. StateIdx and m_Position belong to the plate,
 * while the styles are shared with the asset.
 */
#include "ui/hud/GpuHudDataAccessor.h"

#include "engine/base/Error.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/MathTypes.h"
#include "engine/text/DistanceFieldFont.h"
#include "ui/hud/GpuHudAsset.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"
#include "ui/hud/GpuHudStyles.h"

using namespace engine;
using namespace GpuHud;

std::shared_ptr<GpuHudDataAccessor> GpuHudDataAccessor::New(Handle<GpuHudAsset> asset, int stateIdx,
                                                            const std::string& /*stateName*/) {
    if (!asset) {
        throw Error("A HUD plate needs its GpuHudAsset.");
    }
    // The constructor is private, which rules out std::make_shared. Building is a separate step
    // because shared_from_this needs a shared_ptr that already owns the plate; called from the
    // constructor it would throw std::bad_weak_ptr.
    std::shared_ptr<GpuHudDataAccessor> plate(new GpuHudDataAccessor(stateIdx));
    try {
        plate->Build(*asset);
    } catch (...) {
        // If the third style fails, the two elements made before it are disposed here, and the
        // caller gets the original error.
        plate->Dispose();
        throw;
    }
    return plate;
}

// The elements take their blocks out as they go, unless a script still holds one.
GpuHudDataAccessor::~GpuHudDataAccessor() = default;

void GpuHudDataAccessor::Build(GpuHudAsset& asset) {
    m_Position = asset.Position;
    const std::shared_ptr<GpuHudDataAccessor> self = shared_from_this();
    for (const std::shared_ptr<GpuHudImageStyleAsset>& style : asset.m_ImageAssetList) {
        // A null style and a style without a sprite fail alike; for the null one the message falls
        // back to an empty name and state 0.
        const Handle<Sprite> sprite = style ? style->sprite() : Handle<Sprite>();
        if (!sprite) {
            throw Error("Image style '{}' shows no sprite in its state {}.", style ? style->Name() : "",
                        style ? style->m_StateIdx : 0);
        }
        Add(style->Name(), std::make_shared<GpuHudImageStyleAccessor>(style, self, sprite->GetTexture()));
    }
    for (const std::shared_ptr<GpuHudTextStyleAsset>& style : asset.m_TextAssetList) {
        const Handle<DistanceFieldFont> font = style ? style->FontAsset() : Handle<DistanceFieldFont>();
        if (!font) {
            throw Error("Text style '{}' has no font in its state {}.", style ? style->Name() : "",
                        style ? style->m_StateIdx : 0);
        }
        Add(style->Name(), std::make_shared<GpuHudTextStyleAccessor>(style, self, font->AtlasTexture()));
    }
    for (const std::shared_ptr<GpuHudHealthBarStyleAsset>& style : asset.m_HealthBarAssetList) {
        if (!style) {
            throw Error("A health bar style of the plate is missing.");
        }
        // Health bars pass null where images give their sprite's texture and texts their font's
        // atlas.
        Add(style->Name(), std::make_shared<GpuHudHealthBarAccessor>(style, self, nullptr));
    }
    // Runs last, when the map is complete, so an element that a later style replaced is not
    // rebuilt.
    RebuildShaderData();
}

// All three kinds share one set of names: with an image and a text style both called "hp", the
// text element remains, as texts are added later.
void GpuHudDataAccessor::Add(const std::string& name, std::shared_ptr<IGpuHudStyleDataAccessor> element) {
    // A later style of the same name takes the place, and the earlier one's block goes with it.
    if (const auto found = m_StylePoolAccessorMap.find(name); found != m_StylePoolAccessorMap.end()) {
        found->second->Dispose();
    }
    m_StylePoolAccessorMap.insert_or_assign(name, std::move(element));
}

std::shared_ptr<IGpuHudStyleDataAccessor> GpuHudDataAccessor::GetStyle(const std::string& name) const {
    const auto found = m_StylePoolAccessorMap.find(name);
    return found != m_StylePoolAccessorMap.end() ? found->second : nullptr;
}

void GpuHudDataAccessor::SetOnScreen() {
    for (const auto& [name, element] : m_StylePoolAccessorMap) {
        element->SetOnScreen();
    }
}

void GpuHudDataAccessor::SetOffScreen() {
    for (const auto& [name, element] : m_StylePoolAccessorMap) {
        element->SetOffScreen();
    }
}

void GpuHudDataAccessor::RefreshPosition() {
    for (const auto& [name, element] : m_StylePoolAccessorMap) {
        element->SetPosition();
    }
}

void GpuHudDataAccessor::RebuildShaderData() {
    for (const auto& [name, element] : m_StylePoolAccessorMap) {
        element->RebuildShaderData();
    }
}

// The elements stay in the map, so GetStyle still returns them afterwards.
void GpuHudDataAccessor::Dispose() {
    for (const auto& [name, element] : m_StylePoolAccessorMap) {
        element->Dispose();
    }
}

void GpuHudDataAccessor::Describe(ClassBuilder<GpuHudDataAccessor>& type) {
    using Self = GpuHudDataAccessor;
    using FindElement = std::shared_ptr<IGpuHudStyleDataAccessor> (Self::*)(const std::string&) const;
    // GetStyle also has a template overload, so the cast names the one to register. The two
    // defaults stand for stateIdx and stateName.
    type.Method("New", &Self::New, Scripted)
        .Defaults({0, ""})
        .Method("GetStyle", static_cast<FindElement>(&Self::GetStyle), Scripted)
        .Method("Dispose", &Self::Dispose, Scripted)
        .Method("RefreshPosition", &Self::RefreshPosition, Scripted)
        .Method("RebuildShaderData", &Self::RebuildShaderData, Scripted)
        .Method("SetOnScreen", &Self::SetOnScreen, Scripted)
        .Method("SetOffScreen", &Self::SetOffScreen, Scripted)
        .Field("StateIdx", &Self::StateIdx, Scripted)
        .Property("Position", Overload<>(&Self::Position), Overload<const Vector3&>(&Self::Position), Scripted);
}
