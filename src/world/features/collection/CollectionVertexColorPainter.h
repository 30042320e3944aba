#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/math/Matrix4x4.h"
#include "world/features/collection/BaseCollectionDrawer.h"

namespace BraskClient::Collection {

/// The brush that paints the relic's own vertices white in their colours, and measures completion as the share of
/// vertices painted. It sees through the relic camera (`CollectionData::camera`). One brush serves one relic.
class CollectionVertexColorPainter : public BaseCollectionDrawer {
    BRASK_CLASS(CollectionVertexColorPainter, BaseCollectionDrawer)

public:
    /// One painted mesh: a private copy, or a still of a skinned one.
    struct Info {
        BRASK_RECORD(Info)

        int count = 0;
        int dirtyCount = 0;
        engine::Handle<engine::Mesh> m_mesh;
        engine::Handle<engine::GameObject> m_meshGo;
        std::vector<uint8_t> m_dirtyAry;      ///< 1 where painted.
        std::vector<engine::Color> m_colors;  ///< Clear while dirty, white once painted.
        std::vector<engine::Vector3> m_vertexs;
        std::vector<engine::Vector3> m_normals;

        void Init(engine::Handle<engine::MeshFilter> mf);
        void Init(engine::Handle<engine::SkinnedMeshRenderer> rd);
        void Init();
        /// Paints the vertices that face the camera within the radius of the touch; answers the mesh-space position
        /// of the one nearest to it, or `INVALID_TOUCH_POS`.
        engine::Vector3 Draw(const engine::Matrix4x4& vp, engine::Vector3 cameraPos, engine::Vector3 mousePos,
                             bool isForceFinish, float sqrRadius);
    };

    std::vector<Info> m_infos;
    int m_totalCount = 0;

    void DoInit(engine::Handle<engine::GameObject> obj) override;
    engine::Vector3 Draw(engine::Vector3 mousePos, bool isForceFinish) override;
    /// Keeps the painted meshes and the keyword: the brush serves its relic to the end.
    void Clear() override;
};

}  // namespace BraskClient::Collection
