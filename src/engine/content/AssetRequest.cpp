/*
 * Reports how far a bundle's assets have loaded, taking the figure from the load, or 1 when there
 * is none.
 */
#include "engine/content/AssetRequest.h"

#include "engine/content/internal/AssetLoad.h"

namespace engine {

float AssetRequest::PendingProgress() const {
    return m_load ? m_load->Progress() : 1;
}

void AssetRequest::Describe(ClassBuilder<AssetRequest>& type) {
    type.Property("asset", &AssetRequest::Asset, Scripted).Property("allAssets", &AssetRequest::AllAssets, Scripted);
}

}  // namespace engine
