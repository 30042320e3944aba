#pragma once

#include <string>

namespace engine {

/// Hears of every bound call and every access to a bound field or property, in all states.
class LuaCallObserver {
public:
    /// `key` is "Class:Method" or "Class.member", with the class's full name. Calls nest. Each gets its `OnCallEnd`,
    /// also when it fails, or removes the observer.
    virtual void OnCallBegin(const std::string& key) = 0;
    virtual void OnCallEnd(const std::string& key) = 0;

    /// Null for none. An observer must outlast the calls that it has seen begin.
    static void Install(LuaCallObserver* observer) { s_installed = observer; }
    static LuaCallObserver* Installed() { return s_installed; }

protected:
    ~LuaCallObserver() = default;

private:
    static inline LuaCallObserver* s_installed = nullptr;
};

}  // namespace engine
