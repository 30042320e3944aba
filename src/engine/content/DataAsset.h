#pragma once

#include "engine/object/Object.h"

namespace engine {

/// The base of assets that are nothing but saved fields: settings, tables, profiles. One comes from an ".asset" file,
/// or from `CreateObject`. Override `OnLoaded` to index what was loaded or copied.
class DataAsset : public Object {
    BRASK_CLASS(DataAsset, Object)

public:
    /// Throws unless a kind of data asset has that name.
    static Handle<DataAsset> CreateInstance(std::string_view className);

protected:
    DataAsset() = default;
};

}  // namespace engine
