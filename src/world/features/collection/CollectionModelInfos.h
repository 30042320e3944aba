#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Vector4.h"

namespace BraskClient::Collection {

/// One placement record per relic model, looked up by the model's template name.
class CollectionModelInfos : public engine::DataAsset {
    BRASK_CLASS(CollectionModelInfos, engine::DataAsset)

public:
    /// How a relic model is fitted into the box and carried to the cleaning stand.
    struct Info {
        BRASK_RECORD(Info)

        std::string name;
        engine::Vector3 localScale = {1, 1, 1};
        engine::Vector3 size = {1, 1, 1};
        float radius = 2;
        float ySize = 2;
        int defectiveType = 0;
        engine::Vector4 tilingOffset = {1, 1, 0, 0};
        float radiusFactor = 1;
        float ySizeOffset = 0;
        engine::Vector3 moveOffset = {0, 0, 0};
        float moveScale = 1;

        float GetRadius() const { return radius; }
        float GetYSize() const { return ySize; }
    };

    Info defaultInfo;
    std::vector<Info> infos;

    /// The record of that name; `defaultInfo`, with an error line, for a name that no record has.
    Info GetInfo(const std::string& goName);
    /// Builds the process-wide map from the first asset asked, once.
    void CheckInit();

    /// By model name, shared by every asset once built.
    static inline std::unique_ptr<std::map<std::string, Info, std::less<>>> m_name2Infos;
};

}  // namespace BraskClient::Collection
