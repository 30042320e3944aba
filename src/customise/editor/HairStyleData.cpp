/*
 * Registers the hair catalogue's four tables with scripts under their C++ names; the tables
 * themselves are constants defined in the class, so nothing is filled here.
 */
#include "customise/editor/HairStyleData.h"

namespace CharacterCustomize {

using namespace engine;

void HairStyleData::Describe(ClassBuilder<HairStyleData>& type) {
    type.Field("hairStyleCategorys", &HairStyleData::hairStyleCategorys, Scripted)
        .Field("hairStyleCategorysESToCH", &HairStyleData::hairStyleCategorysESToCH, Scripted)
        .Field("hairStyleItems", &HairStyleData::hairStyleItems, Scripted)
        .Field("hairStyleItemsESToCH", &HairStyleData::hairStyleItemsESToCH, Scripted);
}

}  // namespace CharacterCustomize
