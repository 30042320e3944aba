#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Object.h"

namespace engine {

/// How assets come to life. The loader makes an object of the asset's class, sets its saved fields, hands it its
/// decoded payload and calls `OnLoaded`. The assets that it refers to are complete before that, cycles aside. A class
/// that has only saved fields needs no entry here. Folders add to it in `RegisterTypes`.
class AssetTypes {
public:
    using Finisher = std::function<void(Object&)>;
    /// Gives the asset's payload, from any thread, also long after the load: it holds on to its bundle's bytes.
    using PayloadReader = std::function<std::string()>;
    /// Where the payload lies, so that an asset that finds it bad only when it first needs it says so as a failed
    /// load does.
    struct PayloadOrigin {
        std::string path;    ///< In its bundle.
        std::string bundle;  ///< Where the bundle was read from.

        std::string DescribeFailure(std::string_view reason) const;
    };
    using Decoder = std::function<Finisher(const PayloadReader& read, const PayloadOrigin& origin)>;

    /// `Data decode(std::string payload)` (or from a view) may run on a worker, must not touch objects, and throws on
    /// bytes that it cannot trust. `apply`, a member of T or a function of `T&`, takes the data on the main thread.
    /// The entry also serves classes derived from T.
    template <class T, class Decode, class Apply>
    static void Add(Decode decode, Apply apply) {
        AddDecoder(ClassOf<T>(), [decode, apply](const PayloadReader& read, const PayloadOrigin&) -> Finisher {
            using Data = decltype(decode(read()));
            return [apply, data = std::make_shared<Data>(decode(read()))](Object& asset) {
                std::invoke(apply, static_cast<T&>(asset), std::move(*data));
            };
        });
    }

    /// For a payload that is large and often not needed, or not soon: `apply`, as above, takes a reader of the
    /// payload, to call when the asset first needs it.
    template <class T, class Apply>
    static void AddDeferred(Apply apply) {
        AddDecoder(ClassOf<T>(), [apply](const PayloadReader& read, const PayloadOrigin&) -> Finisher {
            return [apply, read](Object& asset) { std::invoke(apply, static_cast<T&>(asset), read); };
        });
    }

    /// For a payload of which only a little is needed at once: `summarise`, run as `decode` above is, takes that little
    /// from it, and `apply` takes the summary, a reader of the payload, to call when the asset first needs the rest,
    /// and the payload's origin.
    template <class T, class Summarise, class Apply>
    static void AddSummarised(Summarise summarise, Apply apply) {
        AddDecoder(
            ClassOf<T>(), [summarise, apply](const PayloadReader& read, const PayloadOrigin& origin) -> Finisher {
                using Summary = decltype(summarise(read()));
                return [apply, read, origin, summary = std::make_shared<Summary>(summarise(read()))](Object& asset) {
                    std::invoke(apply, static_cast<T&>(asset), std::move(*summary), read, origin);
                };
            });
    }

    /// Offers something that the engine makes itself as "builtin:NAME". `get` is called when content that names it
    /// loads.
    template <class T>
    static void AddBuiltin(std::string_view name, std::function<Object*()> get) {
        AddBuiltin(ClassOf<T>(), name, std::move(get));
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
