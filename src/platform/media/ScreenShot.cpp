/*
 * Captures the screen or a part of it into files, and passes pictures to the script modules as
 * textures. A full screenshot runs as two routines, one that makes the thumbnail and one that
 * polls for the captured file and then hands it on by the kind of uid. Album photos are read
 * through a file request, one at a time, with `m_albumId` as the mark of a load in progress. Full
 * screenshots and album loads begin by stopping all routines of the component, so starting one
 * abandons whatever else is still pending here.
 */
#include "platform/media/ScreenShot.h"

#include "core/Debugger.h"
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"
#include "engine/web/WebRequest.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient {
namespace {

using namespace engine;

constexpr std::string_view kPhotoModel = "PhotoModel";
constexpr std::string_view kKneadFaceSuffix = "kneadface.png";
/// The name that sends the finished screenshot through the outside-picture path.
constexpr std::string_view kIosUid = "IOS";

/// The file's full path in the persistent folder. Throws for a name that would leave it.
std::string InPersistentFolder(std::string_view name) {
    return Files::JoinOutsideName(Application::PersistentDataPath(), name);
}

/// Decodes a PNG or JPEG file into a new texture, as the share screen takes it.
Handle<Texture2D> DecodePicture(const std::string& path) {
    const std::string bytes = Files::Read(path);
    const Handle<Texture2D> texture =
        CreateObject<Texture2D>(Screen::Width(), Screen::Height(), TextureFormat::RGBA32, false, true);
    // Nobody else holds the texture yet, so it has to be destroyed before the throw.
    if (!texture->LoadImage(bytes)) {
        DestroyImmediate(texture.Get());
        throw Error("The picture \"{}\" is neither PNG nor JPEG.", path);
    }
    return texture;
}

std::string Encode(const Texture2D& texture, bool bPNG) {
    return bPNG ? texture.EncodeToPNG() : texture.EncodeToJPG();
}

// TextureCut may return its own input. Comparing first lets a caller dispose of the result and the
// source without destroying one texture twice.
void DestroyUnless(const Handle<Texture2D>& texture, const Handle<Texture2D>& kept) {
    if (texture && texture != kept) {
        DestroyImmediate(texture.Get());
    }
}

}  // namespace

// Without padding the parts cannot be told apart again: 1 followed by 11 and 11 followed by 1 both
// give 111. Use the text in names, not for sorting or parsing.
std::string ScreenShot::GetCurTime() {
    const DateTime now = DateTime::Now();
    return Concat(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
}

// Also ends the wait of an earlier screenshot, whose picture is then not handed on. Failures with
// the file name or the old file are logged, and nothing is captured.
void ScreenShot::DoScreenShot(const std::string& uid) {
    StopAllRoutines();
    // A stopped album load must not keep refusing the next one.
    m_albumId = 0;
    m_uid = uid;
    // Here the uid is itself the file name, and the comparison is case-sensitive. No thumbnail is
    // made, so `m_smallName` keeps its earlier value unused.
    m_isKneadFaceOss = uid.ends_with(kKneadFaceSuffix);
    if (m_isKneadFaceOss) {
        m_name = uid;
    } else {
        // One reading of the clock, so that a second turning between the two names cannot part the thumbnail's.
        const std::string time = GetCurTime();
        m_name = Format("{0}_TRVK_{1}.png", uid, time);
        m_smallName = Format("small_{0}_TRVK_{1}.png", uid, time);
    }
    std::string path;
    try {
        path = InPersistentFolder(m_name);
        // The wait below hands on whatever file it finds: an old picture of the same name must not pass for this one.
        Files::Remove(path);
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("ScreenShot DoScreenShot(): ", error.what()));
        return;
    }
    BackBuffer::CaptureScreenshot(path);
    if (!m_isKneadFaceOss) {
        // A failure here costs only the thumbnail: the wait for the full picture still starts
        // below.
        try {
            StartRoutine(MakeThumbnail(InPersistentFolder(m_smallName)));
        } catch (const std::exception& error) {
            Debugger::LogError(Concat("ScreenShot DoScreenShot(): ", error.what()));
        }
    }
    StartRoutine(WaitForScreenShot(path));
}

// `path` is taken by value because the routine resumes after the caller's string has gone. The
// size follows the `ratio` field: at 0.1, a screen of 1920 x 1080 gives 192 x 108.
Routine ScreenShot::MakeThumbnail(std::string path) {
    co_await EndOfFrame();
    const Handle<Texture2D> screen =
        CreateObject<Texture2D>(Screen::Width(), Screen::Height(), TextureFormat::RGBA32, false);
    // Needs the finished frame, hence the wait above. No upload follows, as TextureCut reads the
    // pixels from memory.
    screen->ReadPixels(Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())), 0, 0);
    const Handle<Texture2D> small = TextureCut(screen, ratio, false);
    const std::string bytes = small->EncodeToJPG();
    DestroyUnless(small, screen);
    DestroyImmediate(screen.Get());
    Files::Replace(path, bytes);
}

// Looks once a frame and has no time limit; it ends when the file appears or when the component's
// routines are stopped.
Routine ScreenShot::WaitForScreenShot(std::string path) {
    while (!Files::Exists(path)) {
        co_await NextFrame();
    }
    HandOn(path);
}

// The face picture goes out by name alone, for the script to upload. The share path also takes the
// name and rethrows its errors, while the outside-picture path takes the full path and drops them.
void ScreenShot::HandOn(const std::string& path) {
    if (m_isKneadFaceOss) {
        LuaScriptMgr::FindFunction("KneadFaceSceneModel", "SendKneadFacePhotoObjToOSS").Call(m_name);
    } else if (m_uid != kIosUid) {
        OpenPhotoShare(m_name);
    } else {
        OpenOtherPhoto(path);
    }
}

// The name is resolved before the routine starts, so a bad one throws straight to the caller.
// Other routines are left running, and several such captures may be pending together.
void ScreenShot::DoScreenShotSmall(const std::string& name, int width, int height, int x, int y, int destX, int destY,
                                   float ratio, bool bPNG) {
    StartRoutine(CaptureRect(InPersistentFolder(name), width, height, x, y, destX, destY, ratio, bPNG));
}

Routine ScreenShot::CaptureRect(std::string path, int width, int height, int x, int y, int destX, int destY,
                                float ratio, bool bPNG) {
    co_await EndOfFrame();
    const Handle<Texture2D> texture = CreateObject<Texture2D>(width, height, TextureFormat::RGBA32, false);
    texture->ReadPixels(
        Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)),
        destX, destY);
    texture->Apply();
    // `ratio` is the parameter here, not the field. At 1, or at 0 and below, `cut` is `texture`
    // itself, which is why the next steps go through DestroyUnless.
    const Handle<Texture2D> cut = TextureCut(texture, ratio, bPNG);
    const std::string bytes = Encode(*cut, bPNG);
    DestroyUnless(cut, texture);
    DestroyImmediate(texture.Get());
    Files::Replace(path, bytes);
}

// Null gives null. Since the input itself may come back, a caller must compare the two before
// destroying either.
Handle<Texture2D> ScreenShot::TextureCut(Handle<Texture2D> texture, float ratio, bool bPNG) {
    if (!texture) {
        return {};
    }
    if (ratio <= 0 || ratio == 1) {
        return texture;
    }
    // Fractions are dropped: a width of 10 at a ratio of 0.25 gives 2 columns, taken from source
    // columns 0 and 4.
    const int width = static_cast<int>(static_cast<float>(texture->Width()) * ratio);
    const int height = static_cast<int>(static_cast<float>(texture->Height()) * ratio);
    const Handle<Texture2D> cut =
        CreateObject<Texture2D>(width, height, bPNG ? TextureFormat::RGBA32 : TextureFormat::RGB24, false);
    const Bitmap& source = texture->Level(0);
    Bitmap& target = cut->Level(0);
    for (int row = 0; row < height; ++row) {
        // The limit keeps a quotient that rounds up from reaching past the last row; the columns
        // are limited likewise.
        const int sourceRow = std::min(static_cast<int>(static_cast<float>(row) / ratio), source.Height() - 1);
        for (int column = 0; column < width; ++column) {
            const int sourceColumn = std::min(static_cast<int>(static_cast<float>(column) / ratio), source.Width() - 1);
            target.SetPixel(column, row, source.GetPixel(sourceColumn, sourceRow));
        }
    }
    return cut;
}

// Errors are logged and then thrown on, so a calling script learns that nothing was opened.
void ScreenShot::OpenPhotoShare(const std::string& name) {
    try {
        const Handle<Texture2D> texture = DecodePicture(InPersistentFolder(name));
        LuaScriptMgr::FindFunction(kPhotoModel, "OpenPhotoShare").Call(texture, name);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        throw;
    }
}

void ScreenShot::OpenOtherPhoto(const std::string& path) {
    // The lower-case copy serves the test of the ending only; the file is opened, and the script
    // told, with the path as given.
    const std::string lower = Text::ToLower(path);
    if (path.empty() || !(lower.ends_with(".jpg") || lower.ends_with(".png"))) {
        return;
    }
    try {
        const Handle<Texture2D> texture = DecodePicture(path);
        LuaScriptMgr::FindFunction(kPhotoModel, "OpenPhotoShare").Call(texture, path, true, true);
    } catch (const std::exception&) {
        // The picture came from outside the game: one that cannot be shown is simply not shown.
    }
}

void ScreenShot::LoadPhoto(int id, const std::string& fileName) {
    StartAlbumLoad(id, fileName, false);
}

void ScreenShot::LoadSmallPhoto(int id, const std::string& fileName) {
    StartAlbumLoad(id, fileName, true);
}

void ScreenShot::StartAlbumLoad(int id, const std::string& fileName, bool isSmall) {
    // Both sizes of photo share this one mark. It blocks only for ids from 1 up: a load with id 0
    // leaves it free, and the next request replaces that load.
    if (m_albumId >= 1) {
        return;
    }
    StopAllRoutines();
    m_albumId = id;
    m_fileName = fileName;
    StartRoutine(LoadAlbum(isSmall));
}

Routine ScreenShot::LoadAlbum(bool isSmall) {
    // Copied before the wait, so that the routine does not depend on the field afterwards.
    const std::string fileName = m_fileName;
    std::shared_ptr<WebRequest> request;
    try {
        request = WebRequest::Get("file://" + InPersistentFolder(fileName))->Send();
    } catch (const std::exception& error) {
        m_albumId = 0;
        Debugger::LogError(error.what());
        co_return;
    }
    co_await request;
    // Freed before anything below can throw or call a script, so that neither a broken photo nor a
    // script error blocks later loads.
    const int id = std::exchange(m_albumId, 0);
    try {
        if (!request->HasError()) {
            const LuaFunction setTexture =
                LuaScriptMgr::FindFunction(kPhotoModel, isSmall ? "SetSmallAlbumTex" : "SetAlbumTex");
            // Without a script function to receive it, no texture is made, because nobody would
            // destroy it.
            if (setTexture) {
                const Handle<Texture2D> texture = CreateObject<Texture2D>(1, 1, TextureFormat::RGBA32, false, true);
                if (!texture->LoadImage(request->Data())) {
                    DestroyImmediate(texture.Get());
                    throw Error("The album photo \"{}\" is neither PNG nor JPEG.", fileName);
                }
                setTexture.Call(id, texture);
            }
        } else {
            Debugger::LogError(request->ErrorText());
            // The request failed although the file is there: the script gets the name through its
            // upload function instead of a texture. A missing file is only logged.
            if (Files::Exists(InPersistentFolder(fileName))) {
                LuaScriptMgr::FindFunction(kPhotoModel, isSmall ? "UploadSmallPhoto" : "UploadPhoto").Call(fileName);
            }
        }
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
}

void ScreenShot::OnDisable() {
    // Its routines end with the object, the album load among them.
    m_albumId = 0;
}

void ScreenShot::Describe(ClassBuilder<ScreenShot>& type) {
    using Self = ScreenShot;
    type.Field("ratio", &Self::ratio, Saved | Scripted)
        .Method("DoScreenShot", &Self::DoScreenShot, Scripted)
        .Method("DoScreenShotSmall", &Self::DoScreenShotSmall, Scripted)
        .Method("LoadPhoto", &Self::LoadPhoto, Scripted)
        .Method("LoadSmallPhoto", &Self::LoadSmallPhoto, Scripted)
        .Method("SetRatio", &Self::SetRatio, Scripted)
        .Method("TextureCut", &Self::TextureCut, Scripted)
        .Method("OpenPhotoShare", &Self::OpenPhotoShare, Scripted)
        .Method("OpenOtherPhoto", &Self::OpenOtherPhoto, Scripted);
}

}  // namespace BraskClient
