/*
 * When the scene starts, wires the first child's children as tab buttons to the second child's
 * children by index, all through one TabGroup added to the bar.
 */
#include "customise/editor/SetupTab.h"

#include "customise/editor/TabGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

void SetupTab::Start() {
    Transform* self = GetTransform();
    if (self->ChildCount() < 2) {
        return;
    }
    _tabGroupObj = self->GetChild(0)->GetGameObject();
    _tabContentObj = self->GetChild(1)->GetGameObject();
    Transform* bar = _tabGroupObj->GetTransform();
    Transform* contents = _tabContentObj->GetTransform();
    // With 3 buttons and 2 contents, GetChild(2) below would have no partner, so nothing is added
    // unless the counts match.
    if (bar->ChildCount() != contents->ChildCount()) {
        return;
    }
    const Handle<TabGroup> group = _tabGroupObj->AddComponent<TabGroup>();
    for (int k = 0; k < bar->ChildCount(); ++k) {
        const Handle<TabButton> button = bar->GetChild(k)->GetGameObject()->AddComponent<TabButton>();
        button->tabGroup = group;
        button->contentObj = contents->GetChild(k)->GetGameObject();
        // Init comes last, once the button has both its group and its content.
        button->Init();
    }
}

void SetupTab::Describe(ClassBuilder<SetupTab>& type) {
    type.Field("_tabGroupObj", &SetupTab::_tabGroupObj, Saved)
        .Field("_tabContentObj", &SetupTab::_tabContentObj, Saved);
}

}  // namespace CharacterCustomize
