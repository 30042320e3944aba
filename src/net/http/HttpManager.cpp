/*
 * Starts uploads and downloads for the scripts through one shared path, `Begin`, and lets no two
 * with the same name run at once. The public methods check their arguments and hand `Begin` a
 * function that sets a new worker going. The name stays in `tasksQueue` until the worker's
 * completed or failed event takes it out again.
 */
#include "net/http/HttpManager.h"

#include <algorithm>

#include "core/CoroutineManager.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "net/http/HttpFileDownLoader.h"
#include "net/http/HttpFileUploader.h"

using namespace BraskClient;
using namespace engine;

HttpManager& HttpManager::Instance() {
    static HttpManager instance;
    return instance;
}

template <class Worker>
void HttpManager::Begin(const std::string& name, std::string_view refusal, const std::function<void(Worker&)>& start) {
    // Uploads and downloads share the queue, so a running download to "a.zip" also refuses an
    // upload whose remote name is "a.zip".
    if (checkExsit(name)) {
        Log::Error(Format(refusal, name));
        return;
    }
    const auto worker = std::make_shared<Worker>();
    // The name a worker reports must equal the queued one, or the entry stays and blocks later
    // transfers of that name.
    worker->OnTaskCompletedEvent += [](const std::string& ended) { Instance().OnTaskComplete(ended); };
    worker->OnTaskFailEvent += [](const std::string& ended) { Instance().OnTaskFail(ended); };
    // Queued before the start, because a worker that ends during `start` must find its name here
    // to remove.
    tasksQueue.push_back(name);
    try {
        start(*worker);
    } catch (const std::exception&) {
        // A start that throws would otherwise leave its name queued and refuse each later try. A
        // second removal of the same name does nothing.
        OnTaskFail(name);
        throw;
    }
}

void HttpManager::UpLoadFile(const std::string& url, const std::string& remoteFileName,
                             const std::string& localFileName, const LuaFunction& callback) {
    Begin<HttpFileUploader>(remoteFileName, "UploadFile {0} allready in uploadQueue ", [&](auto& uploader) {
        CoroutineManager::StartCoroutine(uploader.UpLoadFile(url, remoteFileName, localFileName, {}, callback));
    });
}

void HttpManager::UploadOssFile(const std::string& objectName, const std::string& localFileName, const LuaTable& values,
                                const LuaFunction& callback) {
    // An empty name ends the call silently: nothing is queued and the callback is not run.
    if (objectName.empty() || localFileName.empty()) {
        return;
    }
    Begin<HttpFileUploader>(objectName, "UploadOssFile {0} allready in uploadQueue ", [&](auto& uploader) {
        uploader.UpLoadOssFile(objectName, localFileName, values, callback);
    });
}

void HttpManager::DownLoadFile(const std::string& url, const std::string& localFileName, const LuaFunction& callback) {
    if (url.empty() || localFileName.empty()) {
        return;
    }
    Begin<HttpFileDownLoader>(localFileName, "DownLoadFile {0} is already running", [&](auto& downloader) {
        CoroutineManager::StartCoroutine(downloader.DownLoadFile(url, localFileName, callback));
    });
}

bool HttpManager::checkExsit(std::string_view name) const {
    return std::ranges::find(tasksQueue, name) != tasksQueue.end();
}
