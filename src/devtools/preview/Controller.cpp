/*
 * Holds a touch-driven camera and a reader for two JSON lists, which do not use each other. The
 * camera works from the pointer's change between frames, kept in m_lastPosition; the reader turns
 * its input into a filled object or null.
 */
#include "devtools/preview/Controller.h"

#include "core/Debugger.h"
#include "engine/base/Json.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace BraskClient {

using namespace engine;

namespace {

// An item that is not a string is kept as its JSON text, so the number 80 becomes "80" and no item
// is dropped.
std::vector<std::string> Texts(const Json::Array& items) {
    std::vector<std::string> texts;
    for (const Json& item : items) {
        texts.push_back(item.IsString() ? item.AsString() : item.Dump());
    }
    return texts;
}

}  // namespace

void Controller::Awake() {
    if (const auto camera = GetGameObject()->GetComponent<Camera>()) {
        camera->SetDepthTextureMode(DepthTextureMode::None);
    }
}

void Controller::Update() {
    const int touches = Input::TouchCount();
    if (touches == 0) {
        m_lastPosition = Vector2::Zero();
        return;
    }
    Transform& transform = *GetTransform();
    if (touches == 1) {
        // The first frame of a drag has no earlier position. Starting from the touch itself keeps
        // the view from jumping by the pointer's whole distance from the screen's origin.
        if (m_lastPosition == Vector2::Zero()) {
            m_lastPosition = Input::GetTouch(0).position;
        }
        const Vector3 pointer = Input::MousePosition();
        // Turning about the world's up axis keeps the horizon level. At a sensitivity of 1, a drag
        // from x 400 to 410 turns by 10 degrees. The tilt that follows uses the right axis as this
        // turn leaves it.
        transform.Rotate(Vector3::Up(), (pointer.x - m_lastPosition.x) * m_SensitivityX, Space::World);
        transform.Rotate(-transform.Right(), (pointer.y - m_lastPosition.y) * m_SensitivityY, Space::World);
        m_lastPosition = {pointer.x, pointer.y};
        return;
    }
    if (touches == 2) {
        // Scaled by the frame time, so the speed is m_SpeedMultiplier units a second at any frame
        // rate. Three or more fingers do nothing.
        transform.Translate(transform.Forward() * Time::DeltaTime() * m_SpeedMultiplier, Space::World);
    }
}

void Controller::Describe(ClassBuilder<Controller>& type) {
    type.Field("m_SensitivityX", &Controller::m_SensitivityX, Saved | Scripted)
        .Field("m_SensitivityY", &Controller::m_SensitivityY, Saved | Scripted)
        .Field("m_SpeedMultiplier", &Controller::m_SpeedMultiplier, Saved | Scripted)
        .Field("m_lastPosition", &Controller::m_lastPosition, Scripted);
}

std::shared_ptr<ControllerData> ControllerData::Create(const std::string& json) {
    try {
        const Json document = Json::Parse(json);
        auto data = std::make_shared<ControllerData>();
        // Valid JSON of another kind, such as a bare number, skips the lists and still gives an
        // object. A missing list throws inside the try and ends in the null below.
        if (document.IsObject()) {
            data->m_httpsArray = Texts(document.At("https").AsArray());
            data->m_httpArray = Texts(document.At("http").AsArray());
        }
        return data;
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        return nullptr;
    }
}

void ControllerData::Describe(ClassBuilder<ControllerData>& type) {
    type.Field("m_httpsArray", &ControllerData::m_httpsArray, Saved | Scripted)
        .Field("m_httpArray", &ControllerData::m_httpArray, Saved | Scripted)
        .Method("Create", &ControllerData::Create, Scripted);
}

}  // namespace BraskClient
