#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/LuaTable.h"

/// Starts the scripts' file transfers, and refuses one whose name is that of a transfer in progress. Main thread only.
class HttpManager {
public:
    static HttpManager& Instance();

    /// Uploads take a full path, and call back, without arguments, only on success.
    void UpLoadFile(const std::string& url, const std::string& remoteFileName, const std::string& localFileName,
                    const engine::LuaFunction& callback);
    /// Throws when `values` lacks an entry that the receiver needs.
    void UploadOssFile(const std::string& objectName, const std::string& localFileName, const engine::LuaTable& values,
                       const engine::LuaFunction& callback);
    /// Into the persistent folder. The callback is told whether it succeeded.
    void DownLoadFile(const std::string& url, const std::string& localFileName, const engine::LuaFunction& callback);

    bool checkExsit(std::string_view name) const;
    void OnTaskComplete(const std::string& name) { std::erase(tasksQueue, name); }
    void OnTaskFail(const std::string& name) { std::erase(tasksQueue, name); }

private:
    template <class Worker>
    void Begin(const std::string& name, std::string_view refusal, const std::function<void(Worker&)>& start);

    std::vector<std::string> tasksQueue;
};
