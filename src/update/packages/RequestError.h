#pragma once

#include <string>

namespace BraskClient {

/// Why a `CustomWebRequest`, or its owner's check of the file, failed.
class RequestError {
public:
    enum class ErrorType {
        RequestError,
        GetResponseTimeout,
        GetResponseError,
        DownloadFileError,
        ReadTimeout,
        Md5Error
    };

    RequestError(std::string message, ErrorType type, std::string exception = {})
        : m_type(type), m_exception(std::move(exception)), m_msg(std::move(message)) {}

    std::string ToString() const;

    ErrorType m_type;
    std::string m_exception;  ///< The text of what was caught, if anything.
    std::string m_msg;
};

}  // namespace BraskClient
