#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

/// A fake volumetric beam of light: an open truncated cone along local z with a disc (the wick) capping its narrow
/// end, both fed the beam's colour, intensity, position and opening through one property block. It sits on a child of
/// the light, whose transform carries the beam's place, direction and cross-section. When asked it also publishes the
/// beam as shader globals, so that other objects receive its light; the last cone to write them wins.
class ConeCreator : public engine::Behaviour {
    BRASK_CLASS(ConeCreator, engine::Behaviour)

public:
    static inline const engine::ShaderName VOLUME_LIGHT_KEYWORD = "_CONE_EFFECT_LIGHT";

    bool IsLetOtherObjsGetLight() const { return isLetOtherObjsGetLight; }
    void SetIsLetOtherObjsGetLight(bool value);
    int Sides() const { return sides; }
    void SetSides(int value);
    int Segments() const { return segments; }
    void SetSegments(int value);
    float ConeRadiusStart() const { return coneRadiusStart; }
    void SetConeRadiusStart(float value);
    float ConeRadiusEnd() const { return coneRadiusEnd; }
    void SetConeRadiusEnd(float value);
    float LenghtZ() const { return lenghtZ; }
    void SetLenghtZ(float value);
    float Intensity() const { return intensity; }
    void SetIntensity(float value);
    const engine::Color& VolumetricColor() const { return color; }
    void SetVolumetricColor(const engine::Color& value);
    float ReceiveIntensity() const { return receiveIntensity; }
    void SetReceiveIntensity(float value);

    engine::Handle<engine::Mesh> CreateMesh() const;
    engine::Handle<engine::Mesh> CreateWickMesh() const;
    /// Rings from 2 to 20, sides at least 3; a length of 0 gives an empty mesh and an error.
    static engine::Handle<engine::Mesh> CreateConeMesh(int sides, int rings, float radiusStart, float radiusEnd,
                                                       float length);
    static engine::Handle<engine::Mesh> CreateWickMesh(int sides, float radiusStart);

    bool isLetOtherObjsGetLight = false;
    int sides = 3;
    int segments = 3;
    float coneRadiusStart = 1;
    float coneRadiusEnd = 1;
    float lenghtZ = 2;
    float intensity = 5;
    engine::Color color = {1, 0, 0, 1};
    float receiveIntensity = 5;
    float scaleWidth = 1;   ///< The parent's local x scale.
    float scaleHeight = 1;  ///< The parent's local y scale.
    engine::Handle<engine::GameObject> wick;

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Gives the filter a mesh that this cone made, and destroys the one it made before; a mesh it did not make is
    /// left to its owner.
    static void GiveMesh(engine::MeshFilter& filter, engine::Handle<engine::Mesh>& own,
                         engine::Handle<engine::Mesh> made);
    void OnMeshParamsChange();
    void InitForEditorMode();
    void InitWick();
    void UpdateMaterial();
    void SetGlobalShaderParems() const;
    void EnableVolumeLightKeyword();
    void AdjustLightScale() const;

    engine::Handle<engine::MeshRenderer> m_meshRenderer;
    engine::Handle<engine::MeshFilter> m_meshFilter;
    engine::Handle<engine::MeshRenderer> m_wickMeshRenderer;
    engine::Handle<engine::MeshFilter> m_wickMeshFilter;
    engine::Handle<engine::Mesh> m_coneMesh;  ///< The last cone mesh made here, which only this component holds.
    engine::Handle<engine::Mesh> m_wickMesh;  ///< The last wick mesh made here.
    engine::MaterialPropertyBlock m_materialPropertyBlock;
    bool m_hasPropertyBlock = false;
    bool enableVolumeLightKeyword = false;  ///< This cone switched the keyword on.
};
