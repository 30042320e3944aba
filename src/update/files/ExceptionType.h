#pragma once

namespace BraskClient {

/// Why one attempt at a file failed.
enum class ExceptionType {
    None,
    RequestTimeOut,
    ReadStreamTimeOut,
    GetResponseException,
    WriteFileException,
    ErrorMd5,
    NotFoundFile,
    NotSuccess,
    NotHaveFile,
    ResponseTimeOut,
    DownloadException,
    DownloadWebException,
    DownloadMemoryError,
    isHttpError,
    isNetworkError,
    isDownLoadException,
};

}  // namespace BraskClient
