#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "net/http/NetworkSpeed.h"

namespace engine {
class Button;
class Slider;
class TextGraphic;
}  // namespace engine

/// The check screen. Each frame it shows what the `UpdateManager` is doing, and until the download it offers a repair.
class LogoExtract : public engine::Behaviour {
    BRASK_CLASS(LogoExtract, engine::Behaviour)

public:
    void ClearUpdateText();
    void SetRepairBtnShow(bool isShow);
    /// Shows or hides the bar with its size and speed lines.
    void IosCheckShow(bool show);
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr int kSpeedSamples = 100;

    void ShowVersionRequest(int errorId, float progress);
    void ShowDownload(float progress, int64_t downloaded, int64_t total);
    void ShowLoading(bool hasUpdate);
    /// For the phases without sizes and speed.
    void ShowPhase(float progress, std::string_view caption, std::string_view step);
    void SetBar(float progress);

    engine::Handle<engine::Slider> imgProcess;
    engine::Handle<engine::TextGraphic> txtProc;  ///< The phase in words.
    engine::Handle<engine::TextGraphic> numProc;  ///< "(1/3)"
    engine::Handle<engine::TextGraphic> speedText;
    engine::Handle<engine::TextGraphic> processText;  ///< The sizes.
    engine::Handle<engine::Button> repairBtn;
    /// Templates may name these two; the screen leaves them alone.
    engine::Handle<engine::TextGraphic> txtVer;
    std::vector<engine::Handle<engine::GameObject>> images;

    engine::Handle<engine::Transform> loaderBg;
    engine::Handle<engine::Transform> loaderFill;
    NetworkSpeed m_networkSpeed{kSpeedSamples};
    int64_t m_preDownBytes = 0;
};
