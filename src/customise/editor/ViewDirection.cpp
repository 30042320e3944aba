#include "customise/editor/ViewDirection.h"

namespace CharacterCustomize {

using namespace engine;

void ViewDirection::Describe(ClassBuilder<ViewDirection>& type) {
    type.Field("enableViewDir", &enableViewDir, Scripted);
}

}  // namespace CharacterCustomize
