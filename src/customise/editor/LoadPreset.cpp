/*
 * Fills the four class-wide preset lists from the CSV loader, each taken over only once its own
 * table has loaded. _success turns true after the fourth, so false can still mean that some lists
 * are set.
 */
#include "customise/editor/LoadPreset.h"

namespace CharacterCustomize {

using namespace engine;

void LoadPreset::GetPresetData() {
    // Lists of an earlier start would otherwise stand in for a table that no longer loads.
    _bonePresetData.reset();
    _makupPresetData.reset();
    _hairPresetData.reset();
    _clothPresetData.reset();
    // Lowered first, so that each early return below reports failure.
    _success = false;
    CSV& csv = CSV::GetInstance();
    if (!csv.LoadFloatBoneData(kFolder, "boneResult")) {
        return;
    }
    _bonePresetData = csv.floatBoneArrayData();
    if (!csv.LoadFloatMakeupData(kFolder, "makeupResult")) {
        return;
    }
    _makupPresetData = csv.floatMakeupArrayData();
    // A failure here leaves the bone and makeup lists set, the hair and cloth lists null and
    // _success false.
    if (!csv.LoadFloatHairData(kFolder, "hairResult")) {
        return;
    }
    _hairPresetData = csv.floatHairArrayData();
    if (!csv.LoadFloatClothData(kFolder, "clothResult")) {
        return;
    }
    _clothPresetData = csv.floatClothArrayData();
    _success = true;
}

void LoadPreset::Describe(ClassBuilder<LoadPreset>& type) {
    type.Field("_success", &_success, Scripted)
        .Property("bonePresetData", &LoadPreset::bonePresetData, Scripted)
        .Property("makupPresetData", &LoadPreset::makupPresetData, Scripted)
        .Property("hairPresetData", &LoadPreset::hairPresetData, Scripted)
        .Property("ClothPresetData", &LoadPreset::ClothPresetData, Scripted)
        .Method("GetPresetData", &LoadPreset::GetPresetData, Scripted);
}

}  // namespace CharacterCustomize
