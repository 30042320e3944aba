#include "engine/base/Job.h"

#include "engine/base/Log.h"

namespace engine {

void Job::Run(const char* where) {
    try {
        m_body->Run();
    } catch (const std::exception& error) {
        Log::Exception(error, where);
    }
}

}  // namespace engine
