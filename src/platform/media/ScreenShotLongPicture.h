#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

namespace engine {
class Camera;
class RectTransform;
class Texture2D;
}  // namespace engine

namespace BraskClient {

/// Photographs a horizontal UI strip wider than the screen as one picture: slides it left a screen at a time, renders
/// the UI camera at each stop, and joins the pieces into one JPEG file (under a ".png" name) in the persistent folder,
/// which it hands to a script. The strip's pivot is its left edge, and its position is relative to the UI root's
/// centre. Canvas units are the UI root's; `mRatio` turns them into screen pixels.
class ScreenShotLongPicture : public engine::Behaviour {
    BRASK_CLASS(ScreenShotLongPicture, engine::Behaviour)

public:
    /// A new shot abandons a running one. `finishedCallback(luaTable, texture, fileName)` gets the joined picture.
    void DoScreenShot(const std::string& uid, engine::Handle<engine::Camera> uiCamera, engine::LuaTable luaTable,
                      engine::LuaFunction finishedCallback);

    engine::Handle<engine::RectTransform> mImgTrans;
    float mMoveSpeed = 1500;    ///< Canvas units per second.
    float mWaitFrameCount = 1;  ///< Frames to wait at a stop before sliding on.

protected:
    void Awake() override;
    void Update() override;

private:
    void SetSavePath(const std::string& uid);
    void StartCountingTime();
    void SetNextPosition(float offset);
    void SetNextPosition();
    void StartCapture();
    engine::Routine Capture();
    void MergeImage(std::vector<engine::Handle<engine::Texture2D>>& list, const std::string& path);
    void ShotFinished(engine::Handle<engine::Texture2D> texture);
    static std::string GetCurTime();

    engine::Handle<engine::Camera> mUICamera;
    engine::Handle<engine::RectTransform> mUiManagerTran;
    float mCanvasWidth = 1920;
    float mRatio = 1;
    float mImgWidth = 0;
    int mNeedCount = 0;
    int mCurCount = 0;
    float mMoveOffsetWidth = 0;
    float mFirstPageOffsetWidth = 0;  ///< Pixels.
    int mMoveLastWidth = 0;
    int mLastPageWidth = 0;  ///< Pixels.
    engine::Vector3 mOriPosition;
    engine::Vector3 mNextCapturePosition;
    bool mNeedUpdate = false;
    float mLastFrameCount = 0;
    std::vector<engine::Handle<engine::Texture2D>> mTextureList;
    std::string mUid;
    std::string mName;
    std::string mSavePath;
    engine::LuaTable mLuaTable;
    engine::LuaFunction mFinishedCallback;
    bool mInitAwake = true;
    bool m_isCapturing = false;  ///< A piece is to be taken at the end of this frame.
};

}  // namespace BraskClient
