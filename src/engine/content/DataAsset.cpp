/*
 * Makes data assets by class name, refusing a name that is unknown or of another kind before any
 * object is made.
 */
#include "engine/content/DataAsset.h"

#include "engine/base/Error.h"

namespace engine {

Handle<DataAsset> DataAsset::CreateInstance(std::string_view className) {
    const Class* type = Class::Find(className);
    if (!type || !type->IsA(ClassOf<DataAsset>())) {
        throw Error("'{}' is not a kind of data asset.", className);
    }
    // The class was checked above, so the cast fits.
    return CreateObject(*type).As<DataAsset>();
}

void DataAsset::Describe(ClassBuilder<DataAsset>& type) {
    type.Method("CreateInstance", &DataAsset::CreateInstance, Scripted);
}

}  // namespace engine
