#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Why a connection failed or ended. The code is the system's for a socket's failure, and otherwise 0.
struct NetError {
    int m_errorCode = 0;
    std::string m_errorStr;
};

namespace BraskEngine::Net {

enum class NetMsgType { MsgType_None = 0, MsgType_Connected = 1, MsgType_Error = 2, MsgType_Data = 3 };

/// One received message, or one event of a connection, on its way to the main thread.
class NetworkPacket {
public:
    static constexpr int HeaderSize = 16;
    static constexpr int RecvHeaderSize = 16;
    static constexpr int PCSDKHeaderSize = 8;
    static constexpr int PCSDKRecvHeaderSize = 8;

    /// The body is the first `length` bytes of `data`.
    void SetBuffData(uint32_t opcode, std::vector<char> data, int length);
    /// Gives the buffer back to `MemCache`. The opcode stays.
    void Reset();

    int DataLength() const { return m_dataLength; }
    const std::vector<char>& GetRawData() const { return m_data; }
    std::string_view Body() const { return {m_data.data(), static_cast<size_t>(m_dataLength)}; }

    // What a data packet's way touches comes first, in one cache line.
    uint32_t Opcode = 0;
    NetMsgType Type = NetMsgType::MsgType_None;

private:
    int m_dataLength = 0;
    std::vector<char> m_data;

public:
    std::optional<NetError> Error;
};

using PacketPtr = std::unique_ptr<NetworkPacket>;

}  // namespace BraskEngine::Net
