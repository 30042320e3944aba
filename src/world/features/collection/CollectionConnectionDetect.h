#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "world/features/collection/CollectionDebrisInfo.h"
#include "world/features/collection/CollectionEditorTrigger.h"

namespace BraskClient::Collection {

/// Holds the touch graph of a broken box's pieces and answers which of them no chain of pieces holds to the floor any
/// more. The graph is baked once per box (`DoEditorInit`) and travels with the box as authored data.
class CollectionConnectionDetect : public engine::Behaviour {
    BRASK_CLASS(CollectionConnectionDetect, engine::Behaviour)

public:
    /// Where the bake writes its graph; a setting of the content tools.
    static inline std::string savePath = "d:/__CollectionConnectionDetect.json";
    /// The detector that started last.
    static inline engine::Handle<CollectionConnectionDetect> Instance;

    engine::Handle<engine::GameObject> brokenBox;
    engine::Handle<engine::GameObject> floor;
    bool isCheckConnection = false;
    CollectionDebrisInfo debrisInfo;
    std::vector<engine::Handle<CollectionDebrisRuntimeInfo>> debris;  ///< By id.

    /// Finds the pieces that are neither knocked off nor held: `CurFloatingDebris`. Nothing while the search is off.
    void CheckConnection();
    void OnBreakDestroy(int id);
    /// The pieces of the last search, ascending; the same list every time.
    const std::vector<engine::Handle<CollectionDebrisRuntimeInfo>>& CurFloatingDebris();
    int m_count() const { return debrisInfo.Count(); }

    /// Bakes the graph anew from the pieces' contacts, or with `isLoad` reads the bake file back.
    void DoEditorInit(bool isLoad);
    CollectionDebrisInfo LoadData() const;
    void OnLoadConnectedDataDone();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool IsKnownId(int id) const;
    void ReportUnknownId(int id);
    engine::Routine Detect();
    void ResetMarks();

    std::vector<int> m_queue;
    std::vector<uint8_t> m_checkedAry;    ///< 1 where visited.
    std::vector<uint8_t> m_destroyedAry;  ///< 1 where knocked off.
    std::vector<int> m_floatingDebris;
    std::vector<engine::Handle<CollectionDebrisRuntimeInfo>> m_curFloatingDebris;
    std::vector<engine::Handle<CollectionEditorTrigger>> m_editorTriggerers;
    float m_detectScale = 1.1f;
    std::set<int> m_reportedIds;
};

}  // namespace BraskClient::Collection
