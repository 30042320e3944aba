#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

/// What a device needs for one grade.
struct RankInfo {
    BRASK_RECORD(RankInfo)

    int androidCPURank = 0;  ///< The highest chip rank that still earns the grade.
    int processorCount = 0;
    int processorFrequency = 0;  ///< MHz.
    int memorySize = 0;          ///< MiB.
};

/// A known chip. The lower its rank, the stronger it is.
struct VendorInfo {
    BRASK_RECORD(VendorInfo)

    int m_nRank = 0;
    std::string m_strVendor;
    std::string m_strName;  ///< In lower case.
};

/// A chip rank whose devices render at a trimmed resolution.
struct RankExtentionInfo {
    BRASK_RECORD(RankExtentionInfo)

    int m_rank = 0;
    int m_offsetValue = 0;
};

/// The tables by which `DeviceGrading` rates a phone.
class DeviceGradingConfig : public engine::DataAsset {
    BRASK_CLASS(DeviceGradingConfig, engine::DataAsset)

public:
    /// One for each grade, the lowest first.
    std::vector<RankInfo> m_RankSettings = {
        {40, 4, 2000, 2048}, {34, 4, 2000, 2048}, {27, 4, 2000, 3072}, {10, 4, 2000, 5700}, {5, 8, 2400, 6144},
    };
    std::vector<VendorInfo> m_listVendorInfo;
    std::vector<RankExtentionInfo> m_rankOffsetInfo;
};

struct VendorExtensionInfo {
    BRASK_RECORD(VendorExtensionInfo)

    int m_defaultRank = 0;
    int m_offsetRank = 0;
    std::string m_vendor;
    std::string m_name;
    std::string m_nickName;
    bool isExist = false;
};

/// The authors' notes on chips. Packages may hold one; the client does not read it.
class DeviceGradingExtensionConfig : public engine::DataAsset {
    BRASK_CLASS(DeviceGradingExtensionConfig, engine::DataAsset)

    std::vector<VendorExtensionInfo> m_listCPUExtension;
};
