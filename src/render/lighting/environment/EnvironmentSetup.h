#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"

#include <vector>

class EnvironmentSetup;
class AmbientLight;
class CameraLight;

/// One stack per kind of environment component: the last one enabled of those still enabled is the one in force, and
/// disabling it applies the one before. The lists live as long as the process. Main thread only.
class EnvCamAmbSetupManager {
public:
    static std::vector<engine::Handle<EnvironmentSetup>> sAliveEnvItems;
    static std::vector<engine::Handle<CameraLight>> sAliveCamLitItems;
    static std::vector<engine::Handle<AmbientLight>> sAliveAmbLitItems;

    static void RegisterEnv(EnvironmentSetup& item);
    static void RegisterCamLit(CameraLight& item);
    static void RegisterAmbLit(AmbientLight& item);
    /// Each takes the item out and applies the last one left, if any.
    static void UnRegisterAndSetEnv(EnvironmentSetup& item);
    static void UnRegisterAndSetCamLit(CameraLight& item);
    static void UnRegisterAndSetAmbLit(AmbientLight& item);
};

/// The scene's ambient colours, wind, reflection and light scales, as shader globals while it is the last one enabled.
class EnvironmentSetup : public engine::Behaviour {
    BRASK_CLASS(EnvironmentSetup, engine::Behaviour)

public:
    bool EnableAdjustBias = true;
    engine::Vector4 wind = {0.04f, 0, -0.02f, 1};
    engine::Color AmbientSky;
    engine::Color AmbientGround;
    engine::Handle<engine::Texture> sceneRefelection;  ///< A cube map.
    float GloablLightScale = 1;
    float ReflectProbeHDRScale = 3;
    float BRDFScale = 1;
    float skinScale = 0.75f;
    float fixColor = 1.5f;
    engine::Color SpecifiedIBLColorForLow = engine::Color::Black();
    engine::Handle<engine::GameObject> rotateLight;  ///< Carries the scene's `LightRotator`.
    float SpecIntensityScale = 1;

    void SetEnvironment();
    void SetValueToShader(bool setAll);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

/// The ambient colours of characters, from the sky, the horizon and the ground.
class AmbientLight : public engine::Behaviour {
    BRASK_CLASS(AmbientLight, engine::Behaviour)

public:
    engine::Color skyColor;
    engine::Color equatorColor;
    engine::Color groundColor;

    void SetAmbientLight();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The colour of the light that the camera carries onto characters.
class CameraLight : public engine::Behaviour {
    BRASK_CLASS(CameraLight, engine::Behaviour)

public:
    engine::Color col;

    void SetCameraLight();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
