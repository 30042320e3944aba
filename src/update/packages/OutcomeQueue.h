/*
 * Hands download results from worker threads to the thread that polls for them, first in, first
 * out, under one mutex.
 */
#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "update/packages/RequestError.h"

/// Takes the ends of downloads from their threads to the main thread.
class OutcomeQueue {
public:
    struct Outcome {
        std::optional<BraskClient::RequestError> error;
    };

    void Push(std::optional<BraskClient::RequestError> error) {
        const std::lock_guard lock(m_mutex);
        m_outcomes.push_back({std::move(error)});
    }

    // Does not wait. An empty return means that nothing has ended yet, while an `Outcome` without
    // an error means success.
    std::optional<Outcome> Pop() {
        const std::lock_guard lock(m_mutex);
        if (m_outcomes.empty()) {
            return std::nullopt;
        }
        Outcome outcome = std::move(m_outcomes.front());
        m_outcomes.pop_front();
        return outcome;
    }

private:
    std::mutex m_mutex;
    std::deque<Outcome> m_outcomes;
};
