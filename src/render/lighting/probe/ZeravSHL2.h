#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/lighting/SphericalHarmonics.h"
#include "engine/scene/Behaviour.h"
#include "render/lighting/probe/EncodeExtractLightInfo.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

/// Lights one renderer from the scene's light probes through a few extracted lights, in place of the engine's own
/// per-object probe lighting: a bake samples the probes at the renderer's bounds, draws lights out of the sample and
/// packs them; a write puts the packed vectors into the renderer's property block. The base bakes at start and on
/// `ForceUpdateSHParam`; after a bake the renderer's own probe lighting stays off. Main thread only: bakes share
/// scratch data, and each class one property block.
class ZeravSHL2 : public engine::Behaviour {
    BRASK_CLASS(ZeravSHL2, engine::Behaviour)

public:
    bool isLock = false;  ///< For scripts.
    engine::Vector3
        offset;  ///< Added, in world space, to the centre of the renderer's bounds to give the sample point.
    ExtractConfig config;
    EncodeExtractLightInfo::EncodeMode encodeMode = EncodeExtractLightInfo::EncodeMode::Simple;
    bool needIBL = false;  ///< For scripts.
    bool useDAO = false;   ///< Writes "_DAOStrength" = `daoParam` with the lights.
    float daoParam = 1;
    engine::Handle<engine::Renderer> shRenderer;

    virtual void ForceUpdateSHParam();
    void BakeExtractLightInfo();
    void PassSHToRenderer();
    /// The engine's seven per-object probe constants of the last sample, into `block`.
    void SetSHCoefficients(engine::MaterialPropertyBlock& block) const;

    const EncodeExtractLightInfo* LightInfo() const { return mLightInfo.get(); }
    const ExtractLightInfo& GetLightInfo() const { return lightInfo; }

protected:
    void Awake() override;
    void Start() override;

    /// The packed lights, and "_DAOStrength" while `useDAO`.
    void WritePacked(engine::MaterialPropertyBlock& block);

    std::unique_ptr<EncodeExtractLightInfo> mLightInfo;
    engine::SphericalHarmonics mEngineSh{};

private:
    // The engine's per-object probe constants: A and B for red, green and blue, and C.
    static const std::array<engine::ShaderName, 3> _idSHA;
    static const std::array<engine::ShaderName, 3> _idSHB;
    static const engine::ShaderName _idSHC;

    ZeravSHL2ScaledData _scaledData;
    ZeravSHL2Data _data;
    ExtractLightInfo lightInfo;
};

/// Lights every renderer under a character from one sample at its last renderer. It bakes again once it has moved
/// `updateMoveThresh` (squared metres) and `updateThresh` seconds have passed, after `forceIdleUpdateThresh` seconds in
/// any case, and at once when the active scene changes.
class ZeravSHL2Character : public ZeravSHL2 {
    BRASK_CLASS(ZeravSHL2Character, ZeravSHL2)

public:
    float updateThresh = 1;
    float forceIdleUpdateThresh = 3;
    float updateMoveThresh = 1;
    float LightProbeScale = 0.8f;  ///< The last "_SHLightScale" written.

    void ForceUpdateSHParam() override;
    void InitRenderGroup(bool isRefreshRenders);
    bool CheckUpdate();
    void RecordRendererInfo();
    void PassSHToRenderers();
    void UpdateLightProbeScale(float lightProbeScale, bool isLocalPlayer, bool isRefreshRenders,
                               bool isOtherShouldReset);
    void ResetParam();
    void OnDispose();

    const std::vector<engine::Handle<engine::Renderer>>& RenderGroup() const { return mRenderGroup; }

protected:
    void Start() override;
    void Update() override;

private:
    bool mNeedUpdateParam = true;
    int mLastSHRenderHash = 0;
    engine::Vector3 mLastSHRenderPos;
    std::string mLastScene;
    float m_UpdateTimer = 0;
    std::vector<engine::Handle<engine::Renderer>> mRenderGroup;
};

/// Bakes again in every frame in which its renderer has moved or been replaced.
class ZeravSHL2Dynamic : public ZeravSHL2 {
    BRASK_CLASS(ZeravSHL2Dynamic, ZeravSHL2)

public:
    void ForceUpdateSHParam() override;
    bool CheckUpdate() const;
    void RecordRendererInfo();

protected:
    void Update() override;

private:
    bool mNeedUpdateParam = true;
    int mLastSHRenderHash = 0;
    engine::Vector3 mLastSHRenderPos;
};

/// Bakes once, at start.
class ZeravSHL2DynamicLoading : public ZeravSHL2 {
    BRASK_CLASS(ZeravSHL2DynamicLoading, ZeravSHL2)

protected:
    void Start() override;
};
