#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Texture2D;
}

namespace BraskClient {

/// The photo features: a full screenshot with its thumbnail, a screenshot of part of the screen, album photos loaded
/// into textures, and an outside picture opened in the share screen. Results go to the script modules "PhotoModel" and
/// "KneadFaceSceneModel". The game manager holds the one instance. Names of files are relative to the persistent
/// folder and may not leave it; the textures handed to scripts are theirs to destroy.
class ScreenShot : public engine::Behaviour {
    BRASK_CLASS(ScreenShot, engine::Behaviour)

public:
    /// Writes "{uid}_TRVK_{time}.png" and its thumbnail "small_{uid}_TRVK_{time}.png" (JPEG data), or, for a name that
    /// ends in "kneadface.png", that file alone, and hands the picture on once it has been written.
    void DoScreenShot(const std::string& uid);
    void DoScreenShotSmall(const std::string& name, int width, int height, int x, int y, int destX, int destY,
                           float ratio, bool bPNG);
    /// One album load at a time; another asked for meanwhile is ignored.
    void LoadPhoto(int id, const std::string& fileName);
    void LoadSmallPhoto(int id, const std::string& fileName);
    void SetRatio(float tmpRatio) { ratio = tmpRatio; }

    /// Scaled by nearest neighbour into a new texture that is not uploaded. The same texture for a ratio of 1 or none.
    static engine::Handle<engine::Texture2D> TextureCut(engine::Handle<engine::Texture2D> texture, float ratio,
                                                        bool bPNG);

    void OpenPhotoShare(const std::string& name);
    /// `path` is a full path, of a picture that the player chose on the device.
    void OpenOtherPhoto(const std::string& path);

    float ratio = 0.1f;

    /// The local time as file names carry it: year, month, day, hour, minute and second without padding.
    static std::string GetCurTime();

protected:
    void OnDisable() override;

private:
    engine::Routine MakeThumbnail(std::string path);
    engine::Routine WaitForScreenShot(std::string path);
    engine::Routine CaptureRect(std::string path, int width, int height, int x, int y, int destX, int destY,
                                float ratio, bool bPNG);
    void StartAlbumLoad(int id, const std::string& fileName, bool isSmall);
    engine::Routine LoadAlbum(bool isSmall);
    void HandOn(const std::string& path);

    std::string m_uid;
    bool m_isKneadFaceOss = false;
    std::string m_name;
    std::string m_smallName;
    int m_albumId = 0;
    std::string m_fileName;
};

}  // namespace BraskClient
