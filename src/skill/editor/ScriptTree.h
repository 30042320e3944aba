#pragma once

#include <utility>

#include "skill/editor/JsonToDictionary.h"

namespace SkillsEditor::Framework::ScriptTree {

/// A tree that comes from a script holds Lua tables where the readers expect maps, pairs and lists: the bound readers
/// take it apart first. Every other argument passes as it is.
inline Dic Normalised(const Dic& dic) {
    return JsonToDictionary::FromScript(dic);
}

inline engine::Value Normalised(const engine::Value& value) {
    return JsonToDictionary::FromScript(value);
}

template <class T>
T&& Normalised(T&& other) {
    return std::forward<T>(other);
}

/// `Run` calls the reader's method with the trees of its arguments taken apart; it is what scripts are given.
template <auto Method>
struct Call;

template <class C, class R, class... A, R (C::*Method)(A...) const>
struct Call<Method> {
    static R Run(const C& self, A... args) { return (self.*Method)(Normalised(std::forward<A>(args))...); }
};

template <class C, class R, class... A, R (C::*Method)(A...)>
struct Call<Method> {
    static R Run(C& self, A... args) { return (self.*Method)(Normalised(std::forward<A>(args))...); }
};

}  // namespace SkillsEditor::Framework::ScriptTree
