/*
 * Answers whether the mouth is open at a given tenth of a second of a voice, and gives the
 * animator state hashes that show each expression's mouth. Start requests the table and hashes the
 * states listed in kExpressionStates; the loaded text passes through OnTableLoaded to Parse, which
 * fills m_AudioMouthDic and sets m_isReady. Until then ShouldOpenMouth answers 0, while the state
 * lookups work as soon as Start has run. Instance hands out one shared object, held in the static
 * m_instance.
 */
#include "character/mouth/MouthAnimationSyncHelper.h"

#include "assets/AssetDepot.h"
#include "assets/ResourcesManager.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "character/animator/AnimatorHash.h"
#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using namespace BraskEngine;

namespace {

constexpr std::string_view kTableName = "TR_KouXing";

// One row per expression: the state that closes the mouth, and the common beginning of the names
// of its open shapes. An expression without a row gets the moren states from the lookups below.
struct ExpressionStates {
    RoleExpressionType type;
    std::string_view stop;
    std::string_view shapePrefix;
};

constexpr ExpressionStates kExpressionStates[] = {
    {RoleExpressionType::moren, "lipStop", "kouxing0"},
    {RoleExpressionType::nu, "biaoqing02_nustop", "kouxing_nu0"},
    {RoleExpressionType::xi, "biaoqing02_xistop", "kouxing_xi0"},
    {RoleExpressionType::ai, "biaoqing02_aistop", "kouxing_ai0"},
    {RoleExpressionType::jing, "biaoqing02_jingstop", "kouxing_jing0"},
};
// The shape number is appended to a prefix that already ends in 0, so moren gets kouxing01 to
// kouxing07. A count above 9 would ask for names such as kouxing010.
constexpr int kShapesPerExpression = 7;

}  // namespace

Handle<MouthAnimationSyncHelper> MouthAnimationSyncHelper::Instance() {
    if (m_instance) {
        return m_instance;
    }
    // A helper that is already in the scene is taken before a new one is made, so that there are
    // not two of them, each loading the table.
    m_instance = FindObjectOfType<MouthAnimationSyncHelper>();
    if (!m_instance) {
        const Handle<GameObject> holder = GameObject::Create("MouthAnimationSyncHelper");
        m_instance = holder->AddComponent<MouthAnimationSyncHelper>();
    }
    DontDestroyOnLoad(m_instance->GetGameObject());
    return m_instance;
}

void MouthAnimationSyncHelper::Awake() {
    // The first helper to wake becomes the shared one; a later one leaves m_instance alone.
    if (!m_instance) {
        m_instance = this;
    }
}

void MouthAnimationSyncHelper::Start() {
    m_refSet = RefSet::New();
    if (ResourcesManager* resources = ResourcesManager::Instance()) {
        const auto onLoaded = [this](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
            // A null loader is passed on as a null asset, so that OnTableLoaded deals with both
            // kinds of failure.
            OnTableLoaded(loader ? loader->Asset() : nullptr);
        };
        resources->StartLoadResource(kTableName, m_refSet, Bind(this, onLoaded));
    }
    mLipSynchAnimStateId = AnimatorHash::GetHash("lipSynch");
    mLipStopAnimStateId = AnimatorHash::GetHash("lipStop");
    // The hashes do not depend on the table, so they are filled without waiting for the load.
    for (const ExpressionStates& states : kExpressionStates) {
        m_LipStopAnimStateIdDic.insert_or_assign(states.type, AnimatorHash::GetHash(states.stop));
        std::vector<int> shapes;
        for (int shape = 1; shape <= kShapesPerExpression; ++shape) {
            shapes.push_back(AnimatorHash::GetHash(std::string(states.shapePrefix) + std::to_string(shape)));
        }
        mLipSyncAnimStateNameDic.insert_or_assign(states.type, std::move(shapes));
    }
}

void MouthAnimationSyncHelper::DebugLog(std::string_view text) {
    const std::shared_ptr<AssetDepot> depot = AssetDepot::Instance();
    // The order of the tests matters: the task manager is reached only once the depot exists and
    // is initialized.
    if (depot && AssetDepot::AssetDepotState() == AssetDepot::State::Initialized && depot->GetTaskManager().m_debug) {
        Debugger::Log(text);
    }
}

void MouthAnimationSyncHelper::OnTableLoaded(Handle<Object> asset) {
    const Handle<TextAsset> table = asset.As<TextAsset>();
    // A failed load or an asset of another type ends here. m_isReady is not set, so without an
    // earlier table ShouldOpenMouth goes on answering 0.
    if (!table) {
        DebugLog("TR_KouXing load Asset is null");
        return;
    }
    DebugLog("TR_KouXing load finish");
    Parse(table->GetText());
}

void MouthAnimationSyncHelper::Parse(std::string_view text) {
    // Old entries go first, so a second call replaces the table instead of adding to it.
    m_AudioMouthDic.clear();
    for (const std::string& line : Text::SplitLines(text)) {
        if (line.empty()) {
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            Debugger::Log("TR_KouXing line without ':' skipped: " + line);
            continue;
        }
        // Only the first colon splits the line, and a key that occurs twice keeps the value of its
        // last line.
        m_AudioMouthDic.insert_or_assign(line.substr(0, colon), line.substr(colon + 1));
    }
    // Set even if no line was usable; queries then answer 0 because the key is missing.
    m_isReady = true;
}

int MouthAnimationSyncHelper::ShouldOpenMouth(std::string_view audioEvent, int index) const {
    if (!m_isReady || index < 0) {
        return 0;
    }
    // With the line "a:110", indexes 0 and 1 give 1, index 2 gives -1 and index 3 gives 0. Any
    // character other than "1" counts as closed.
    const auto found = m_AudioMouthDic.find(std::string(audioEvent));
    if (found == m_AudioMouthDic.end() || static_cast<size_t>(index) >= found->second.size()) {
        return 0;
    }
    return found->second[static_cast<size_t>(index)] == '1' ? 1 : -1;
}

// A type without an entry falls back to moren; before Start has filled the map the result is 0.
int MouthAnimationSyncHelper::GetStopAnimStateId(RoleExpressionType type) const {
    if (const auto found = m_LipStopAnimStateIdDic.find(type); found != m_LipStopAnimStateIdDic.end()) {
        return found->second;
    }
    const auto fallback = m_LipStopAnimStateIdDic.find(RoleExpressionType::moren);
    return fallback != m_LipStopAnimStateIdDic.end() ? fallback->second : 0;
}

// Returns state hashes, not names, in shape order, so element 0 is shape 1. The caller gets its
// own copy, which is empty before Start has run.
std::vector<int> MouthAnimationSyncHelper::GetAnimStateNameList(RoleExpressionType type) const {
    if (const auto found = mLipSyncAnimStateNameDic.find(type); found != mLipSyncAnimStateNameDic.end()) {
        return found->second;
    }
    const auto fallback = mLipSyncAnimStateNameDic.find(RoleExpressionType::moren);
    return fallback != mLipSyncAnimStateNameDic.end() ? fallback->second : std::vector<int>();
}

void MouthAnimationSyncHelper::OnDestroy() {
    // A surplus helper that is destroyed must not clear the handle to the shared one.
    if (m_instance.Get() == this) {
        m_instance = nullptr;
    }
    m_AudioMouthDic.clear();
    m_isReady = false;
}

void MouthAnimationSyncHelper::Describe(ClassBuilder<MouthAnimationSyncHelper>& type) {
    BRASK_ENUM(RoleExpressionType, moren, nu, xi, ai, jing, max);
    using Self = MouthAnimationSyncHelper;
    type.Property("Instance", &Self::Instance, Scripted)
        .Property("IsReady", &Self::IsReady, Scripted)
        .Method("ShouldOpenMouth", &Self::ShouldOpenMouth, Scripted)
        .Method("GetStopAnimStateId", &Self::GetStopAnimStateId, Scripted)
        .Method("GetAnimStateNameList", &Self::GetAnimStateNameList, Scripted)
        .Field("mLipSynchAnimStateId", &Self::mLipSynchAnimStateId, Scripted)
        .Field("mLipStopAnimStateId", &Self::mLipStopAnimStateId, Scripted)
        .Field("mLipSyncAnimStateNameList", &Self::mLipSyncAnimStateNameList, Scripted);
}
