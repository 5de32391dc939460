#pragma once
// The component type registry: names, factories, fields, required components, execution order.
#include "engine/data/FieldTraits.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class CloneMap;
struct ReadContext;

/// One serialised field of a component type.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
    /// The values the field accepts, when it is a count, size or rate.
    std::optional<Range> range;
};

/// Which hooks a type overrides; the frame loop calls only those.
struct HookMask {
    bool update = false, fixedUpdate = false, lateUpdate = false;
};

/// Everything the engine knows about a component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<std::function<const TypeInfo&()>> required;  // added first when missing
    int executionOrder = 0;        // lower runs first
    bool singleton = false;        // at most one per scene file
    HookMask hooks;

    /// The field of this name, or nullptr.
    const FieldInfo* FindField(std::string_view field) const;
};

/// Builds one TypeInfo. Returned by TypeRegistry::Register.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A field read from data under `name`; its default is the value after construction.
    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            FieldTraits<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c) {
            return FieldTraits<M>::Write(static_cast<const T&>(c).*member);
        };
        f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            FieldTraits<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// A field whose values must lie in `range` (a count, size or rate).
    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member, Range range) {
        Field(std::move(name), member);
        FieldInfo& f = info_.fields.back();
        f.range = range;
        f.read = [member, range](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            detail::ReadInRange(j, static_cast<T&>(c).*member, range, ctx);
        };
        return *this;
    }
    /// A field whose values `check` may refuse: it returns what was expected ("expected ..."),
    /// or an empty text for a good value.
    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member, std::string (*check)(const M&)) {
        Field(std::move(name), member);
        info_.fields.back().read = [member, check](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            detail::ReadChecked(j, static_cast<T&>(c).*member, check, ctx);
        };
        return *this;
    }
    /// Takes over the fields of a registered base type.
    template <class B> TypeBuilder& Inherit();
    /// Adding this type adds a U first when the object has none.
    template <class U> TypeBuilder& Requires();
    /// Execution order: lower runs first in every phase.
    TypeBuilder& Order(int order) { info_.executionOrder = order; return *this; }
    /// At most one component of this type in a scene file.
    TypeBuilder& Singleton() { info_.singleton = true; return *this; }

private:
    TypeInfo& info_;
};

/// Process-wide table of component types. Registration is idempotent.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    /// Registers T under `name` (replacing an earlier registration of T) and returns a builder.
    template <class T> TypeBuilder<T> Register(std::string name) {
        TypeInfo& info = Slot(typeid(T));
        info = TypeInfo{};
        info.name = std::move(name);
        info.type = typeid(T);
        Fill<T>(info);
        byName_[info.name] = &info;
        return TypeBuilder<T>(info);
    }
    /// The entry of T; an unregistered T gets an entry without fields, named after its C++ type.
    template <class T> const TypeInfo& Of() {
        auto it = byType_.find(typeid(T));
        if (it != byType_.end()) return *it->second;
        TypeInfo& info = Slot(typeid(T));
        info.name = DemangledName(typeid(T));
        info.type = typeid(T);
        Fill<T>(info);
        return info;
    }
    /// The entry registered under `name`, or nullptr.
    const TypeInfo* Find(std::string_view name) const;
    /// The entry of a C++ type, or nullptr.
    const TypeInfo* Find(std::type_index type) const;
    /// Every registered name, sorted.
    std::vector<std::string> Names() const;

private:
    TypeInfo& Slot(std::type_index type);
    static std::string DemangledName(const std::type_info& t);

    template <class T> static void Fill(TypeInfo& info) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.hooks.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info.hooks.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        info.hooks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
};

template <class T> template <class B> TypeBuilder<T>& TypeBuilder<T>::Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& base = TypeRegistry::Instance().Of<B>();
    info_.fields.insert(info_.fields.begin(), base.fields.begin(), base.fields.end());
    for (auto& r : base.required) info_.required.push_back(r);
    if (info_.executionOrder == 0) info_.executionOrder = base.executionOrder;
    return *this;
}

template <class T> template <class U> TypeBuilder<T>& TypeBuilder<T>::Requires() {
    info_.required.push_back([]() -> const TypeInfo& { return TypeRegistry::Instance().Of<U>(); });
    return *this;
}

} // namespace engine
