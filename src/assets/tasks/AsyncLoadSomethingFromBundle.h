#pragma once

#include "assets/AssetDepot.h"
#include "assets/RefSet.h"
#include "assets/tasks/AsyncTask.h"

namespace BraskEngine {

/// A request that waits for a bundle. It holds the bundle itself until it ends, so that a requester who lets go early
/// unloads nothing under a running load.
class AsyncLoadSomethingFromBundle : public AsyncTask {
    BRASK_CLASS(AsyncLoadSomethingFromBundle, AsyncTask)

public:
    enum class State { Unloaded, Loading, Loaded, Canceled };

    /// Ends a request that is still open, and releases the requester's set **as a whole**.
    virtual void Cancel(bool invokeCallback);
    bool Canceled() const { return m_state == State::Canceled; }
    State CurrentState() const { return m_state; }
    virtual void ChangePriority() {}

    /// Gives the loader its bundle, once that is known.
    virtual void InitRefSet(const AssetDepot::BundlePtr& bundle);
    /// Tells the requester, if asked to, and lets go of the bundle even when that throws.
    void Completed(bool invokeCallback);

    void Recycle() override;
    void OnRecycle() override;
    void Abandon() override;

    /// Once its bundle has loaded, it goes on the scheduler's immediate list.
    bool m_putFirst = false;
    RefSetPtr m_StayRefset;  ///< The requester's.

protected:
    bool OnStart() override;
    Result OnUpdate() override;
    void OnEnd() override;

    /// Starts the operation that `Current` then gives.
    virtual void StartRequest() {}
    virtual void NotifyRequester() = 0;
    /// The request has ended, in whatever way. Comes before the requester hears of it.
    virtual void OnOver() {}
    virtual void WarnCancelOfRecycled() const = 0;

    bool HasEnded() const { return m_state == State::Loaded || m_state == State::Canceled; }
    /// Half for the bundle, and half for `Current`.
    float LoadProgress() const;

    AssetDepot::BundlePtr m_bundle;  ///< Null while its files are being downloaded.

private:
    RefSet m_refSet;
    State m_state = State::Unloaded;
};

}  // namespace BraskEngine
