/*
 * Connects scripts to the device: calls into the host's current activity, transfers over HTTP,
 * screenshots, vibration, storage and saving pictures to the album. Many of the functions only
 * forward, either to an activity method named by a string or to a manager that does the work.
 * DescribeDevice registers everything and leaves the activity calls to DescribeActivity. Results
 * that arrive later come back through callbacks: a Lua function for the HTTP transfers, and
 * GameManager::OnSaveImage for the album.
 */
#include "boot/GameManager.h"
#include "boot/status/HandheldVibrate.h"
#include "boot/util/BKUtil.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/device/Host.h"
#include "net/http/HttpManager.h"
#include "platform/AppActivity.h"
#include "platform/media/ScreenShot.h"
#include "ui/widgets/MatchRecord.h"

using namespace engine;

namespace BraskClient {
namespace {

using Word = const std::string&;

// Used for the last argument of SetReportValue when a script leaves it out.
constexpr int kUsualReportMultiple = 1000;

// The method is found by its name at run time, so the compiler checks neither the name nor the
// number and types of the arguments. A change on the activity's side has to be repeated in the
// callers here. The result is dropped, which is why IsNotifyEnabled makes its own call.
template <class... Args>
void CallActivity(std::string_view method, const Args&... arguments) {
    Host::CurrentActivity()->Call(method, arguments...);
}

// A failure is logged and goes no further, so a script cannot tell from this call whether the
// settings were opened.
void EnableNotifySetting() {
    try {
        CallActivity("CallNotifySettingIntent");
    } catch (const std::exception& error) {
        Log::Info(Concat("EnableNotifySetting Error:", error.what()));
    }
}

// A failed call counts as notifications being off. False therefore has two meanings, and only the
// log tells them apart.
bool IsNotifyEnabled() {
    try {
        return Host::CurrentActivity()->Call<bool>("IsNotifyEnabled");
    } catch (const std::exception& error) {
        Log::Info(Concat("IsNotifyEnabled Error:", error.what()));
        return false;
    }
}

void InitNotice(Word appId, Word appKey, Word gameId, Word opId) {
    CallActivity("InitNotice", appId, appKey, gameId, opId);
}

// The arguments are passed on by position and are all strings, so two swapped ones would still
// compile. The same holds for PutObject and GetObject, which begin with the same four.
void CreateBucket(Word endpoint, Word accessKeyId, Word accessKeySecret, Word bucketName) {
    CallActivity("CreateBucket", endpoint, accessKeyId, accessKeySecret, bucketName);
}

void PutObject(Word endpoint, Word accessKeyId, Word accessKeySecret, Word bucketName, Word objectName,
               Word localFilename) {
    CallActivity("PutObject", endpoint, accessKeyId, accessKeySecret, bucketName, objectName, localFilename);
}

void GetObject(Word endpoint, Word accessKeyId, Word accessKeySecret, Word bucketName, Word objectName,
               Word downloadFilename) {
    Log::Info("BKUtil GetObject " + bucketName + "  objectName " + objectName + " downloadFilename " +
              downloadFilename);
    CallActivity("GetObject", endpoint, accessKeyId, accessKeySecret, bucketName, objectName, downloadFilename);
}

// Nothing is returned to the script: the callback is handed to the HTTP manager along with the
// request. SendOSSObject and DownLoadFile work the same way.
void UpLoadFile(Word url, Word remoteFileName, Word localFileName, const LuaFunction& callback) {
    HttpManager::Instance().UpLoadFile(url, remoteFileName, localFileName, callback);
}

void SendOSSObject(Word objectName, Word localFileName, const LuaTable& values, const LuaFunction& callback) {
    HttpManager::Instance().UploadOssFile(objectName, localFileName, values, callback);
}

void DownLoadFile(Word url, Word localFileName, const LuaFunction& callback) {
    HttpManager::Instance().DownLoadFile(url, localFileName, callback);
}

// The gallery's callback and the denied branch of SaveImageToAlbum both report through here, so
// the two outcome words are kept in one place.
void ReportSavedImage(bool isSaved) {
    GameManager::Instance()->OnSaveImage(isSaved ? "sucess" : "failure");
}

// The one-line calls are captureless lambdas turned into function pointers by the unary plus.
// DoesBucketExist takes four strings and answers false without asking the activity.
void DescribeActivity(ClassBuilder<BKUtil>& type) {
    type.Method("SetReportValue", &AppActivity::SetReportValue, Scripted)
        .Defaults({kUsualReportMultiple})
        .Method("OpenGameFloatWindow", &AppActivity::OpenGameFloatWindow, Scripted)
        .Method("CloseGameFloatWindow", &AppActivity::CloseGameFloatWindow, Scripted)
        .Method(
            "SetCrashUserData", +[](Word key, Word value) { CallActivity("setCrashUserData", key, value); }, Scripted)
        .Method(
            "SetCrashUserID", +[](Word id) { CallActivity("setCrashUserID", id); }, Scripted)
        .Method(
            "TestCrash", +[] { CallActivity("testCrash"); }, Scripted)
        .Method(
            "ShowPreNoticeAuto", +[] { CallActivity("ShowPreNoticeAuto"); }, Scripted)
        .Method(
            "ShowPreNoticeByUser", +[] { CallActivity("ShowPreNoticeByUser"); }, Scripted)
        .Method(
            "ShowImageNotice", +[](Word level) { CallActivity("ShowImageNotice", level); }, Scripted)
        .Method(
            "CopyToClipboard", +[](Word content) { CallActivity("CopyToClipboard", content); }, Scripted)
        .Method("EnableNotifySetting", &EnableNotifySetting, Scripted)
        .Method("IsNotifyEnabled", &IsNotifyEnabled, Scripted)
        .Method("InitNotice", &InitNotice, Scripted)
        .Method("CreateBucket", &CreateBucket, Scripted)
        .Method("PutObject", &PutObject, Scripted)
        .Method("GetObject", &GetObject, Scripted)
        .Method("DoesBucketExist", +[](Word, Word, Word, Word) { return false; }, Scripted);
}

}  // namespace

void BKUtil::ForceQuitIOS() {
    Log::Info("ForceQuitIOS");
}

// Checks the file, asks the host's gallery to store it, and reports the outcome through
// ReportSavedImage. A source that is missing ends the call with a log line, and no report is made.
void BKUtil::SaveImageToAlbum(std::string_view fileName) {
    const std::string path = Define::InUserData(fileName);
    Debugger::Log("SaveImageToAlbum from:" + path);
    if (!Files::IsFile(path)) {
        Debugger::Log("Source Image not exists");
        return;
    }
    // The object must have its onComplete handler before it goes to the gallery, which finds the
    // handler by that name. The handler receives a bool and turns it into the outcome word.
    const auto callback = HostObject::Create("MediaSaveCallback");
    callback->Define("onComplete", &ReportSavedImage);
    const auto gallery = Host::GetClass("com.zelvane.gallery.Gallery");
    // The direct answer is about the permission and not about the saved picture.
    const auto permission =
        gallery->Call<std::string>("SaveImageToGallery", path, "TRVK", Files::NameOf(path), callback);
    // A denial is reported as a failure right away. With any other answer the report is left to
    // onComplete.
    if (permission == "Denied") {
        ReportSavedImage(false);
    }
    Debugger::Log("Save Image Premission：" + permission);
}

namespace {

/// The game manager's screenshot component. A script that asks for a picture where there is none hears of it.
ScreenShot& ScreenShotOfGame() {
    // A missing manager and a manager without the component end in the same error. Because this
    // throws instead of returning null, the four functions that use it need no test of their own.
    const auto manager = GameManager::Instance();
    if (!manager || !manager->m_screenShot) {
        throw Error("There is no screenshot component: the game manager makes one when its start-up script starts.");
    }
    return *manager->m_screenShot;
}

}  // namespace

void BKUtil::DoScreenShot(const std::string& uid) {
    ScreenShotOfGame().DoScreenShot(uid);
}

void BKUtil::LoadPhoto(int id, const std::string& fileName) {
    ScreenShotOfGame().LoadPhoto(id, fileName);
}

void BKUtil::LoadSmallPhoto(int id, const std::string& fileName) {
    ScreenShotOfGame().LoadSmallPhoto(id, fileName);
}

void BKUtil::SetScreenShotSmallRatio(float ratio) {
    ScreenShotOfGame().SetRatio(ratio);
}

// Scripts get one flat set of members, whether the work is done here, in Storage, in AppActivity
// or in another class.
void BKUtil::DescribeDevice(ClassBuilder<BKUtil>& type) {
    DescribeActivity(type);
    type.Method("DoScreenShot", &DoScreenShot, Scripted)
        .Method("LoadPhoto", &LoadPhoto, Scripted)
        .Method("LoadSmallPhoto", &LoadSmallPhoto, Scripted)
        .Method("SetScreenShotSmallRatio", &SetScreenShotSmallRatio, Scripted);
    // The game manager is looked up when a script calls, not while the class is being described,
    // so registration does not need it to exist yet.
    type.Method(
        "LoadRecord", +[](Word fileName) { GameManager::Instance()->matchRecord->LoadRecord(fileName); }, Scripted);
    // IsApplePlatform asks the running platform, while IsMacEditorMode, GetPlatformName and
    // IsCurVersionFormal give fixed answers, the last one whatever its argument. The two
    // properties have a getter and no setter, unlike the switches registered in Describe.
    type.Property(
            "IsApplePlatform", +[] { return Application::Platform() == RuntimePlatform::IPhonePlayer; }, Scripted)
        .Property(
            "IsMacEditorMode", +[] { return false; }, Scripted)
        .Method("Is64Bit", &Storage::Is64Bit, Scripted)
        .Method(
            "GetPlatformName", +[] { return std::string("android"); }, Scripted)
        .Method(
            "IsCurVersionFormal", +[](Word) { return false; }, Scripted)
        .Method("GetAvailableSpace", &Storage::GetAvailableSpace, Scripted)
        .Method("IsEnoughSpace", &Storage::IsEnoughSpace, Scripted)
        .Method("CopyAssetsFile", &Storage::CopyAssetsFile, Scripted)
        .Method(
            "Vibrate", +[](float seconds) { HandheldVibrate::Instance()->Vibrate(seconds); }, Scripted)
        .Method("ForceQuit", &AppActivity::ForceQuit, Scripted)
        .Method("ForceQuitAndroid", &AppActivity::ForceQuitAndroid, Scripted)
        .Method("ForceQuitIOS", &ForceQuitIOS, Scripted)
        .Method("SaveImageToAlbum", &SaveImageToAlbum, Scripted)
        .Method("UpLoadFile", &UpLoadFile, Scripted)
        .Method("SendOSSObject", &SendOSSObject, Scripted)
        .Method("DownLoadFile", &DownLoadFile, Scripted)
        // A desktop has no on-device log console to add to.
        .Method("AddErrorToLunaConsole", +[](Word) {}, Scripted);
}

}  // namespace BraskClient
