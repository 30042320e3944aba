#pragma once

#include <memory>
#include <string>

#include "assets/ReferencedObject.h"
#include "engine/base/OrderedSet.h"
#include "engine/object/Event.h"
#include "update/files/Md5Data.h"
#include "update/packages/CustomWebRequest.h"
#include "update/packages/OutcomeQueue.h"

/// Fetches the bundles of resource packages, a few at a time. Main thread only.
class ResPackageDownloader {
public:
    /// One bundle. It is downloaded for as long as a `RefSet` holds it, and must not outlive its downloader.
    class ABState : public BraskEngine::ReferencedObject {
    public:
        ABState(std::string name, bool needDownload, Md5Data::FileVerInfoPtr info, ResPackageDownloader& parent);

        std::string Name() const override { return m_name; }
        const Md5Data::FileVerInfo& Info() const { return *m_info; }
        bool NeedDownload() const { return m_needDownload; }
        /// Looks again, as an archive may have brought the file.
        void Refresh();
        /// The bytes that are there.
        float Size() const;

        void Begin();
        void Update();
        void Stop() { m_request.reset(); }

        engine::Event<ABState&> OnCompleted;

    protected:
        void OnFistReferenced() override { m_parent.Add(*this); }
        void OnLastDereferenced() override { m_parent.Remove(*this); }

    private:
        void OnFinish(const BraskClient::CustomWebRequest& request);
        std::optional<BraskClient::RequestError> Install(const BraskClient::CustomWebRequest& request) const;

        const std::string m_name;
        bool m_needDownload;
        const Md5Data::FileVerInfoPtr m_info;
        ResPackageDownloader& m_parent;
        OutcomeQueue m_downloadEvent;
        std::unique_ptr<BraskClient::CustomWebRequest> m_request;  ///< Last, as its thread uses the rest.
    };
    using StatePtr = std::shared_ptr<ABState>;

    /// `onDownloadError` is called once for all failures, when nothing is left to do.
    ResPackageDownloader(std::shared_ptr<Md5Data> md5Data, engine::Action<> onDownloadError);

    /// Null for a bundle that the md5 list does not know.
    StatePtr GetState(const std::string& name);
    void Add(ABState& state);
    void Remove(ABState& state);
    void Update();

private:
    using StateSet = engine::OrderedSet<ABState*>;

    void TriggerDownload();
    void OnDownloaded(ABState& state) { m_pendingRemoveStates.insert(&state); }
    void OnDownloadError(ABState& state);

    const std::shared_ptr<Md5Data> m_md5Data;
    engine::OrderedMap<std::string, StatePtr> m_allStates;
    StateSet m_downloadingSet;
    StateSet m_pendingSet;
    StateSet m_pendingRemoveStates;
    StateSet m_downloadErrorSet;
    const engine::Action<> OnDownloadErrorAct;
};
