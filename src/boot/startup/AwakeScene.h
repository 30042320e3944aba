#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
}

/// The first scene's behaviour. It fades the logos in, reads the package's version type and loads the scene "Start".
/// Its object, "AwakeManager", lasts until the game manager hides the logo.
class AwakeScene : public engine::Behaviour {
    BRASK_CLASS(AwakeScene, engine::Behaviour)

public:
    /// Removes the on-screen log, unless the package is one that shows it.
    static void CheckDestroyLogNode();
    /// Hides the bottom text of a package that goes by another name.
    static void CheckShowBottomWord();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine ShowLogos();
    engine::Routine GetPackageVersionType();
    void FadeLogosIn();
    void LoadStartScene();

    std::vector<engine::Handle<engine::Transform>> logos;  ///< Each with a canvas group.
    engine::Handle<engine::GameObject> loading;
    std::vector<engine::Handle<engine::GameObject>> LoadingImages;
    std::vector<engine::Handle<engine::CanvasGroup>> m_cgs;  ///< Those of `logos`, in the same order.

    bool m_bAutoTurn = false;  ///< The start scene has still to be asked for.
    float m_time = 0;
    std::string CurVersionType;
};
