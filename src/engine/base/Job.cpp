#include "engine/base/Job.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/UncaughtExceptions.h"

namespace engine {

void Job::Run(const char* where) {
    try {
        m_body->Run();
    } catch (const std::exception& error) {
        if (!MainThread::IsCurrent()) {
            UncaughtExceptions::Notify(error);
        }
        Log::Exception(error, where);
    }
}

}  // namespace engine
