#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Class;
class Object;

/// How assets come to life. The loader makes an object of the asset's class, sets its saved fields, and then hands it
/// its decoded payload. What it refers to is complete by then, cycles aside. A class that has only saved fields needs
/// no entry here. Folders add to it in `RegisterTypes`.
class AssetTypes {
public:
    using Finisher = std::function<void(Object&)>;
    using Decoder = std::function<Finisher(std::string payload)>;

    /// `Data decode(std::string payload)` (or from a view) may run on a worker, must not touch objects, and throws on
    /// bytes that it cannot trust. `apply`, a member of T or a function of `T&`, takes the data on the main thread.
    /// The entry also serves classes derived from T.
    template <class T, class Decode, class Apply>
    static void Add(Decode decode, Apply apply) {
        AddDecoder(T::StaticClass(), [decode, apply](std::string payload) -> Finisher {
            using Data = decltype(decode(std::move(payload)));
            return [apply, data = std::make_shared<Data>(decode(std::move(payload)))](Object& asset) {
                std::invoke(apply, static_cast<T&>(asset), std::move(*data));
            };
        });
    }

    /// For a class without a payload that must know when its fields are set.
    template <class T, class Loaded>
    static void Add(Loaded loaded) {
        AddDecoder(T::StaticClass(), [loaded](const std::string&) -> Finisher {
            return [loaded](Object& asset) { std::invoke(loaded, static_cast<T&>(asset)); };
        });
    }

    /// Offers something that the engine makes itself as "builtin:NAME". `get` is called when content that names it
    /// loads.
    template <class T>
    static void AddBuiltin(std::string_view name, std::function<Object*()> get) {
        AddBuiltin(T::StaticClass(), name, std::move(get));
    }

    struct Builtin {
        const Class* type;
        std::string name;
        std::function<Object*()> get;
    };

    /// These give null when there is none.
    static const Decoder* FindDecoder(const Class& type);
    static const Builtin* FindBuiltin(std::string_view name, const Class& wanted);

private:
    static void AddDecoder(const Class& type, Decoder decoder);
    static void AddBuiltin(const Class& type, std::string_view name, std::function<Object*()> get);
};

}  // namespace engine
