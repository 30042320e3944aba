/*
 * Registers the chip and grade tables with the engine's class builder, giving each listed member a
 * string name and the `Saved` mark. The small records are the elements of the assets' lists:
 * `DeviceGradingConfig` holds `RankInfo`, `VendorInfo` and `RankExtentionInfo`, and
 * `DeviceGradingExtensionConfig` holds `VendorExtensionInfo`. Nothing is computed or checked here.
 */
#include "quality/DeviceGradingConfig.h"

using namespace engine;

// The name is a plain string beside the member pointer, so renaming the member leaves the
// registered name as it was.
void RankInfo::Describe(ClassBuilder<RankInfo>& type) {
    type.Field("androidCPURank", &RankInfo::androidCPURank, Saved)
        .Field("processorCount", &RankInfo::processorCount, Saved)
        .Field("processorFrequency", &RankInfo::processorFrequency, Saved)
        .Field("memorySize", &RankInfo::memorySize, Saved);
}

void VendorInfo::Describe(ClassBuilder<VendorInfo>& type) {
    type.Field("m_nRank", &VendorInfo::m_nRank, Saved)
        .Field("m_strVendor", &VendorInfo::m_strVendor, Saved)
        .Field("m_strName", &VendorInfo::m_strName, Saved);
}

void RankExtentionInfo::Describe(ClassBuilder<RankExtentionInfo>& type) {
    type.Field("m_rank", &RankExtentionInfo::m_rank, Saved)
        .Field("m_offsetValue", &RankExtentionInfo::m_offsetValue, Saved);
}

// The list is written out by hand: a new table needs its own `Field` line here besides its
// declaration.
void DeviceGradingConfig::Describe(ClassBuilder<DeviceGradingConfig>& type) {
    type.Field("m_RankSettings", &DeviceGradingConfig::m_RankSettings, Saved)
        .Field("m_listVendorInfo", &DeviceGradingConfig::m_listVendorInfo, Saved)
        .Field("m_rankOffsetInfo", &DeviceGradingConfig::m_rankOffsetInfo, Saved);
}

void VendorExtensionInfo::Describe(ClassBuilder<VendorExtensionInfo>& type) {
    type.Field("m_defaultRank", &VendorExtensionInfo::m_defaultRank, Saved)
        .Field("m_offsetRank", &VendorExtensionInfo::m_offsetRank, Saved)
        .Field("m_vendor", &VendorExtensionInfo::m_vendor, Saved)
        .Field("m_name", &VendorExtensionInfo::m_name, Saved)
        .Field("m_nickName", &VendorExtensionInfo::m_nickName, Saved)
        .Field("isExist", &VendorExtensionInfo::isExist, Saved);
}

void DeviceGradingExtensionConfig::Describe(ClassBuilder<DeviceGradingExtensionConfig>& type) {
    type.Field("m_listCPUExtension", &DeviceGradingExtensionConfig::m_listCPUExtension, Saved);
}
