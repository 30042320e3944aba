#include "engine/base/MainThread.h"

#include <unistd.h>

#include <deque>
#include <mutex>

namespace engine {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::deque<Job> jobs;
    uint64_t taken = 0;
};

// Never destroyed, because a thread may still post while the program ends.
Mailbox& GetMailbox() {
    static auto& mailbox = *new Mailbox;
    return mailbox;
}

}  // namespace

bool MainThread::IsCurrent() {
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void MainThread::Post(Job job) {
    Mailbox& mailbox = GetMailbox();
    const std::lock_guard lock(mailbox.mutex);
    mailbox.jobs.push_back(std::move(job));
}

// Jobs are taken one by one, so that their order holds when one of them calls this again.
void MainThread::RunPosted() {
    Mailbox& mailbox = GetMailbox();
    std::unique_lock lock(mailbox.mutex);
    for (const uint64_t end = mailbox.taken + mailbox.jobs.size(); mailbox.taken < end; lock.lock()) {
        Job job = std::move(mailbox.jobs.front());
        mailbox.jobs.pop_front();
        ++mailbox.taken;
        lock.unlock();
        job.Run("a job posted to the main thread");
    }
}

}  // namespace engine
