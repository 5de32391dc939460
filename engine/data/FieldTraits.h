#pragma once
// How each field type is read from JSON, written back and copied when an object is cloned.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/DataProblems.h"
#include "engine/data/Range.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Component;
class TemplateLibrary;

/// Names the members of an enum for data files: specialise with
/// `static constexpr std::pair<std::string_view, E> members[] = {{"ADD", E::ADD}, ...};`
template <class E> struct EnumTraits;

template <class E>
concept DataEnum = std::is_enum_v<E> && requires { EnumTraits<E>::members; };

/// The member name of an enum value ("?" when it has none).
template <DataEnum E> std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumTraits<E>::members)
        if (v == value) return name;
    return "?";
}

/// State of one read of a data file: where we are, what went wrong, what is left to resolve.
struct ReadContext {
    std::string file;
    DataProblems* problems = nullptr;
    /// One step of the pointer: a key of an object, or an index of a list.
    struct Step {
        std::string_view key;  // the document's own text, alive while the read is
        std::size_t index = 0;
        bool isIndex = false;
    };
    /// Where the read starts (a JSON pointer, "" for the document), then one step per PathScope:
    /// a read of a level passes tens of thousands of values, and only a problem or a reference
    /// wants the pointer written out.
    std::string start;
    std::vector<Step> steps;
    TemplateLibrary* templates = nullptr;
    /// The data folder, where scene names are looked up (scenes/NAME.json); empty: not checked.
    std::filesystem::path dataDir;
    /// Resolves an object path inside the file being read ("Root/Child"); nullptr when absent.
    using Resolver = std::function<GameObject*(std::string_view path)>;
    /// References to resolve once every object of the file exists.
    std::vector<std::function<void(const Resolver&)>> fixups;

    /// JSON pointer of the value being read ("/objects/3/name").
    std::string Path() const;
    /// Records a problem at the current path.
    void Problem(std::string message);
    /// Records a problem at `at`.
    void ProblemAt(std::string at, std::string message);
};

/// Adds a JSON pointer step to ctx's path while alive; `key` must outlive it.
class PathScope {
public:
    PathScope(ReadContext& ctx, std::string_view key) : ctx_(ctx) { ctx.steps.push_back({key, 0, false}); }
    PathScope(ReadContext& ctx, std::size_t index) : ctx_(ctx) { ctx.steps.push_back({{}, index, true}); }
    ~PathScope() { ctx_.steps.pop_back(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& ctx_;
};

/// True when every component lies in `range` (a size along each axis).
template <int N> bool WithinRange(const glm::vec<N, float, glm::defaultp>& v, const Range& range) {
    for (int i = 0; i < N; ++i)
        if (!WithinRange(v[i], range)) return false;
    return true;
}

/// A short description of a JSON value for messages: `"fast"`, `12`, `an object`.
std::string DescribeJson(const nlohmann::json& j);

/// Original-to-clone map of one Instantiate: references into the cloned tree follow the clones.
class CloneMap {
public:
    void Add(ObjectId original, Object* clone) { map_[Key(original)] = clone; }
    /// Room for `entries` Adds without rehashing.
    void Reserve(std::size_t entries) { map_.reserve(entries); }
    /// The clone of `original`, or `original` itself when it lies outside the cloned tree.
    template <class T> Ref<T> Map(const Ref<T>& original) const {
        auto it = map_.find(Key(original.Id()));
        if (it == map_.end()) return original;
        return Ref<T>(static_cast<T*>(it->second));
    }

private:
    static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
    std::unordered_map<std::uint64_t, Object*> map_;
};

/// What is wrong with a template's root for the field naming it ("has no X on its root"), or
/// an empty text when it will do.
using TemplateCheck = std::function<std::string(GameObject& root)>;

/// The root object of the template a TemplateRef names. A template not yet loaded when its name
/// is read is loaded the first time its root is asked for, by the running engine's templates:
/// a list of twenty levels costs twenty names until one is played. A template that cannot be
/// used then is logged once as an error with the file and JSON path that named it, and stays
/// null. Copies (clones of the component holding it) share the one load.
class TemplateRoot {
public:
    TemplateRoot() = default;
    /// A root already loaded.
    TemplateRoot(Ref<GameObject> loaded) : loaded_(std::move(loaded)) {}
    /// Loads `name` at the first Get(); `file` and `path` name the field for the error, `check`
    /// (optional) is applied to the loaded root.
    static TemplateRoot Deferred(std::string name, std::string file, std::string path, TemplateCheck check);

    /// The template's root, loading it on first use; nullptr when unset or unusable.
    GameObject* Get() const;
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True while the template waits for its first use.
    bool Pending() const;
    /// Ends the wait of a deferred root (and of its copies) with `root`, loaded by the caller;
    /// nullptr when the template cannot be used (the caller has reported why). Nothing is logged.
    void Settle(GameObject* root);

private:
    struct Deferral;
    Ref<GameObject> loaded_;
    std::shared_ptr<Deferral> deferred_;
};

/// A reference to a template (prefab) by name; `root` is the template's root object.
struct TemplateRef {
    std::string name;
    TemplateRoot root;
    /// True while the template's root exists (loading it when it waits for its first use).
    explicit operator bool() const;
};

/// The fields of a plain record (a struct inside a component): give the type
/// `static void Describe(StructFields<T>&)`.
template <class S> class StructFields;

template <class S>
concept DataStruct = requires(StructFields<S>& f) { S::Describe(f); };

/// Read, Write and Copy for one field type. Specialised below for every supported type.
template <class T, class = void> struct FieldTraits {
    static_assert(sizeof(T) == 0, "this type cannot be a data field");
};

namespace detail {
bool ReadNumber(const nlohmann::json& j, double& out, ReadContext& ctx);
bool ReadFloats(const nlohmann::json& j, float* out, int n, ReadContext& ctx);
void ReadObjectPath(const nlohmann::json& j, ReadContext& ctx, std::function<void(GameObject*)> set);
Component* FindComponentOn(GameObject& object, const std::type_info& type,
                           bool (*is)(Component*));
/// Reads a template name; with `ctx.templates`, a template already loaded is checked now, every
/// other one (when the library reads references eagerly) is loaded and checked once the file's
/// objects are read, or else only has to exist now and is loaded on first use. `check` is what
/// the field asks of the root.
void ReadTemplate(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx, const TemplateCheck& check = {});
std::string JoinNames(const std::vector<std::string_view>& names);
} // namespace detail

template <> struct FieldTraits<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else ctx.Problem("expected true or false, got " + DescribeJson(j));
    }
    static nlohmann::json Write(bool v) { return v; }
    static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

template <> struct FieldTraits<int> {
    static void Read(const nlohmann::json& j, int& out, ReadContext& ctx) {
        double d;
        if (!j.is_number() || !detail::ReadNumber(j, d, ctx)) {
            if (!j.is_number()) ctx.Problem("expected an integer, got " + DescribeJson(j));
            return;
        }
        if (d != std::floor(d)) ctx.Problem("expected an integer, got " + DescribeJson(j));
        else if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            ctx.Problem("expected a 32-bit integer, got " + DescribeJson(j));
        else out = static_cast<int>(d);
    }
    static nlohmann::json Write(int v) { return v; }
    static void Copy(const int& from, int& to, const CloneMap&) { to = from; }
};

template <> struct FieldTraits<float> {
    static void Read(const nlohmann::json& j, float& out, ReadContext& ctx) {
        double d;
        if (!j.is_number()) { ctx.Problem("expected a number, got " + DescribeJson(j)); return; }
        if (!detail::ReadNumber(j, d, ctx)) return;
        if (std::abs(d) > std::numeric_limits<float>::max())
            ctx.Problem("expected a number within single precision, got " + DescribeJson(j));
        else out = static_cast<float>(d);
    }
    static nlohmann::json Write(float v) { return v; }
    static void Copy(const float& from, float& to, const CloneMap&) { to = from; }
};

template <> struct FieldTraits<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        if (j.is_string()) out = j.get<std::string>();
        else if (j.is_null()) out.clear();
        else ctx.Problem("expected a text, got " + DescribeJson(j));
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

template <DataEnum E> struct FieldTraits<E> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        std::vector<std::string_view> names;
        for (const auto& [name, v] : EnumTraits<E>::members) {
            if (j.is_string() && j.get_ref<const std::string&>() == name) { out = v; return; }
            names.push_back(name);
        }
        ctx.Problem(DescribeJson(j) + " is not one of " + detail::JoinNames(names));
    }
    static nlohmann::json Write(E v) { return std::string(EnumName(v)); }
    static void Copy(const E& from, E& to, const CloneMap&) { to = from; }
};

template <int N> struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
        float f[N];
        if (detail::ReadFloats(j, f, N, ctx))
            for (int i = 0; i < N; ++i) out[i] = f[i];
    }
    static nlohmann::json Write(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

/// Quaternions are written as [x, y, z, w]; data may also give Euler degrees [x, y, z].
template <> struct FieldTraits<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& out, ReadContext& ctx);
    static nlohmann::json Write(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static void Copy(const Quaternion& from, Quaternion& to, const CloneMap&) { to = from; }
};

/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldTraits<Color> {
    static void Read(const nlohmann::json& j, Color& out, ReadContext& ctx);
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) { ctx.Problem("expected a list, got " + DescribeJson(j)); return; }
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope at(ctx, i);
            FieldTraits<T>::Read(j[i], out[i], ctx);
        }
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::Write(e));
        return a;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], map);
    }
};

template <class T> struct FieldTraits<std::optional<T>> {
    static void Read(const nlohmann::json& j, std::optional<T>& out, ReadContext& ctx) {
        if (j.is_null()) { out.reset(); return; }
        T v{};
        FieldTraits<T>::Read(j, v, ctx);
        out = std::move(v);
    }
    static nlohmann::json Write(const std::optional<T>& v) {
        return v ? FieldTraits<T>::Write(*v) : nlohmann::json(nullptr);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneMap& map) {
        if (!from) { to.reset(); return; }
        T v{};
        FieldTraits<T>::Copy(*from, v, map);
        to = std::move(v);
    }
};

/// Object references: the object's path inside the same file ("Root/Child"), or null.
/// Component references name the object; the first component of the type on it is taken.
template <class T> struct FieldTraits<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
        Ref<T>* target = &out;  // the field outlives the read, which resolves before returning
        std::string at = ctx.Path();
        detail::ReadObjectPath(j, ctx, [target, at, &ctx](GameObject* object) {
            if (!object) { *target = Ref<T>(); return; }
            if constexpr (std::is_same_v<T, GameObject>) {
                (void)ctx;  // only a component reference can be missing its type
                *target = Ref<T>(object);
            } else {
                Component* c = detail::FindComponentOn(*object, typeid(T),
                                                       [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
                if (!c) ctx.ProblemAt(at, "the object has no component of the referenced type");
                else *target = Ref<T>(dynamic_cast<T*>(c));
            }
        });
    }
    static nlohmann::json Write(const Ref<T>&) { return nullptr; }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = map.Map(from); }
};

template <> struct FieldTraits<TemplateRef> {
    static void Read(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx) { detail::ReadTemplate(j, out, ctx); }
    static nlohmann::json Write(const TemplateRef& t) { return t.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(t.name); }
    static void Copy(const TemplateRef& from, TemplateRef& to, const CloneMap&) { to = from; }
};

/// The name of a scene of the data folder (scenes/NAME.json). The reader refuses a name that is
/// not one ([A-Za-z0-9_-]+) or that names no scene file; null leaves it empty (no scene).
struct SceneName {
    std::string name;
    SceneName() = default;
    SceneName(std::string n) : name(std::move(n)) {}
    bool empty() const { return name.empty(); }
    operator std::string_view() const { return name; }
    friend bool operator==(const SceneName&, const SceneName&) = default;
};

template <> struct FieldTraits<SceneName> {
    static void Read(const nlohmann::json& j, SceneName& out, ReadContext& ctx);
    static nlohmann::json Write(const SceneName& s) { return s.empty() ? nlohmann::json(nullptr) : nlohmann::json(s.name); }
    static void Copy(const SceneName& from, SceneName& to, const CloneMap&) { to = from; }
};

namespace detail {
/// Reads `out` as its field type does, then keeps the value only when `check` finds no fault
/// in it (it returns the message of the fault, or nothing).
template <class M, class Check> void ReadChecked(const nlohmann::json& j, M& out, const Check& check, ReadContext& ctx) {
    M value = out;
    std::size_t before = ctx.problems ? ctx.problems->size() : 0;
    FieldTraits<M>::Read(j, value, ctx);
    if (ctx.problems && ctx.problems->size() != before) return;
    std::string fault = check(value);
    if (fault.empty()) { out = std::move(value); return; }
    // A short list ([min, max], a size) is shown as it stands: its bad number is the point.
    std::string shown = j.is_array() && j.size() <= 8 ? j.dump() : DescribeJson(j);
    ctx.Problem(fault + ", got " + (shown.size() <= 60 ? shown : DescribeJson(j)));
}
/// Reads `out` as its field type does, then keeps the value only when it lies in `range`.
template <class M> void ReadInRange(const nlohmann::json& j, M& out, const Range& range, ReadContext& ctx) {
    ReadChecked(j, out, [&range](const M& v) {
        return WithinRange(v, range) ? std::string() : "expected a value in " + range.ToString();
    }, ctx);
}
} // namespace detail

template <class S> class StructFields {
public:
    struct Member {
        std::string name;
        std::function<void(S&, const nlohmann::json&, ReadContext&)> read;
        std::function<nlohmann::json(const S&)> write;
        std::function<void(const S&, S&, const CloneMap&)> copy;
    };
    /// A member read from data under `name`.
    template <class M> StructFields& Field(std::string name, M S::*member) {
        members_.push_back({std::move(name),
                            [member](S& s, const nlohmann::json& j, ReadContext& c) { FieldTraits<M>::Read(j, s.*member, c); },
                            [member](const S& s) { return FieldTraits<M>::Write(s.*member); },
                            [member](const S& a, S& b, const CloneMap& m) { FieldTraits<M>::Copy(a.*member, b.*member, m); }});
        return *this;
    }
    /// A member whose values must lie in `range`.
    template <class M> StructFields& Field(std::string name, M S::*member, Range range) {
        members_.push_back({std::move(name),
                            [member, range](S& s, const nlohmann::json& j, ReadContext& c) { detail::ReadInRange(j, s.*member, range, c); },
                            [member](const S& s) { return FieldTraits<M>::Write(s.*member); },
                            [member](const S& a, S& b, const CloneMap& m) { FieldTraits<M>::Copy(a.*member, b.*member, m); }});
        return *this;
    }
    const std::vector<Member>& members() const { return members_; }
    /// The described members of S, built once.
    static const StructFields& Get() {
        static const StructFields fields = [] { StructFields f; S::Describe(f); return f; }();
        return fields;
    }

private:
    std::vector<Member> members_;
};

template <DataStruct S> struct FieldTraits<S> {
    static void Read(const nlohmann::json& j, S& out, ReadContext& ctx) {
        if (!j.is_object()) { ctx.Problem("expected an object, got " + DescribeJson(j)); return; }
        const auto& members = StructFields<S>::Get().members();
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathScope at(ctx, it.key());
            const typename StructFields<S>::Member* m = nullptr;
            for (const auto& candidate : members)
                if (candidate.name == it.key()) m = &candidate;
            if (!m) ctx.Problem("unknown field");
            else m->read(out, it.value(), ctx);
        }
    }
    static nlohmann::json Write(const S& s) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& m : StructFields<S>::Get().members()) o[m.name] = m.write(s);
        return o;
    }
    static void Copy(const S& from, S& to, const CloneMap& map) {
        for (const auto& m : StructFields<S>::Get().members()) m.copy(from, to, map);
    }
};

} // namespace engine
