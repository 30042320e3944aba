#pragma once

#include <exception>
#include <functional>

/// Exceptions that escape a job on a thread other than the main one. Listeners hear each on that thread, before it is
/// logged; they must be quick and must not throw.
namespace engine::UncaughtExceptions {

int AddListener(std::function<void(const std::exception&)> listener);
void RemoveListener(int id);
void Notify(const std::exception& error);

}  // namespace engine::UncaughtExceptions
