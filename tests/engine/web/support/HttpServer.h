#pragma once

#include "tools/serve/HttpServer.h"

namespace test {

using brask::serve::HttpServer;
using brask::serve::Reply;
using brask::serve::SeenRequest;

}  // namespace test
