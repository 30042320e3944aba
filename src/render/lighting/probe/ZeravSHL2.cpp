/*
 * Lights a renderer in two stages, a bake and a write. The bake passes the probe sample through
 * scaling, reconstruction and light extraction into the packed form held by `mLightInfo`; the
 * write merges that form into the renderer's property block. `ForceUpdateSHParam` runs both in
 * this order, since a write alone would send out the result of an earlier bake. The derived kinds
 * below differ in when they ask for this.
 */
#include "render/lighting/probe/ZeravSHL2.h"

#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/lighting/LightProbes.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

const ShaderName& DaoStrength() {
    static const ShaderName name = "_DAOStrength";
    return name;
}

/// Shared by the base and its two dynamic kinds.
MaterialPropertyBlock& SharedBlock() {
    // The contents outlive each call, which is why a renderer's own block is loaded into it before
    // anything is written.
    static MaterialPropertyBlock block;
    return block;
}

}  // namespace

void ZeravSHL2::Awake() {
    if (!mLightInfo) {
        mLightInfo = std::make_unique<EncodeExtractLightInfo>(encodeMode);
    }
}

// The call is virtual, so ZeravSHL2Dynamic, which keeps this Start, runs its own override and
// records the renderer as well.
void ZeravSHL2::Start() {
    ForceUpdateSHParam();
}

void ZeravSHL2::ForceUpdateSHParam() {
    if (!shRenderer) {
        shRenderer = GetComponent<Renderer>();
    }
    // Without a renderer there is nothing to light, so the component turns itself off; it has to
    // be enabled again once a renderer exists.
    if (!shRenderer) {
        SetEnabled(false);
        return;
    }
    BakeExtractLightInfo();
    PassSHToRenderer();
}

void ZeravSHL2::BakeExtractLightInfo() {
    if (!shRenderer) {
        return;
    }
    // Scripts can call the bake directly, so it does not rely on Awake having made the packer.
    if (!mLightInfo) {
        mLightInfo = std::make_unique<EncodeExtractLightInfo>(encodeMode);
    }
    // An earlier bake leaves the usage Off, so it is set back to BlendProbes for the sample. It
    // goes Off again afterwards, so that the engine's probe lighting does not add to the extracted
    // lights.
    shRenderer->SetLightProbeUsage(LightProbeUsage::BlendProbes);
    const Vector3 point = shRenderer->GetBounds().center + offset;
    // Where the scene has no probes, the renderer would take the scene's ambient light: so does the sample.
    if (!LightProbes::GetInterpolatedProbe(point, shRenderer.Get(), mEngineSh)) {
        mEngineSh = RenderSettings::Active().AmbientProbe();
    }
    shRenderer->SetLightProbeUsage(LightProbeUsage::Off);
    // Each step reads what the one before it wrote, so the order is fixed. `mEngineSh` itself
    // stays unchanged for `SetSHCoefficients`.
    ZeravSHL2ScaledData::WrapToZeravData(mEngineSh, _scaledData);
    ZeravSH_CosConvolveProjector::Reconstruct(_scaledData, _data);
    LightExtractor::ExtractLight(_data, config, lightInfo);
    EncodeExtractLightInfo::Encode(*mLightInfo, lightInfo, encodeMode);
}

void ZeravSHL2::WritePacked(MaterialPropertyBlock& block) {
    if (mLightInfo) {
        mLightInfo->WriteToMaterialBlock(block);
    }
    if (useDAO) {
        block.SetFloat(DaoStrength(), daoParam);
    }
}

void ZeravSHL2::PassSHToRenderer() {
    if (!shRenderer) {
        return;
    }
    MaterialPropertyBlock& block = SharedBlock();
    // Reading the renderer's block first keeps the properties that other code has set on it;
    // writing only the lights would drop them.
    shRenderer->GetPropertyBlock(block);
    WritePacked(block);
    shRenderer->SetPropertyBlock(block);
}

const std::array<ShaderName, 3> ZeravSHL2::_idSHA = {ProbeConstants::Names()[0], ProbeConstants::Names()[1],
                                                     ProbeConstants::Names()[2]};
const std::array<ShaderName, 3> ZeravSHL2::_idSHB = {ProbeConstants::Names()[3], ProbeConstants::Names()[4],
                                                     ProbeConstants::Names()[5]};
const ShaderName ZeravSHL2::_idSHC = ProbeConstants::Names()[6];

// Uses the raw engine sample, not the extracted lights, so it reflects the latest bake. The values
// lie as three A vectors, three B vectors and C: for green, c = 1 takes values 1 and 4.
void ZeravSHL2::SetSHCoefficients(MaterialPropertyBlock& block) const {
    const ProbeConstants constants = ProbeConstants::From(mEngineSh);
    for (int c = 0; c < 3; ++c) {
        block.SetVector(_idSHA[c], constants.values[c]);
        block.SetVector(_idSHB[c], constants.values[3 + c]);
    }
    block.SetVector(_idSHC, constants.values[6]);
}

void ZeravSHL2::Describe(ClassBuilder<ZeravSHL2>& type) {
    BRASK_ENUM(EncodeExtractLightInfo::EncodeMode, Compact, Fast, Simple);
    BRASK_ENUM(ExtractConfig::ExtractMode, Luminance, Color);
    type.Field("isLock", &ZeravSHL2::isLock, Saved | Scripted)
        .Field("offset", &ZeravSHL2::offset, Saved | Scripted)
        .Field("config", &ZeravSHL2::config, Saved | Scripted)
        .Field("encodeMode", &ZeravSHL2::encodeMode, Saved | Scripted)
        .Field("needIBL", &ZeravSHL2::needIBL, Saved | Scripted)
        .Field("useDAO", &ZeravSHL2::useDAO, Saved | Scripted)
        .Field("daoParam", &ZeravSHL2::daoParam, Saved | Scripted)
        .Field("shRenderer", &ZeravSHL2::shRenderer, Saved | Scripted)
        .Method("ForceUpdateSHParam", &ZeravSHL2::ForceUpdateSHParam, Scripted)
        .Method("BakeExtractLightInfo", &ZeravSHL2::BakeExtractLightInfo, Scripted)
        .Method("SetSHCoefficients", &ZeravSHL2::SetSHCoefficients, Scripted);
}

void ZeravSHL2Dynamic::Update() {
    if (!shRenderer) {
        return;
    }
    // The flag starts out true, so the first Update with a renderer bakes even if nothing has
    // moved.
    if (mNeedUpdateParam || CheckUpdate()) {
        mNeedUpdateParam = false;
        RecordRendererInfo();
        ForceUpdateSHParam();
    }
}

bool ZeravSHL2Dynamic::CheckUpdate() const {
    if (!shRenderer) {
        return false;
    }
    if (shRenderer->InstanceId() != mLastSHRenderHash) {
        return true;
    }
    // The limit is a squared distance, so it stands for 0.00001 units: a step of 0.001 gives
    // 0.000001 and triggers a bake. The comparison is with the last recorded position, so slow
    // drift adds up. Rotation alone does not count.
    return (shRenderer->GetTransform()->Position() - mLastSHRenderPos).SqrMagnitude() >= 1e-10f;
}

void ZeravSHL2Dynamic::RecordRendererInfo() {
    if (shRenderer) {
        mLastSHRenderHash = shRenderer->InstanceId();
        mLastSHRenderPos = shRenderer->GetTransform()->Position();
    }
}

void ZeravSHL2Dynamic::ForceUpdateSHParam() {
    ZeravSHL2::ForceUpdateSHParam();
    // Recorded after the base call, because that call may be what finds the renderer. It also
    // makes a bake asked for by a script count, so the next Update does not repeat it for the same
    // move.
    RecordRendererInfo();
}

void ZeravSHL2Dynamic::Describe(ClassBuilder<ZeravSHL2Dynamic>&) {}

// This kind has no Update and does not follow a moving renderer; call `ForceUpdateSHParam` to
// light it anew.
void ZeravSHL2DynamicLoading::Start() {
    ForceUpdateSHParam();
}

void ZeravSHL2DynamicLoading::Describe(ClassBuilder<ZeravSHL2DynamicLoading>&) {}
