#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/BoneControlTool.h"
#include "customise/FaceModelDataLow.h"
#include "engine/base/OrderedMap.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

/// The face of a high-detail model, which also carries the face's rig under `goBoneCtl`: groups, each with a pivot
/// that holds one control point. `initComplete` collects the control points and initialises them from the face bone
/// control table, which must have been loaded. The makeup lies in its face renderer's property block.
class FaceModelDataHigh : public FaceModelDataLow, public IFaceRigModel {
    BRASK_CLASS(FaceModelDataHigh, FaceModelDataLow)

public:
    using PivotMap = engine::OrderedMap<std::string, engine::Handle<engine::Transform>>;

    void initComplete() override;
    /// Throws for a group that the rig lacks.
    engine::Handle<engine::Transform> getBcpParentNameToTransform(const std::string& groupName) const;

    const std::vector<engine::Handle<BoneControlTool>>& BoneControlTools() const { return *_boneControlTools; }

    int GetRigBody() const override { return body; }
    engine::Handle<engine::Transform> FindBcpParent(std::string_view groupName) const override;

    engine::Handle<engine::GameObject> goBoneCtl;

private:
    std::shared_ptr<std::vector<engine::Handle<BoneControlTool>>> _boneControlTools =
        std::make_shared<std::vector<engine::Handle<BoneControlTool>>>();
    std::shared_ptr<PivotMap> _bcpParentNameToTransform = std::make_shared<PivotMap>();
};

}  // namespace CharacterCustomize
