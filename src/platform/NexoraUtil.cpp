/*
 * Gives scripts MD5, Base64 and the machine's IPv4 address by forwarding to engine helpers. An MD5
 * object keeps a running digest: pieces go in through TransformBlock, and TransformFinalBlock
 * closes it and stores the result in Hash. The Describe functions register each class for scripts.
 */
#include "platform/NexoraUtil.h"

#include "engine/base/Base64.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/device/SystemInfo.h"

using namespace engine;

namespace NexoraUtil {

std::string MD5::GetMd5String(std::string_view text) {
    return Md5::Hex(text);
}

void MD5::Initialize() {
    // Finishing serves as the reset, and its result is dropped. Hash keeps the value of the
    // previous run.
    m_digest.Finish();
}

void MD5::TransformBlock(std::string_view bytes) {
    m_digest.Add(bytes);
}

void MD5::TransformFinalBlock(std::string_view bytes) {
    m_digest.Add(bytes);
    Hash = m_digest.Finish();
}

std::string MD5::ComputeHash(std::string_view bytes) {
    // Bytes fed earlier through TransformBlock count too, so the result covers `bytes` alone only
    // on a fresh or finished digest.
    TransformFinalBlock(bytes);
    return Hash;
}

std::string StringUtil::ToBase64String(std::string_view text) {
    return Base64::Encode(text);
}

std::string StringUtil::Base64ToCommonString(std::string_view text) {
    try {
        return Text::Sanitize(Base64::Decode(text));
    } catch (const Error&) {
        return {};
    }
}

std::string IPManager::GetIP() {
    const std::vector<std::string> addresses = SystemInfo::Ipv4Addresses();
    // Calling back() on an empty vector is undefined, hence the check.
    return addresses.empty() ? std::string() : addresses.back();
}

void MD5::Describe(ClassBuilder<MD5>& type) {
    type.Constructor<>()
        .Method("GetMd5String", &GetMd5String, Scripted)
        .Method("Initialize", &MD5::Initialize, Scripted)
        .Method("TransformBlock", &MD5::TransformBlock, Scripted)
        .Method("TransformFinalBlock", &MD5::TransformFinalBlock, Scripted)
        .Method("ComputeHash", &MD5::ComputeHash, Scripted)
        .Field("Hash", &MD5::Hash, Scripted | ReadOnly);
}

void StringUtil::Describe(ClassBuilder<StringUtil>& type) {
    type.Method("ToBase64String", &ToBase64String, Scripted)
        .Method("Base64ToCommonString", &Base64ToCommonString, Scripted);
}

void IPManager::Describe(ClassBuilder<IPManager>& type) {
    type.Method("GetIP", &GetIP, Scripted);
}

}  // namespace NexoraUtil
