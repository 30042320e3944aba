#pragma once

#include "engine/base/OrderedSet.h"
#include "update/lists/DWPEditor.h"

namespace BraskEngine {

/// One run of the list builder: which names go into which of the three lists. Fill the first two lists in one of the
/// four ways, then call `FillThirdList`.
class ListPlan {
public:
    using Names = DWPEditor::Names;
    using NameSet = engine::OrderedSet<std::string>;

    /// The catalogue must outlive the plan.
    ListPlan(const DWPEditor::Catalogue& catalogue, DWPEditor::Timelines timelines);

    void TakeEverything();
    void TakeMinimum();
    void TakeAllRecordedUse();
    void TakeByPlayTime(float initPackagePlayTime, float playAndDownloadTime, float initPackageSizeMb);
    /// With all the rest, except for the small files, which go into the first.
    void FillThirdList(const Names& mediaFiles);

    /// The candidates that are not packaged, those of the long usage log first: the first file of every run of the
    /// game, then the second of every run, and so on. A name of `later` takes no place from the log.
    static NameSet SortByFirstUse(const NameSet& candidates, const NameSet& packaged, const NameSet& later = {});

    Names First() const { return {m_first.begin(), m_first.end()}; }
    Names Second() const { return {m_second.begin(), m_second.end()}; }
    Names Third() const { return {m_third.begin(), m_third.end()}; }

private:
    /// False for a name that is packaged already, or is not in the catalogue.
    bool PackBundle(const std::string& name);
    void PackDependencies(const std::string& name);
    void PackMustIncludeFiles();
    void PackRecordedFiles();
    void PackNeededResources();
    /// Gives the time at which the package became full, if it did.
    std::optional<float> PackEarlyFiles(size_t timelineIndex, float playTime, float sizeMb);

    const DWPEditor::Catalogue& m_catalogue;
    DWPEditor::Timelines m_timelines;
    NameSet m_first;
    NameSet m_second;
    NameSet m_third;
    double m_firstSize = 0;  ///< In bytes.
};

}  // namespace BraskEngine
