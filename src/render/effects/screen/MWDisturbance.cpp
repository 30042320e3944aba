/*
 * Records a copy of the camera's picture into a temporary texture for shaders to read. OnEnable
 * makes the buffer once and attaches it to the camera, OnPreCull refills it before each cull, and
 * OnDisable detaches it but keeps it for the next enable. The copy material comes from Start.
 */
#include "render/effects/screen/MWDisturbance.h"

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Material.h"
#include "render/ShaderManager.h"

using namespace engine;

void MWDisturbance::Start() {
    m_grab = kGrabTexture;
    m_shader = ShaderManager::ShaderFind(kCopyShader);
    if (m_shader) {
        m_mat = CreateObject<Material>(m_shader);
    }
}

void MWDisturbance::OnEnable() {
    if (!m_cb) {
        m_cb = std::make_shared<CommandBuffer>(kBufferName);
    }
    if (!m_camera) {
        m_camera = Camera::Current();
    }
    if (m_camera) {
        m_camera->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, m_cb);
    }
}

void MWDisturbance::OnDisable() {
    if (m_camera) {
        m_camera->RemoveCommandBuffer(CameraEvent::BeforeForwardAlpha, m_cb);
    }
}

void MWDisturbance::OnPreCull() {
    if (!m_cb || !m_camera) {
        return;
    }
    // The buffer stays attached between frames, so without this the commands would pile up.
    m_cb->Clear();
    // The shift is taken modulo 32, as the hardware does, so that no count is undefined.
    const int shift = m_downSize & 31;
    // A shift of 1 turns 1920 x 1080 into 960 x 540.
    const int width = m_camera->PixelWidth() >> shift;
    const int height = m_camera->PixelHeight() >> shift;
    m_cb->GetTemporaryRT(m_grab, width, height);
    m_cb->SetRenderTarget(m_grab, LoadAction::DontCare, StoreAction::Store);
    m_cb->Blit(RenderTarget::CameraTarget(), m_grab, m_mat, 0);
    m_cb->SetRenderTarget(RenderTarget::CameraTarget());
}

void MWDisturbance::Describe(ClassBuilder<MWDisturbance>& type) {
    type.Field("m_camera", &MWDisturbance::m_camera, Saved).Field("m_downSize", &MWDisturbance::m_downSize, Saved);
}
