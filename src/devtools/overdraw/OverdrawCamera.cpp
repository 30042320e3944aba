/*
 * Places one camera over the world origin and draws its target texture across the screen through a
 * visualizer material. The two components meet in the static `Instance`, which the first camera
 * sets in `Awake` and clears when it is destroyed. The display reads it anew at each GUI call, so
 * either component may come first or go away.
 */
#include "devtools/overdraw/OverdrawCamera.h"

#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/gui/Gui.h"
#include "engine/math/Plane.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace Halvar::SRP {

void OverdrawCamera::Awake() {
    RTCamera = GetComponent<Camera>();
    // The height has to be set before `FocusOnOrigin`, which casts its ray from this position.
    GetTransform()->SetPosition({0, height, 0});
    if (Instance) {
        Log::Error("OverdrawCamera Instance already exist!");
        Destroy(this);
    } else {
        Instance = this;
    }
    FocusOnOrigin();
}

void OverdrawCamera::OnDestroy() {
    // A rejected duplicate also ends up here, and must not clear the handle of the camera that is
    // in use.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void OverdrawCamera::FocusOnOrigin() {
    Transform& transform = *GetTransform();
    const Ray ray(transform.Position(), transform.Forward());
    const Plane ground(Vector3::Up(), Vector3::Zero());
    float enter = 0;
    if (ground.Raycast(ray, enter)) {
        // The ray's hit on the ground tells how far the view is off. From (0, 8.99, 0), looking
        // down at 45 degrees towards +z, the hit is (0, 0, 8.99), so the camera moves to z = -8.99
        // and keeps its height and rotation. A ray that misses the ground leaves it in place.
        const Vector3 hit = ray.GetPoint(enter);
        transform.SetPosition(transform.Position() + Vector3(-hit.x, 0, -hit.z));
    }
}

void OverdrawCamera::Describe(ClassBuilder<OverdrawCamera>& type) {
    type.Property(
            "Instance", +[] { return Instance; }, Scripted)
        .Field("RTCamera", &OverdrawCamera::RTCamera, Scripted)
        .Field("height", &OverdrawCamera::height, Saved | Scripted);
}

void OverdrawVisulizeCamera::Awake() {
    if (const Handle<Shader> shader = Shader::Find("Overdraw/Visualizer")) {
        m_visualizerMat = CreateObject<Material>(shader);
        m_visualizerMat->SetColor("_VisualizeMask", Color(1, 0, 0, 1));
    } else {
        Log::Error("Overdraw/Visualizer is not found: the overdraw picture cannot be shown.");
    }
}

void OverdrawVisulizeCamera::OnGUI() {
    const Handle<OverdrawCamera> source = OverdrawCamera::Instance;
    if (!source || !source->RTCamera || !source->RTCamera->TargetTexture()) {
        return;
    }
    Gui::DrawTexture({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                     source->RTCamera->TargetTexture(), m_visualizerMat);
}

void OverdrawVisulizeCamera::OnDestroy() {
    // The material was made in `Awake` and goes with this component; it is null when the shader
    // was not found.
    if (m_visualizerMat) {
        Destroy(m_visualizerMat);
    }
}

void OverdrawVisulizeCamera::Describe(ClassBuilder<OverdrawVisulizeCamera>& type) {
    type.Field("m_visualizerMat", &OverdrawVisulizeCamera::m_visualizerMat, Scripted);
}

}  // namespace Halvar::SRP
