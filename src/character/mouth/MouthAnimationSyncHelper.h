#pragma once

#include <string>
#include <vector>

#include "assets/RefSet.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"

/// The expression a face shows, which picks the mouth shapes that go with it. `max` is a bound.
enum class RoleExpressionType { moren = 0, nu = 1, xi = 2, ai = 3, jing = 4, max = 5 };

/// Holds the mouth table, loaded once per process from the text asset "TR_KouXing", and the mouth states of each
/// expression. A line of the table is a voice key, a colon, and one character per tenth of a second of that voice:
/// "1" for an open mouth. The object lives from the first `Instance` request to the end of the process.
class MouthAnimationSyncHelper : public engine::Behaviour {
    BRASK_CLASS(MouthAnimationSyncHelper, engine::Behaviour)

public:
    /// Finds the one in the scene, or makes an object "MouthAnimationSyncHelper" that outlives scene loads.
    static engine::Handle<MouthAnimationSyncHelper> Instance();

    bool IsReady() const { return m_isReady; }
    /// 0 when the table is not loaded, the key is missing or `index` lies past its mouth string; else 1 for an open
    /// mouth and -1 for a closed one.
    int ShouldOpenMouth(std::string_view audioEvent, int index) const;
    int GetStopAnimStateId(RoleExpressionType type) const;
    std::vector<int> GetAnimStateNameList(RoleExpressionType type) const;
    /// Fills the table from its text, and makes it ready; a line without a colon is skipped with a log line.
    void Parse(std::string_view text);

    int mLipSynchAnimStateId = 0;
    int mLipStopAnimStateId = 0;
    std::vector<int> mLipSyncAnimStateNameList;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void DebugLog(std::string_view text);
    void OnTableLoaded(engine::Handle<engine::Object> asset);

    static inline engine::Handle<MouthAnimationSyncHelper> m_instance;
    bool m_isReady = false;
    engine::OrderedMap<std::string, std::string> m_AudioMouthDic;
    engine::OrderedMap<RoleExpressionType, int> m_LipStopAnimStateIdDic;
    engine::OrderedMap<RoleExpressionType, std::vector<int>> mLipSyncAnimStateNameDic;
    BraskEngine::RefSetPtr m_refSet;
};
