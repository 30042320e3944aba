/*
 * Sends a local file as a form post and reports the outcome by event. UpLoadOssFile builds a
 * signed form from a Lua table and starts UpLoadFile with it; UpLoadFile also takes a caller's own
 * form. It reads the file, waits for the request, and turns an error from either into the failure
 * event.
 */
#include "net/http/HttpFileUploader.h"

#include "core/CoroutineManager.h"
#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "engine/web/WebRequest.h"
#include "platform/NexoraManager.h"

namespace BraskClient {

using namespace engine;

namespace {

std::string RequireEntry(const LuaTable& table, std::string_view name) {
    const LuaValue value = table.Get(name);
    if (!value) {
        throw Error("An upload to the object storage needs the entry \"{}\".", name);
    }
    return value.ToString();
}

WebForm SignedForm(const LuaTable& table) {
    const NexoraManager& sdk = NexoraManager::Instance();
    // The array below is itself in name order and nothing sorts it later, so a new field must go
    // in its alphabetical place.
    const auto entry = [&table](std::string_view name) { return std::pair(name, RequireEntry(table, name)); };
    // The receiver signs them sorted by name, and without escapes.
    const std::pair<std::string_view, std::string> fields[] = {
        {"account_system_id", sdk.userid.empty() ? "dev" : sdk.userid},
        entry("command"),
        entry("current_time"),
        entry("custom_data"),
        {"game_id", sdk.zelvaneid().empty() ? Settings::GetString("upload.gameId", "1") : sdk.zelvaneid()},
        entry("game_role_id"),
        entry("mode"),
        entry("server_id"),
    };

    WebForm form;
    std::string signedText;
    for (const auto& [name, value] : fields) {
        form.AddField(name, value);
        // Without an account the text begins "account_system_id=dev&command=", with the values
        // just as they are in the form.
        signedText += Concat(signedText.empty() ? "" : "&", name, "=", value);
    }
    // The token is joined on without a separator and is not among the fields sent. The signature
    // is added last and does not cover itself.
    form.AddField("sign", Md5::Hex(signedText + GameState::token));
    return form;
}

}  // namespace

Routine HttpFileUploader::UpLoadFile(std::string url, std::string remoteFileName, std::string localFilePath,
                                     WebForm formData, LuaFunction callback) {
    // Holds the object across the co_await, since its events are still raised afterwards.
    const auto keptAlive = shared_from_this();
    try {
        formData.AddBinaryData("file", Files::Read(localFilePath), remoteFileName, "multipart/form-data");
        // The exchange empties the routine's own form, so the file's bytes do not stay in it
        // during the wait.
        const std::shared_ptr<WebRequest> request = WebRequest::Post(url, std::exchange(formData, {}))->Send();
        co_await request;
        if (request->HasError()) {
            throw Error(request->ErrorText());
        }
    } catch (const std::exception& error) {
        Log::Error(Format(" UpLoadFile {0} error {1}", url, error.what()));
        OnTaskFailEvent(remoteFileName);
        co_return;
    }
    // Raised outside the try, so that an exception from a handler does not lead to a failure event
    // after the success.
    OnTaskCompletedEvent(remoteFileName);
    callback.Call();
}

void HttpFileUploader::UpLoadOssFile(std::string remoteFileName, std::string localFilePath, const LuaTable& tab,
                                     LuaFunction callback) {
    // The arguments are evaluated before the routine is started, so a missing entry throws to the
    // caller with no event raised, and `tab` is not needed once this returns.
    CoroutineManager::StartCoroutine(UpLoadFile(RequireEntry(tab, "url"), std::move(remoteFileName),
                                                std::move(localFilePath), SignedForm(tab), std::move(callback)));
}

}  // namespace BraskClient
