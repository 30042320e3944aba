/*
 * Holds two independent behaviours. One remembers the main light's transform at a dialog's start,
 * deactivates its object and reactivates it when the dialog ends; m_sceneInit says whether that
 * transform has been taken, and a scene change normally clears it. The other steps through a list
 * of strings on a timer driven by Update.
 */
#include "cutscene/LightLookAtTalkingPeople.h"

#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/Light.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/HVPipeline.h"

using namespace engine;
using Halvar::SRP::HVPipeline;

Handle<LightLookAtTalkingPeople> LightLookAtTalkingPeople::Instance() {
    if (!m_instance) {
        m_instance = FindObjectOfType<LightLookAtTalkingPeople>();
        if (!m_instance) {
            m_instance = GameObject::Create("LightLookAtTalkingPeople")->AddComponent<LightLookAtTalkingPeople>();
        }
        DontDestroyOnLoad(m_instance->GetGameObject());
    }
    return m_instance;
}

void LightLookAtTalkingPeople::Awake() {
    if (!m_instance) {
        // The first instance to register stays; a later one does not replace it.
        m_instance = this;
    }
    SceneManager::activeSceneChanged.Add(Bind(this, &LightLookAtTalkingPeople::OnActiveSceneChanged));
}

void LightLookAtTalkingPeople::OnDialogEnter(Handle<Transform> target) {
    m_isInTalk = true;
    // The pipeline is asked only while no light is remembered, so OnDialogExit reactivates the
    // same object that was switched off here.
    if (!m_sceneInit && HVPipeline::mainLight) {
        m_sceneInit = true;
        m_mainLightTrans = HVPipeline::mainLight->GetTransform();
    }
    if (target && m_sceneInit) {
        if (m_mainLightTrans) {
            m_mainLightTrans->GetGameObject()->SetActive(false);
        } else {
            // The remembered transform is gone, so the flag is cleared and the next dialog asks
            // the pipeline again.
            m_sceneInit = false;
        }
    }
}

void LightLookAtTalkingPeople::OnDialogExit() {
    m_isInTalk = false;
    if (!m_sceneInit) {
        return;
    }
    if (m_mainLightTrans) {
        m_mainLightTrans->GetGameObject()->SetActive(true);
    } else {
        m_sceneInit = false;
    }
}

void LightLookAtTalkingPeople::OnActiveSceneChanged(std::shared_ptr<Scene> /*current*/, std::shared_ptr<Scene> next) {
    // Entering the UI scene in mid-talk keeps the transform, so that OnDialogExit can still switch
    // the light on.
    if (m_isInTalk && m_sceneInit && next && next->Name() == m_uiSceneName) {
        return;
    }
    m_isInTalk = false;
    m_sceneInit = false;
    m_mainLightTrans = nullptr;
}

void LightLookAtTalkingPeople::OnDestroy() {
    m_isInTalk = false;
    SceneManager::activeSceneChanged.Remove(Bind(this, &LightLookAtTalkingPeople::OnActiveSceneChanged));
    m_sceneInit = false;
    m_mainLightTrans = nullptr;
    // A duplicate that is destroyed must not clear the handle to the registered instance.
    if (m_instance.Get() == this) {
        m_instance = nullptr;
    }
}

void StringAnimation::OnEnable() {
    m_cuTime = 0;
    m_index = 0;
    // The length is taken on enabling, so strings appended later are not shown until the next
    // enable.
    m_strLenth = static_cast<int>(TextLs.size());
}

void StringAnimation::Update() {
    if (m_strLenth < 1) {
        return;
    }
    // The frame that fires adds no time. With an interval of 0.5 and frames of 0.25, two frames
    // fill the timer and the third shows the string.
    if (m_cuTime >= deltaTime) {
        // The second test covers a list that has shrunk since OnEnable.
        if (m_index < m_strLenth && static_cast<size_t>(m_index) < TextLs.size()) {
            if (UItext) {
                UItext->SetText(TextLs[static_cast<size_t>(m_index)]);
            }
            ++m_index;
        } else {
            // Wrapping uses up an interval without changing the text, so the last string stands
            // for two: A, B, B, A.
            m_index = 0;
        }
        m_cuTime = 0;
    } else {
        m_cuTime += Time::DeltaTime();
    }
}

void LightLookAtTalkingPeople::Describe(ClassBuilder<LightLookAtTalkingPeople>& type) {
    using Self = LightLookAtTalkingPeople;
    type.Property("Instance", &Self::Instance, Scripted)
        .Property("IsInTalk", &Self::IsInTalk, Scripted)
        .Method("OnDialogEnter", &Self::OnDialogEnter, Scripted)
        .Method("OnDialogExit", &Self::OnDialogExit, Scripted);
}

void StringAnimation::Describe(ClassBuilder<StringAnimation>& type) {
    using Self = StringAnimation;
    type.Field("UItext", &Self::UItext, Saved)
        .Field("TextLs", &Self::TextLs, Saved)
        .Field("deltaTime", &Self::deltaTime, Saved);
}
