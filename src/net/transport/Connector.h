#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/lifetime/DisposableObject.h"
#include "engine/base/TcpSocket.h"
#include "net/wire/NetworkPacket.h"

namespace BraskClient::Net {

/// Resolves a host and connects to it, on a thread of its own. Disposing never waits for the network, and once that has
/// returned nothing is reported.
class Connector final : public DisposableObject {
public:
    struct ConnectParams {
        std::string m_remote;
        int m_port = 0;
        /// Gets the socket or the failure, on the connect thread.
        std::function<void(std::unique_ptr<engine::TcpSocket>, std::optional<NetError>)> OnConnect;
    };

    explicit Connector(ConnectParams params);
    ~Connector() override { Dispose(); }

private:
    class Attempt;

    void DisposeManaged() override;

    std::shared_ptr<Attempt> m_attempt;
    std::future<void> m_connectThread;
};

}  // namespace BraskClient::Net
