/*
 * Opens a relic feature's switch and its three overridable methods to scripts; calls made through
 * them reach the derived class's version, as the methods are virtual.
 */
#include "world/features/collection/BaseCollectionFeature.h"

using namespace engine;

namespace BraskClient::Collection {

void BaseCollectionFeature::Describe(ClassBuilder<BaseCollectionFeature>& type) {
    type.Field("isEnabled", &BaseCollectionFeature::isEnabled, Saved | Scripted)
        .Method("Toggle", &BaseCollectionFeature::Toggle, Scripted)
        .Method("Clear", &BaseCollectionFeature::Clear, Scripted)
        .Method("UpdateProperty", &BaseCollectionFeature::UpdateProperty, Scripted);
}

}  // namespace BraskClient::Collection
