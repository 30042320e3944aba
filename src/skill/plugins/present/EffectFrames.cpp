/*
 * Drives two timeline effects: a flip-book that steps through the cells of a texture sheet, and a
 * tint with a scrolling texture. Both find their renderer in Start and then advance in
 * TimeLineUpdate by the time step they are given. The flip-book moves the texture offset of a
 * material, while the tint writes to a property block it keeps between calls. Until Start has
 * found what they need, their updates return early.
 */
#include "skill/plugins/present/EffectFrames.h"

#include "core/Debugger.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

const ShaderName& TintColor() {
    static const ShaderName s_name("_TintColor");
    return s_name;
}

const ShaderName& MainTexST() {
    static const ShaderName s_name("_MainTex_ST");
    return s_name;
}

}  // namespace

void FX_UVAnimFrames::Start() {
    mRenderer = GetComponent<Renderer>();
    if (!mRenderer) {
        SetEnabled(false);
        return;
    }
    // The cell count must be set before Reset, which checks it. It is not recomputed when Row or
    // Col change later.
    TexCount = Row * Col;
    Reset();
}

// Row and Col are tested besides their product because scripts can change them after Start, and
// both are used as divisors.
bool FX_UVAnimFrames::IsSheetEmpty() const {
    if (TexCount == 0) {
        Debugger::LogError("TimeLineUpdate TexCount == 0");
    } else if (Row == 0) {
        Debugger::LogError("TimeLineUpdate Row == 0");
    } else if (Col == 0) {
        Debugger::LogError("TimeLineUpdate Col == 0");
    } else {
        return false;
    }
    return true;
}

void FX_UVAnimFrames::Reset() {
    // OnEnable calls this before Start has found the renderer, and Start then calls it again.
    if (!mRenderer) {
        return;
    }
    curTime = 0;
    curXOffset = 0;
    curYOffset = 0;
    isEnd = false;
    curEndTime = 0;
    curCycle = Cycles;
    if (!mMat) {
        mMat = mRenderer->GetMaterial();
    }
    if (IsSheetEmpty() || !mMat) {
        return;
    }
    // One cell fills the surface: a sheet of 2 rows and 4 columns gets a scale of 0.25 by 0.5.
    mMat->SetTextureScale(textureName, {1.0f / static_cast<float>(Col), 1.0f / static_cast<float>(Row)});
    mMat->SetTextureOffset(textureName, {0, 0});
}

// Starts the pause and uses up one repeat. With Cycles at 0 the count runs below zero, which does
// not matter because Cycles is tested first wherever the count is read.
void FX_UVAnimFrames::OnEnd() {
    curTime = 0;
    isEnd = true;
    --curCycle;
}

void FX_UVAnimFrames::TimeLineUpdate(int /*frame*/, float /*time*/, float deltaTime, bool /*isJump*/) {
    if (TotalTime == 0) {
        Debugger::LogError("TimeLineUpdate TotalTime == 0");
        return;
    }
    if (IsSheetEmpty() || !mMat) {
        return;
    }
    // The last cell stays on show during the pause. The update that completes the pause goes on to
    // play, and its time step counts for the new pass as well.
    if (isEnd) {
        curEndTime += deltaTime;
        if (curEndTime < OverTime) {
            return;
        }
        isEnd = false;
        curEndTime = 0;
    }
    curTime += deltaTime;
    const float cellTime = TotalTime / static_cast<float>(TexCount);
    // With 2 rows, 4 columns and a TotalTime of 1.6, a cell lasts 0.2 s. At 0.9 s the quotient 4.5
    // gives cell 4, which is column 0 of row 1. The minimum guards against rounding up to a cell
    // past the last.
    const int cell = Mathf::Min(static_cast<int>(std::fmod(curTime, TotalTime) / cellTime), TexCount - 1);
    curXOffset = cell % Col;
    curYOffset = cell / Col;
    // Rows count from 1 less the row, not from the top row, so that offsets of later rows wrap with the texture.
    mMat->SetTextureOffset(textureName, {static_cast<float>(curXOffset) / static_cast<float>(Col),
                                         static_cast<float>(1 - curYOffset) / static_cast<float>(Row)});
    // A pass ends as soon as its last cell appears, not when that cell's time is up. With Cycles
    // at 2, the first two endings lower the count to 1 and 0, and the third disables the
    // component.
    if (curYOffset == Row - 1 && curXOffset == Col - 1) {
        if (Cycles != 0 && curCycle < 1) {
            SetEnabled(false);
        } else {
            OnEnd();
        }
    }
}

void FX_UVAnimFrames::Describe(ClassBuilder<FX_UVAnimFrames>& type) {
    type.Field("Row", &FX_UVAnimFrames::Row, Saved | Scripted)
        .Field("Col", &FX_UVAnimFrames::Col, Saved | Scripted)
        .Field("TotalTime", &FX_UVAnimFrames::TotalTime, Saved | Scripted)
        .Field("OverTime", &FX_UVAnimFrames::OverTime, Saved | Scripted)
        .Field("Cycles", &FX_UVAnimFrames::Cycles, Saved | Scripted)
        .Field("curTime", &FX_UVAnimFrames::curTime, Scripted)
        .Field("curXOffset", &FX_UVAnimFrames::curXOffset, Scripted)
        .Field("curYOffset", &FX_UVAnimFrames::curYOffset, Scripted)
        .Field("TexCount", &FX_UVAnimFrames::TexCount, Scripted)
        .Field("isEnd", &FX_UVAnimFrames::isEnd, Scripted)
        .Field("curEndTime", &FX_UVAnimFrames::curEndTime, Scripted)
        .Field("curCycle", &FX_UVAnimFrames::curCycle, Scripted)
        .Field("textureName", &FX_UVAnimFrames::textureName, Saved | Scripted)
        .Method("Reset", &FX_UVAnimFrames::Reset, Scripted)
        .Method("isContinue", &FX_UVAnimFrames::isContinue, Scripted)
        .Method("OnEnd", &FX_UVAnimFrames::OnEnd, Scripted);
}

// The default curve stays at 1, so the tint keeps its own alpha until another curve is set.
FX_Material::FX_Material() : alphaCurve(std::vector<Keyframe>{{0, 1}, {2, 1}}) {}

void FX_Material::Start() {
    // A life of zero or less schedules nothing, and the object stays.
    if (life > 0) {
        Invoke("DeleteSelf", life);
    }
    myRender = GetComponent<Renderer>();
    if (!myRender) {
        SetEnabled(false);
    }
    myMatProBlock.emplace();
}

void FX_Material::DeleteSelf() {
    Destroy(GetGameObject());
}

void FX_Material::TimeLineUpdate(int /*frame*/, float time, float deltaTime, bool /*isJump*/) {
    if (!myRender || !myMatProBlock) {
        return;
    }
    MaterialPropertyBlock& block = *myMatProBlock;
    // The curve scales the tint's alpha: 0.5 on the curve with a tint alpha of 0.5 gives 0.25.
    block.SetColor(TintColor(), {_TintColor.r, _TintColor.g, _TintColor.b, alphaCurve.Evaluate(time) * _TintColor.a});
    // With default tiling and no scrolling the block never receives this property, so the
    // material's own tiling and offset stay in force.
    if (UVTile != Vector2(1, 1) || UVSpeed != Vector2(0, 0)) {
        // The block itself remembers the offset: x and y hold the tiling, z and w the offset
        // reached so far. A speed of 0.5 and a step of 0.02 s add 0.01.
        const Vector4 st = block.GetVector(MainTexST());
        block.SetVector(MainTexST(), {UVTile.x, UVTile.y, st.z + UVSpeed.x * deltaTime, st.w + UVSpeed.y * deltaTime});
    }
    myRender->SetPropertyBlock(block);
}

void FX_Material::Describe(ClassBuilder<FX_Material>& type) {
    type.Field("life", &FX_Material::life, Saved | Scripted)
        .Field("_TintColor", &FX_Material::_TintColor, Saved | Scripted)
        .Field("alphaCurve", &FX_Material::alphaCurve, Saved | Scripted)
        .Field("UVTile", &FX_Material::UVTile, Saved | Scripted)
        .Field("UVSpeed", &FX_Material::UVSpeed, Saved | Scripted)
        .Method("DeleteSelf", &FX_Material::DeleteSelf, Scripted);
}
