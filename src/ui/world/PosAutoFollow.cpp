/*
 * Each frame turns either the lens marker's position or the scroll position into a fraction of the
 * raw image and writes it to the material. Start computes the offsets for the scroll case once, so
 * a later change of screen or image size does not alter them.
 */
#include "ui/world/PosAutoFollow.h"

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Material.h"

using namespace engine;

bool PosAutoFollow::HasArea() const {
    if (!_mRawImg || _mRawImg->GetRect().width == 0 || _mRawImg->GetRect().height == 0) {
        Debugger::LogError("_mRawImg.rect == 0");
        return false;
    }
    return true;
}

void PosAutoFollow::Start() {
    if (!HasArea()) {
        return;
    }
    const Rect r = _mRawImg->GetRect();
    // Half the share of the image that the screen covers: a screen of 1000 over an image of 4000
    // gives 0.125.
    _mOffsetX = static_cast<float>(Screen::Width()) / r.width * 0.5f;
    _mOffsetY = static_cast<float>(Screen::Height()) / r.height * 0.5f;
}

void PosAutoFollow::Update() {
    if (!HasArea() || !_mView || !_mMaterial) {
        return;
    }
    const Rect r = _mRawImg->GetRect();
    if (_mLensImg) {
        _mLocalPos = _mRawImg->InverseTransformPoint(_mLensImg->Position());
        // Local x is taken from the image's centre: at width 4000, -1000 gives (2000 - 1000) /
        // 4000 = 0.25.
        _mPosX = (r.width * 0.5f + _mLocalPos.x) / r.width;
        _mPosY = (r.height * 0.5f + _mLocalPos.y) / r.height;
    } else {
        const Vector2 scrolled = _mView->NormalizedPosition();
        // Gives the middle of the visible part: with offset 0.125, scrolling from 0 to 1 runs from
        // 0.125 to 0.875.
        _mPosX = (1 - 2 * _mOffsetX) * scrolled.x + _mOffsetX;
        _mPosY = (1 - 2 * _mOffsetY) * scrolled.y + _mOffsetY;
    }
    _mMaterial->SetFloat("_PosX", _mPosX);
    _mMaterial->SetFloat("_PosY", _mPosY);
}

void PosAutoFollow::Describe(ClassBuilder<PosAutoFollow>& type) {
    using Self = PosAutoFollow;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("_mView", &Self::_mView, kOpen)
        .Field("_mRawImg", &Self::_mRawImg, kOpen)
        .Field("_mLensImg", &Self::_mLensImg, kOpen)
        .Field("_mMaterial", &Self::_mMaterial, kOpen)
        .Field("_mOffsetX", &Self::_mOffsetX, Saved)
        .Field("_mOffsetY", &Self::_mOffsetY, Saved)
        .Field("_mLocalPos", &Self::_mLocalPos, Saved)
        .Field("_mPosX", &Self::_mPosX, Saved)
        .Field("_mPosY", &Self::_mPosY, Saved);
}
