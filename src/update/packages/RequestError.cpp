/*
 * Formats a download error as text for the log.
 */
#include "update/packages/RequestError.h"

#include "engine/base/Format.h"

namespace BraskClient {

std::string RequestError::ToString() const {
    // Indexed by the enum's value, so the order must follow `ErrorType`: `ReadTimeout` is 4 and
    // picks the fifth name.
    constexpr std::string_view kTypeNames[] = {"RequestError",      "GetResponseTimeout", "GetResponseError",
                                               "DownloadFileError", "ReadTimeout",        "Md5Error"};
    return engine::Format(" msg:{0}\n type:{1}\n ex;{2}\n", m_msg, kTypeNames[static_cast<int>(m_type)], m_exception);
}

}  // namespace BraskClient
