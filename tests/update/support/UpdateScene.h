#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/HttpServer.h"
#include "update/UpdateManager.h"

namespace test {

/// An installed game of version 1.0.0.0 and type "st" that has run before, with an `UpdateManager`, the start-up
/// dialog and an update server that offers nothing new. In the string table each text is its own id. The resource
/// "Notes" reads "packaged".
class UpdateScene : public test::FreshSceneTest {
protected:
    UpdateScene();
    ~UpdateScene() override;

    BraskClient::UpdateManager& Manager() const { return *BraskClient::UpdateManager::Instance(); }
    BraskClient::UpdateSession& Session() const { return Manager().Session(); }

    /// Makes these lines the package's server addresses, by name or by number.
    void ListServers(std::string_view fileName, std::string_view lines);
    /// Offers a version with the main content server at "/main" and the backup at "/backup", and an md5 list.
    void Publish(std::string_view version, std::string_view list);
    /// Serves the file from both content servers, and returns its line for the list.
    std::string OfferBundle(std::string_view name, std::string_view content, std::string_view version = "1.0.0.1");

    /// These run frames in real time.
    static void Run(engine::Routine routine);
    void StartFlow() const { Manager().StartRoutine(Manager().CheckNewPackage()); }
    void RunUntilFinished() const;
    /// The texts that it shows, with blanks between them: the title, the message and the labels.
    static std::string AwaitDialog();
    static bool IsDialogShown();
    /// "OK", "Cancel" or "Single".
    static void Press(std::string_view button);

    /// What the manager has sent to its own object.
    const std::vector<std::string>& Messages() const;

    static std::string ShortMd5(std::string_view content);
    /// Below the persistent folder, and below the download folder. A missing file reads "(none)".
    static std::string UserFile(std::string_view name);
    static std::string DownloadedFile(std::string_view name);
    static void WriteDownloadedFile(std::string_view name, std::string_view content);

    HttpServer server;
    GameLog log;
    RunningAssets assets;
};

}  // namespace test
