#include "customise/editor/SaveMorphedModel.h"

#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/device/Application.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

constexpr std::string_view kExtension = ".csv";

/// Values joined by single commas.
class Line {
public:
    template <class T>
    void Add(T value) {
        if (!m_text.empty()) {
            m_text += ',';
        }
        m_text += Format("{0}", value);
    }
    void Add(Vector2 point) {
        Add(point.x);
        Add(point.y);
    }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

void AddSliders(Line& line, const SaveMorphedModel::SliderGroups& groups) {
    for (const auto& group : groups) {
        for (const Handle<Slider>& slider : group) {
            if (!slider) {
                throw std::invalid_argument("A result line names a slider that is gone");
            }
            line.Add(slider->GetValue());
        }
    }
}

const ResultData& Record(const std::shared_ptr<ResultData>& result) {
    if (!result) {
        throw std::invalid_argument("A result line needs every item's record");
    }
    return *result;
}

}  // namespace

void SaveMorphedModel::SetSavePaths() {
    const std::string folder = Application::PersistentDataPath();
    _boneValueSavePath = Files::Join(folder, "boneResult");
    _makeupValueSavePath = Files::Join(folder, "makeupResult");
    _hairValueSavePath = Files::Join(folder, "hairResult");
    _clothValueSavePath = Files::Join(folder, "clothResult");
}

void SaveMorphedModel::SaveBoneResultValue(const SliderGroups& morphBoneSliders) {
    SetSavePaths();
    Line line;
    AddSliders(line, morphBoneSliders);
    WriteFile(_boneValueSavePath, line.Text());
}

void SaveMorphedModel::SaveMakeupResultValue(const SliderGroups& morphMakeupSliders, const Results& makeupResult) {
    SetSavePaths();
    Line line;
    AddSliders(line, morphMakeupSliders);
    for (const auto& result : makeupResult) {
        const ResultData& record = Record(result);
        line.Add(record.index);
        line.Add(record.hue);
        line.Add(record.sv);
    }
    WriteFile(_makeupValueSavePath, line.Text());
}

void SaveMorphedModel::SaveHairResultValue(const Results& hairResult) {
    SetSavePaths();
    Line line;
    for (const auto& result : hairResult) {
        const ResultData& record = Record(result);
        line.Add(record.index);
        line.Add(record.hue);
        line.Add(record.sv);
        line.Add(record.hue1);
        line.Add(record.sv1);
        line.Add(record.hue2);
        line.Add(record.sv2);
    }
    WriteFile(_hairValueSavePath, line.Text());
}

void SaveMorphedModel::SaveClothResultValue(int clothIndex) {
    SetSavePaths();
    WriteFile(_clothValueSavePath, Format("{0}", clothIndex));
}

void SaveMorphedModel::WriteFile(const std::string& path, const std::string& text) {
    Files::Append(path + std::string(kExtension), text + "\n");
}

void SaveMorphedModel::Describe(ClassBuilder<SaveMorphedModel>& type) {
    type.Method("SaveBoneResultValue", &SaveMorphedModel::SaveBoneResultValue, Scripted)
        .Method("SaveMakeupResultValue", &SaveMorphedModel::SaveMakeupResultValue, Scripted)
        .Method("SaveHairResultValue", &SaveMorphedModel::SaveHairResultValue, Scripted)
        .Method("SaveClothResultValue", &SaveMorphedModel::SaveClothResultValue, Scripted)
        .Method("WriteFile", &SaveMorphedModel::WriteFile, Scripted);
}

void ResultData::Describe(ClassBuilder<ResultData>& type) {
    type.Field("index", &ResultData::index, Scripted)
        .Field("color", &ResultData::color, Scripted)
        .Field("hue", &ResultData::hue, Scripted)
        .Field("sv", &ResultData::sv, Scripted)
        .Field("hue1", &ResultData::hue1, Scripted)
        .Field("sv1", &ResultData::sv1, Scripted)
        .Field("hue2", &ResultData::hue2, Scripted)
        .Field("sv2", &ResultData::sv2, Scripted)
        .Constructor<>();
}

}  // namespace CharacterCustomize
