/*
 * Shows the open requests of mBuffer on the loading panel. ShowLoadingPanel finds the text, keeps
 * it in mPanelText and switches the panel; RefreshText fills the text in, and does nothing until
 * it has been found.
 */
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "update/playing/DWPRuntime.h"

using namespace engine;

namespace BraskEngine {

namespace {

/// In two steps, because the panel is inactive while it is hidden, and a search of the scene would miss it.
Handle<TextGraphic> FindPanelText() {
    const auto root = GameObject::Find("BraskManager");
    const auto text =
        root ? root->GetTransform()->Find("UIManager/ViewNode/ScreenLockView/DWPLoading/UIText") : nullptr;
    return text ? text->GetComponent<TextGraphic>() : nullptr;
}

// Keeps the underscore: "ui_login" becomes "_login", while "login" stays whole.
std::string_view FromFirstUnderscore(std::string_view name) {
    const size_t underscore = name.find('_');
    return underscore == std::string_view::npos ? name : name.substr(underscore);
}

std::string_view NameOf(DWPRuntime::ResourceType type) {
    constexpr std::string_view kNames[] = {"Scene", "Resource", "File"};
    // The names must stand in the order of ResourceType, whose value is the index.
    return kNames[static_cast<int>(type)];
}

}  // namespace

void DWPRuntime::ShowLoadingPanel() {
    // A search that found nothing is repeated at the next call.
    if (mInitDone && !mPanelText) {
        mPanelText = FindPanelText();
    }
    if (mPanelText) {
        // The text's parent is what gets switched, and it shows exactly while a request is open.
        mPanelText->GetTransform()->Parent()->GetGameObject()->SetActive(!mBuffer.empty());
    }
}

void DWPRuntime::RefreshText() {
    if (!mPanelText) {
        return;
    }
    std::string text;
    size_t fileCount = 0;
    for (const DownLoadRequestBuffer& request : mBuffer) {
        text += Format("【{0}】: {1}", FromFirstUnderscore(request.resourceName), NameOf(request.resourceType));
        for (const std::string& fileName : request.fileList) {
            text += Format("{0}, ", FromFirstUnderscore(fileName));
        }
        text += "\n";
        fileCount += request.fileList.size();
    }
    mPanelText->SetText(Concat("Total: ", fileCount, "\n", text));
}

}  // namespace BraskEngine
