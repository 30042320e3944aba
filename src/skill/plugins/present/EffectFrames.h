#pragma once

#include <optional>
#include <string>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "skill/plugins/Runtimes.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

/// Flip-book of a texture sheet of `Row` × `Col` cells, read left to right and row by row, over `TotalTime` a pass.
/// Between passes it pauses for `OverTime`; after `Cycles` passes more than the first it disables itself (0: never).
class FX_UVAnimFrames : public SkillScriptBase {
    BRASK_CLASS(FX_UVAnimFrames, SkillScriptBase)

public:
    int Row = 0;
    int Col = 0;
    float TotalTime = 0;
    float OverTime = 0;
    int Cycles = 0;
    float curTime = 0;
    int curXOffset = 0;
    int curYOffset = 0;
    int TexCount = 0;
    bool isEnd = false;
    float curEndTime = 0;
    int curCycle = 0;
    std::string textureName = "_MainTex";

    void Reset();
    void TimeLineUpdate(int frame, float time, float deltaTime, bool isJump) override;
    bool isContinue() const { return Cycles == 0 || curCycle > 0; }
    void OnEnd();

protected:
    void Start() override;
    void OnEnable() override { Reset(); }

private:
    /// Reports the first of the sheet's sizes that is zero.
    bool IsSheetEmpty() const;

    engine::Handle<engine::Renderer> mRenderer;
    engine::Handle<engine::Material> mMat;
};

/// Tints its renderer by "_TintColor" with an alpha that follows a curve over the game's time, tiles and scrolls the
/// main texture through the renderer's own properties, and destroys its object after `life` seconds when that is set.
class FX_Material : public SkillScriptBase {
    BRASK_CLASS(FX_Material, SkillScriptBase)

public:
    FX_Material();

    float life = 0;
    engine::Color _TintColor = {0.5f, 0.5f, 0.5f, 0.5f};
    engine::AnimationCurve alphaCurve;
    engine::Vector2 UVTile = {1, 1};
    engine::Vector2 UVSpeed;  ///< Texture offset units a second.

    void TimeLineUpdate(int frame, float time, float deltaTime, bool isJump) override;
    void DeleteSelf();

protected:
    void Start() override;

private:
    engine::Handle<engine::Renderer> myRender;
    std::optional<engine::MaterialPropertyBlock> myMatProBlock;
};
