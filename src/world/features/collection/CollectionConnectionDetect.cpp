/*
 * Floods the touch graph of a broken box from its floor pieces and lists the standing pieces that
 * the flood does not reach. Breaking a piece only sets its mark in `OnBreakDestroy`; the next
 * `CheckConnection`, run from `LateUpdate`, turns the marks into floating ids, and
 * `CurFloatingDebris` turns those into handles. The graph comes from `DoEditorInit`, which either
 * reads the bake file or starts `Detect`, and both ways end in `OnLoadConnectedDataDone`. A
 * piece's id is its index in `infos`, `debris`, the marks and `m_editorTriggerers` alike, so these
 * must keep the same order.
 */
#include "world/features/collection/CollectionConnectionDetect.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/kit/JsonUtil.h"
#include "core/kit/TransformUtil.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

using namespace engine;
using Morwen::Utils::JsonUtil;
using Morwen::Utils::TransformUtil;

namespace BraskClient::Collection {

void CollectionConnectionDetect::Start() {
    Instance = Handle<CollectionConnectionDetect>(this);
    ResetMarks();
    m_queue.clear();
}

void CollectionConnectionDetect::LateUpdate() {
    CheckConnection();
}

// Sizes both mark lists to the current graph and forgets which pieces were knocked off. It has to
// run again whenever `infos` changes length.
void CollectionConnectionDetect::ResetMarks() {
    m_destroyedAry.assign(debrisInfo.infos.size(), 0);
    m_checkedAry.assign(debrisInfo.infos.size(), 0);
}

bool CollectionConnectionDetect::IsKnownId(int id) const {
    return id >= 0 && static_cast<size_t>(id) < m_checkedAry.size() && static_cast<size_t>(id) < m_destroyedAry.size();
}

void CollectionConnectionDetect::ReportUnknownId(int id) {
    // The search runs every frame: each stray id is told once.
    if (m_reportedIds.insert(id).second) {
        Debugger::LogError("[CollectionConnectionDetect] piece {0} is not in the graph of {1} pieces", id, m_count());
    }
}

// Breadth-first search from the floor pieces. With the chain 0-1-2, only 0 on the floor and 1
// destroyed, the queue takes 0, then 1, which is marked but not expanded; 2 stays unchecked and is
// the one floating piece. With the search off, the last result stays as it was.
void CollectionConnectionDetect::CheckConnection() {
    if (!isCheckConnection) {
        return;
    }
    m_queue.clear();
    m_queue.insert(m_queue.end(), debrisInfo.floorDebris.begin(), debrisInfo.floorDebris.end());
    std::fill(m_checkedAry.begin(), m_checkedAry.end(), 0);
    // Scripts may change the graph after the marks were made: only ids that all three know take part.
    const size_t count = std::min({debrisInfo.infos.size(), m_checkedAry.size(), m_destroyedAry.size()});
    // The queue is a vector read from the front, so that a search allocates nothing once it has grown.
    for (size_t head = 0; head < m_queue.size(); ++head) {
        const int id = m_queue[head];
        // A negative id turns into a huge `size_t` here, so one comparison covers both ends of the
        // range.
        if (static_cast<size_t>(id) >= count) {
            ReportUnknownId(id);
            continue;
        }
        // Several neighbours can queue the same piece; skipping repeats is what ends the search on
        // cycles.
        if (m_checkedAry[id]) {
            continue;
        }
        m_checkedAry[id] = 1;
        if (m_destroyedAry[id]) {
            continue;
        }
        const std::vector<int>& neighbours = debrisInfo.infos[id].connectNodeIds;
        // Growing the queue may move its storage, which is why the loop goes by index and rereads
        // the size.
        m_queue.insert(m_queue.end(), neighbours.begin(), neighbours.end());
    }
    m_floatingDebris.clear();
    for (size_t id = 0; id < count; ++id) {
        if (!m_destroyedAry[id] && !m_checkedAry[id]) {
            m_floatingDebris.push_back(static_cast<int>(id));
        }
    }
}

void CollectionConnectionDetect::OnBreakDestroy(int id) {
    if (!IsKnownId(id)) {
        ReportUnknownId(id);
        return;
    }
    m_destroyedAry[id] = 1;
}

// Refills one member list, so the returned reference shows new contents after the next call; copy
// it to keep a result. Ids beyond `debris` are left out.
const std::vector<Handle<CollectionDebrisRuntimeInfo>>& CollectionConnectionDetect::CurFloatingDebris() {
    m_curFloatingDebris.clear();
    for (const int id : m_floatingDebris) {
        if (static_cast<size_t>(id) < debris.size()) {
            m_curFloatingDebris.push_back(debris[id]);
        }
    }
    return m_curFloatingDebris;
}

void CollectionConnectionDetect::DoEditorInit(bool isLoad) {
    m_editorTriggerers.clear();
    if (brokenBox) {
        for (Transform* child : brokenBox->GetTransform()->Children()) {
            GameObject& piece = *child->GetGameObject();
            // Children without a renderer get no id. Ids follow child order, so a bake file fits
            // only while the rendered children keep the order and number they had at the bake.
            if (!piece.GetComponent<Renderer>()) {
                continue;
            }
            const Handle<CollectionEditorTrigger> trigger = piece.GetOrAddComponent<CollectionEditorTrigger>();
            const Handle<Rigidbody> body = piece.GetOrAddComponent<Rigidbody>();
            body->SetUseGravity(false);
            body->SetKinematic(true);
            if (const Handle<Collider> collider = piece.GetComponent<Collider>()) {
                collider->SetTrigger(true);
            }
            m_editorTriggerers.push_back(trigger);
        }
    }
    debris.clear();
    for (size_t i = 0; i < m_editorTriggerers.size(); ++i) {
        const Handle<CollectionDebrisRuntimeInfo> piece =
            TransformUtil::GetOrAddComponent<CollectionDebrisRuntimeInfo>(m_editorTriggerers[i]->GetGameObject());
        piece->id = static_cast<int>(i);
        debris.push_back(piece);
    }
    for (const Handle<CollectionEditorTrigger> trigger : m_editorTriggerers) {
        trigger->OnStart();
    }
    if (isLoad) {
        debrisInfo = LoadData();
        for (size_t i = 0; i < m_editorTriggerers.size() && i < debrisInfo.infos.size(); ++i) {
            m_editorTriggerers[i]->info = debrisInfo.infos[i];
        }
        OnLoadConnectedDataDone();
        return;
    }
    if (floor) {
        floor->SetActive(true);
    }
    // Each trigger works on its own copy of the info; `Detect` copies the results back into the
    // graph.
    debrisInfo = {};
    for (size_t i = 0; i < m_editorTriggerers.size(); ++i) {
        debrisInfo.infos.push_back({.id = static_cast<int>(i)});
        m_editorTriggerers[i]->info = debrisInfo.infos.back();
        m_editorTriggerers[i]->floor = floor;
    }
    StartRoutine(Detect());
}

// Enlarges one piece at a time to find its neighbours, at three frames each: 40 pieces take 120
// frames. `DoEditorInit` therefore returns before the graph is filled.
Routine CollectionConnectionDetect::Detect() {
    for (size_t i = 0; i < m_editorTriggerers.size(); ++i) {
        const Handle<CollectionEditorTrigger> trigger = m_editorTriggerers[i];
        if (!trigger) {
            continue;
        }
        // At 1.1 a piece reaches slightly past its own faces, so pieces that merely touch overlap.
        // The scale is set back to 1 afterwards, so pieces must be authored with a local scale of
        // 1.
        trigger->GetTransform()->SetLocalScale(Vector3::One() * m_detectScale);
        // Switching the piece off and on at the new size lets its overlaps count as fresh entries
        // for `OnTriggerEnter`.
        trigger->GetGameObject()->SetActive(false);
        co_await NextFrame();
        // The piece may be gone after a wait, hence the repeated check.
        if (trigger) {
            trigger->GetGameObject()->SetActive(true);
        }
        co_await NextFrame();
        co_await NextFrame();
        if (trigger) {
            trigger->GetTransform()->SetLocalScale(Vector3::One());
        }
    }
    debrisInfo.floorDebris.clear();
    for (size_t i = 0; i < m_editorTriggerers.size(); ++i) {
        const Handle<CollectionEditorTrigger> trigger = m_editorTriggerers[i];
        if (!trigger) {
            continue;
        }
        // `OnEnd` fills `connectNodeIds`, so it must come before the copy.
        trigger->OnEnd();
        if (i < debrisInfo.infos.size()) {
            debrisInfo.infos[i] = trigger->info;
        }
        if (trigger->info.isConnect2Floor) {
            debrisInfo.floorDebris.push_back(static_cast<int>(i));
        }
    }
    Files::Replace(savePath, debrisInfo.ToBakeJson());
    Log::Info("Done ~");
    OnLoadConnectedDataDone();
}

CollectionDebrisInfo CollectionConnectionDetect::LoadData() const {
    return JsonUtil::FromJson<CollectionDebrisInfo>(Files::ReadText(savePath));
}

// Expects the final `debrisInfo`, because the marks take their size from it. The bake's triggers
// and bodies go, while the pieces keep their `CollectionDebrisRuntimeInfo`.
void CollectionConnectionDetect::OnLoadConnectedDataDone() {
    ResetMarks();
    for (const Handle<CollectionEditorTrigger> trigger : m_editorTriggerers) {
        if (!trigger) {
            continue;
        }
        Destroy(trigger->GetGameObject()->GetComponent<Rigidbody>().Get());
        Destroy(trigger.Get());
    }
    if (floor) {
        floor->SetActive(false);
    }
}

void CollectionConnectionDetect::Describe(ClassBuilder<CollectionConnectionDetect>& type) {
    type.Field("savePath", &savePath, Scripted)
        .Field("Instance", &Instance, Scripted | ReadOnly)
        .Field("brokenBox", &CollectionConnectionDetect::brokenBox, Saved | Scripted)
        .Field("floor", &CollectionConnectionDetect::floor, Saved | Scripted)
        .Field("isCheckConnection", &CollectionConnectionDetect::isCheckConnection, Saved | Scripted)
        .Field("debrisInfo", &CollectionConnectionDetect::debrisInfo, Saved | Scripted)
        .Field("debris", &CollectionConnectionDetect::debris, Saved | Scripted)
        .Method("CheckConnection", &CollectionConnectionDetect::CheckConnection, Scripted)
        .Method("OnBreakDestroy", &CollectionConnectionDetect::OnBreakDestroy, Scripted)
        .Method("CurFloatingDebris", &CollectionConnectionDetect::CurFloatingDebris, Scripted)
        .Property("m_count", &CollectionConnectionDetect::m_count, Scripted)
        .Method("DoEditorInit", &CollectionConnectionDetect::DoEditorInit, Scripted)
        .Method("LoadData", &CollectionConnectionDetect::LoadData, Scripted)
        .Method("OnLoadConnectedDataDone", &CollectionConnectionDetect::OnLoadConnectedDataDone, Scripted);
}

}  // namespace BraskClient::Collection
