#include <fmt/core.h>

#include "boot/program/Client.h"
#include "host/Install.h"

int main(int argc, char** argv) {
    using namespace BraskClient;
    try {
        auto options = ClientOptions::Parse(argc, argv);
        if (const int* exitCode = std::get_if<int>(&options)) {
            return *exitCode;
        }
        Client client(std::get<ClientOptions>(std::move(options)));
        brask::host::Install();
        return client.Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "brask: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
