/*
 * Carries a request on a bundle from its start to its end, whatever kind of load it is. The steps
 * move `m_state` from `Unloaded` through `Loading` to `Loaded`, while `Cancel` and `Abandon` set
 * `Canceled`. These endings all go through `Completed`, which calls `OnOver`, then
 * `NotifyRequester` if asked to, and last releases `m_refSet`. Subclasses supply the operation and
 * the notice.
 */
#include "assets/tasks/AsyncLoadSomethingFromBundle.h"

#include "assets/depot/DepotBundle.h"
#include "engine/scene/AsyncOperation.h"

using namespace engine;

namespace BraskEngine {

void AsyncLoadSomethingFromBundle::InitRefSet(const AssetDepot::BundlePtr& bundle) {
    m_bundle = bundle;
    // A second call adds no second reference, and a null bundle adds none.
    if (m_bundle && m_refSet.IsEmpty()) {
        m_refSet.AddRefObject(m_bundle);
    }
}

bool AsyncLoadSomethingFromBundle::OnStart() {
    if (m_state == State::Unloaded) {
        m_state = State::Loading;
        StartRequest();
    }
    return true;
}

AsyncTask::Result AsyncLoadSomethingFromBundle::OnUpdate() {
    const std::shared_ptr<AsyncOperation> request = Current();
    // A null request counts as finished, and a cancelled one completes without further waiting.
    return m_state == State::Loading && request && !request->IsDone() ? Result::Running : Result::Completed;
}

void AsyncLoadSomethingFromBundle::OnEnd() {
    if (m_state == State::Loading) {
        // Set before the callback, so a `Cancel` from inside it finds the request ended and does
        // nothing.
        m_state = State::Loaded;
        Completed(true);
    }
}

void AsyncLoadSomethingFromBundle::Completed(bool invokeCallback) {
    OnOver();
    try {
        if (invokeCallback) {
            NotifyRequester();
        }
    } catch (...) {
        m_refSet.ReleaseRef();
        throw;
    }
    m_refSet.ReleaseRef();
}

void AsyncLoadSomethingFromBundle::Cancel(bool invokeCallback) {
    if (m_isRecycle) {
        WarnCancelOfRecycled();
        return;
    }
    if (HasEnded()) {
        return;
    }
    // Copied because a callback that recycles the loader resets `m_StayRefset`; the set can still
    // be released afterwards.
    const RefSetPtr requesterSet = m_StayRefset;
    m_state = State::Canceled;
    Completed(invokeCallback);
    if (requesterSet) {
        requesterSet->ReleaseRef();
    }
}

void AsyncLoadSomethingFromBundle::Abandon() {
    if (!HasEnded()) {
        m_state = State::Canceled;
        Completed(false);
    }
    CleanCallback();
}

float AsyncLoadSomethingFromBundle::LoadProgress() const {
    if (HasEnded()) {
        return 1;
    }
    if (!m_bundle) {
        return 0;
    }
    const std::shared_ptr<AsyncOperation> request = Current();
    // A bundle at 1 with its request at 0.5 gives (1 + 0.5) / 2 = 0.75; with no request yet it
    // gives 0.5.
    return (m_bundle->GetLoadProgress() + (request ? request->Progress() : 0)) / 2;
}

void AsyncLoadSomethingFromBundle::Recycle() {
    m_putFirst = false;
    AsyncTask::Recycle();
}

void AsyncLoadSomethingFromBundle::OnRecycle() {
    // Empty by now, unless a script recycles a request that is still open.
    m_refSet.ReleaseRef();
    m_StayRefset.reset();
    m_bundle.reset();
    m_state = State::Unloaded;
    CleanCallback();
}

void AsyncLoadSomethingFromBundle::Describe(ClassBuilder<AsyncLoadSomethingFromBundle>& type) {
    using Loader = AsyncLoadSomethingFromBundle;
    type.Method("Cancel", &Loader::Cancel, Scripted)
        .Method("ChangePriority", &Loader::ChangePriority, Scripted)
        .Field("m_putFirst", &Loader::m_putFirst, Scripted)
        .Field("m_StayRefset", &Loader::m_StayRefset, Scripted)
        .Property("Canceled", &Loader::Canceled, Scripted);
}

}  // namespace BraskEngine
