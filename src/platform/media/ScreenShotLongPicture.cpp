/*
 * Photographs a UI strip that may be wider than the screen, by sliding it left and joining the
 * pieces into one picture. DoScreenShot works out the number of pieces and the first stop, Update
 * moves the strip to each stop, and Capture renders the camera there and sets the next stop. After
 * the last piece the strip returns to its place, MergeImage writes the file and the script
 * callback gets the merged texture. Positions are in canvas units and pieces in screen pixels,
 * with `mRatio` converting between them.
 */
#include "platform/media/ScreenShotLongPicture.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaRefUpdater.h"
#include "platform/media/ScreenShot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace BraskClient {

using namespace engine;

void ScreenShotLongPicture::Awake() {
    mInitAwake = false;
    const Handle<GameObject> root = GameObject::Find("UIManager");
    if (!root) {
        return;
    }
    mUiManagerTran = root->GetComponent<RectTransform>();
    if (mUiManagerTran) {
        mCanvasWidth = mUiManagerTran->GetRect().width;
        // Screen pixels per canvas unit: a screen of 1080 over a canvas of 720 gives 1.5.
        mRatio = mCanvasWidth != 0 ? static_cast<float>(Screen::Width()) / mCanvasWidth : 1;
    }
}

void ScreenShotLongPicture::DoScreenShot(const std::string& uid, Handle<Camera> uiCamera, LuaTable luaTable,
                                         LuaFunction finishedCallback) {
    if (!uiCamera) {
        Debugger::LogError("ScreenShotLongPicture DoScreenShot(): uiCamera is null");
        return;
    }
    if (!mImgTrans) {
        Debugger::LogError("ScreenShotLongPicture DoScreenShot(): mImgTrans is null");
        return;
    }
    // Awake clears this flag, so while it is set the canvas width and ratio used below have not
    // been worked out.
    if (mInitAwake) {
        Awake();
    }
    SetSavePath(uid);
    // Capture waits only before it touches the camera, so stopping it cannot leave the camera on a
    // temporary target. It can leave the flag set, though, and Update would then never move the
    // strip; hence the reset.
    StopAllRoutines();
    m_isCapturing = false;
    mUICamera = uiCamera;
    mLuaTable = std::move(luaTable);
    mFinishedCallback = std::move(finishedCallback);
    LuaRefUpdater::AddToObj(mLuaTable, this);
    LuaRefUpdater::AddToObj(mFinishedCallback, this);
    mCurCount = mMoveLastWidth = mLastPageWidth = 0;
    mNeedUpdate = false;
    mTextureList.clear();

    mImgWidth = mImgTrans->GetRect().width;
    // Written as a negation so that a width that is not a number is refused too.
    if (!(mImgWidth > 0)) {
        Debugger::LogError("ScreenShotLongPicture DoScreenShot(): the strip has no width");
        return;
    }
    mOriPosition = mImgTrans->LocalPosition();
    const float rootWidth = mUiManagerTran ? mUiManagerTran->GetRect().width : mCanvasWidth;
    // Distance from the root's left edge to the strip's, with the strip's position counted from
    // the root's centre. For a root of 720 and an x of -300 it is 60 units, or 90 pixels at a
    // ratio of 1.5.
    mMoveOffsetWidth = rootWidth / 2 + mOriPosition.x;
    mFirstPageOffsetWidth = mMoveOffsetWidth * mRatio;
    if (mCanvasWidth != 0) {
        // A strip of 1700 on a canvas of 720 needs 3 pieces. The remainder is 260 units, so at a
        // ratio of 1.5 the pieces are 1080, 1080 and 390 pixels wide, 2550 together.
        mNeedCount = static_cast<int>(std::ceil(mImgWidth / mCanvasWidth));
    }
    if (mNeedCount == 1) {
        mLastPageWidth = static_cast<int>(mImgWidth * mRatio);
    } else {
        mMoveLastWidth = static_cast<int>(std::ceil(std::fmod(mImgWidth, mCanvasWidth)));
        mLastPageWidth = mMoveLastWidth == 0 ? Screen::Width() : static_cast<int>(mRatio * mMoveLastWidth);
    }

    const float canvas = mCanvasWidth;
    const float width = mImgWidth;
    const float offset = mMoveOffsetWidth;
    if (canvas < width + offset && canvas >= width) {
        // It fits but sticks out on the right: slide until its right edge meets the root's, and read from where its
        // left edge is then.
        mMoveOffsetWidth = canvas - std::trunc(width);
        // For a canvas of 720, a strip of 600 and an offset of 200, the new offset is 120: the
        // strip slides by 80, and its 900 pixels are read from pixel 180 on.
        mFirstPageOffsetWidth = mMoveOffsetWidth * mRatio;
        StartCountingTime();
        SetNextPosition(offset - mMoveOffsetWidth);
    } else if (offset <= 0) {
        // The strip already starts at or beyond the left edge, so the first piece is taken where
        // it stands. Counting starts now for the later ones, and Update still holds back until
        // this piece is done.
        if (mNeedCount > 1) {
            StartCountingTime();
        }
        return StartCapture();
    } else if (mNeedCount == 1) {
        return StartCapture();
    } else {
        // Wider than the canvas and set in from the left: it first slides until its left edge
        // meets the root's.
        StartCountingTime();
        SetNextPosition(offset);
    }
    // Matters for a single piece exactly as wide as the canvas, where the cut fraction of the
    // width could leave a small offset.
    if (std::fmod(width, canvas) == 0) {
        mFirstPageOffsetWidth = 0;
    }
}

void ScreenShotLongPicture::SetSavePath(const std::string& uid) {
    mUid = uid;
    mName = Format("{0}_TRVK_{1}.png", uid, GetCurTime());
    mSavePath = Files::JoinOutsideName(Application::PersistentDataPath(), mName);
}

void ScreenShotLongPicture::StartCountingTime() {
    mNeedUpdate = true;
    mLastFrameCount = static_cast<float>(Time::FrameCount());
}

// The stop is relative to where the strip stands now, and smaller x means further left.
void ScreenShotLongPicture::SetNextPosition(float offset) {
    mNextCapturePosition = mImgTrans->LocalPosition() - Vector3(offset, 0, 0);
}

// Capture has already counted the piece just taken. With 3 pieces the count is 1 and then 2, so
// the strip of 1700 moves by 720 and then by 260.
void ScreenShotLongPicture::SetNextPosition() {
    const bool nextIsLast = mCurCount + 1 == mNeedCount && mNeedCount > 1;
    // A strip of whole screens has no remainder: its last stop is a whole screen further, like the others.
    const float step = nextIsLast && mMoveLastWidth != 0 ? static_cast<float>(mMoveLastWidth) : mCanvasWidth;
    SetNextPosition(step);
}

void ScreenShotLongPicture::Update() {
    // The strip waits at its stop until the piece there has been taken, which happens at the end of a frame.
    if (!mNeedUpdate || !mImgTrans || m_isCapturing) {
        return;
    }
    // Counted from the start or from the arrival at the last stop, so the strip rests for some
    // frames before it moves on.
    if (static_cast<float>(Time::FrameCount()) - mLastFrameCount < mWaitFrameCount) {
        return;
    }
    Vector3 position = mImgTrans->LocalPosition();
    // Unscaled time keeps the strip moving while the game's time scale is zero.
    position.x -= Time::UnscaledDeltaTime() * mMoveSpeed;
    // Close to the stop or past it, the strip is put exactly on it. Left at the overshoot of a
    // frame, neighbouring pieces would miss or repeat columns.
    if (position.x - mNextCapturePosition.x <= 1) {
        position = mNextCapturePosition;
        mLastFrameCount = static_cast<float>(Time::FrameCount());
        mImgTrans->SetLocalPosition(position);
        return StartCapture();
    }
    mImgTrans->SetLocalPosition(position);
}

void ScreenShotLongPicture::StartCapture() {
    // Set before the routine starts, so that Update cannot move the strip before the frame ends.
    m_isCapturing = true;
    StartRoutine(Capture());
}

Routine ScreenShotLongPicture::Capture() {
    // By the end of the frame the canvas has been laid out where the strip now stands.
    co_await EndOfFrame();
    const Handle<Camera> camera = mUICamera ? mUICamera : Camera::Main();
    if (!camera) {
        throw Error("ScreenShotLongPicture has no camera to render.");
    }
    const Handle<RenderTexture> target = CreateObject<RenderTexture>(Screen::Width(), Screen::Height(), 0);
    const Handle<RenderTexture> before = camera->TargetTexture();
    camera->SetTargetTexture(target);
    camera->Render();
    RenderTexture::SetActive(target);
    ++mCurCount;
    const bool isLast = mCurCount >= mNeedCount;
    // Must come before the flag is cleared: Update heads for this stop as soon as it may run
    // again.
    if (!isLast) {
        SetNextPosition();
    }
    int x = 0;
    int width = Screen::Width();
    if (isLast) {
        width = mLastPageWidth;
        // The last short step brings the remainder to the right edge of the screen. With 260 of
        // 720 units left at a ratio of 1.5, reading starts at pixel 690 and its 390 pixels end at
        // 1080.
        const int remainder = mMoveLastWidth != 0 ? mMoveLastWidth : static_cast<int>(mCanvasWidth);
        x = mNeedCount == 1 ? static_cast<int>(mFirstPageOffsetWidth)
                            : static_cast<int>(mRatio * (std::trunc(mCanvasWidth) - static_cast<float>(remainder)));
    }
    const Handle<Texture2D> piece =
        CreateObject<Texture2D>(std::max(width, 1), Screen::Height(), TextureFormat::RGBA32, false, true);
    piece->ReadPixels(Rect(static_cast<float>(x), 0, static_cast<float>(width), static_cast<float>(Screen::Height())),
                      0, 0);
    piece->Apply();
    mTextureList.push_back(piece);
    // Camera and active target both let go of the texture before it is destroyed.
    camera->SetTargetTexture(before);
    RenderTexture::SetActive({});
    DestroyImmediate(target.Get());
    m_isCapturing = false;
    if (isLast) {
        mNeedUpdate = false;
        // Back in place before the merge, so that an error while writing or in the script does not
        // leave the strip displaced.
        mImgTrans->SetLocalPosition(mOriPosition);
        MergeImage(mTextureList, mSavePath);
    }
}

// Joins the pieces from left to right in the order taken, then destroys them and empties the list.
// The merged texture is not destroyed here, as it goes to the script.
void ScreenShotLongPicture::MergeImage(std::vector<Handle<Texture2D>>& list, const std::string& path) {
    if (list.empty() || path.empty()) {
        return;
    }
    try {
        int totalWidth = 0;
        for (const Handle<Texture2D>& piece : list) {
            totalWidth += piece->Width();
        }
        const int height = list[0]->Height();
        const Handle<Texture2D> merged =
            CreateObject<Texture2D>(totalWidth, height, TextureFormat::RGBA32, false, true);
        Bitmap& target = merged->Level(0);
        int left = 0;
        for (const Handle<Texture2D>& piece : list) {
            const Bitmap& source = piece->Level(0);
            // Four bytes per pixel, which holds for the RGBA32 pieces that Capture makes; another
            // format would need another factor.
            const size_t rowBytes = static_cast<size_t>(source.Width()) * 4;
            for (int row = 0; row < std::min(height, source.Height()); ++row) {
                // Copied row by row because the merged rows are longer. `left` counts pixels: the
                // third piece of 1080, 1080 and 390 starts at 2160 in each row.
                std::memcpy(target.Bytes().data() + (static_cast<size_t>(row) * totalWidth + left) * 4,
                            source.Bytes().data() + static_cast<size_t>(row) * rowBytes, rowBytes);
            }
            left += source.Width();
        }
        merged->Apply();
        // JPEG data under the .png name from SetSavePath. It is written before the callback, so
        // the script can already find the file.
        Files::Replace(path, merged->EncodeToJPG());
        ShotFinished(merged);
        for (const Handle<Texture2D>& piece : list) {
            DestroyImmediate(piece.Get());
        }
        list.clear();
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        throw;
    }
}

void ScreenShotLongPicture::ShotFinished(Handle<Texture2D> texture) {
    // Both the table and the function are needed for the call. The script gets the bare file name,
    // not the full path.
    if (mLuaTable && mFinishedCallback) {
        mFinishedCallback.Call(mLuaTable, texture, mName);
    }
}

std::string ScreenShotLongPicture::GetCurTime() {
    return ScreenShot::GetCurTime();
}

void ScreenShotLongPicture::Describe(ClassBuilder<ScreenShotLongPicture>& type) {
    using Self = ScreenShotLongPicture;
    type.Field("mImgTrans", &Self::mImgTrans, Saved | Scripted)
        .Field("mMoveSpeed", &Self::mMoveSpeed, Saved | Scripted)
        .Field("mWaitFrameCount", &Self::mWaitFrameCount, Saved | Scripted)
        .Method("DoScreenShot", &Self::DoScreenShot, Scripted);
}

}  // namespace BraskClient
