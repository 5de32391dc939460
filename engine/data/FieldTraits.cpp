/*
 * Reads JSON values into typed fields and resolves the references they hold. A bad value is
 * reported through the ReadContext with its JSON path, and reading goes on. References to objects
 * of the same file become fixups, run once those objects exist. A template that is not loaded yet
 * gets a deferred root, settled either by a fixup or by the first Get, which loads it through the
 * running engine.
 */
#include "engine/data/FieldTraits.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TemplateLibrary.h"

#include <cctype>

namespace engine {

TemplateRef::operator bool() const { return root.Get() != nullptr; }

// Held by shared pointer, so copies of a TemplateRoot settle together. `done` turns true whether
// or not a root was found, and an empty `root` then means failure.
struct TemplateRoot::Deferral {
    std::string name, file, path;
    TemplateCheck check;
    bool done = false;
    Ref<GameObject> root;
};

namespace {

// What makes a template unusable for the field naming it, or nothing: as Get logs it.
std::string FaultOf(const std::string& name, GameObject* root, const DataProblems& problems, const TemplateCheck& check) {
    // Only the first problem is quoted; no problems at all means that the name is unknown.
    if (!root)
        return problems.empty() ? "no template named \"" + name + "\""
                                : "template \"" + name + "\" cannot be used: " + problems.front().ToString();
    if (check)
        if (std::string wrong = check(*root); !wrong.empty()) return "template \"" + name + "\" " + wrong;
    return {};
}

} // namespace

// File and path are kept as text because Get may have to name the field long after the read, with
// no ReadContext at hand.
TemplateRoot TemplateRoot::Deferred(std::string name, std::string file, std::string path, TemplateCheck check) {
    TemplateRoot r;
    r.deferred_ = std::make_shared<Deferral>();
    r.deferred_->name = std::move(name);
    r.deferred_->file = std::move(file);
    r.deferred_->path = std::move(path);
    r.deferred_->check = std::move(check);
    return r;
}

bool TemplateRoot::Pending() const { return deferred_ && !deferred_->done; }

// Ends the wait with a root or with nullptr. From then on Get neither loads nor logs for this
// handle or its copies.
void TemplateRoot::Settle(GameObject* root) {
    if (!deferred_) return;
    deferred_->done = true;
    deferred_->root = Ref<GameObject>(root);
}

GameObject* TemplateRoot::Get() const {
    if (!deferred_) return loaded_.Get();
    Deferral& d = *deferred_;
    if (!d.done) {
        // Without a running engine there is nothing to load it into: ask again later.
        Engine* engine = Engine::TryCurrent();
        if (!engine) return nullptr;
        // Set before the load, so that a Get on the same handle during the load returns nullptr
        // instead of loading again, and a fault is logged once.
        d.done = true;
        DataProblems problems;
        GameObject* root = engine->templates().Get(d.name, &problems);
        std::string fault = FaultOf(d.name, root, problems, d.check);
        if (fault.empty()) d.root = Ref<GameObject>(root);
        else Log::Error("{}", DataProblem{d.file, d.path, fault}.ToString());
    }
    // Looked up on each call: nullptr after a fault, and also once the root has been destroyed.
    return d.root.Get();
}

// Joins `start` and the steps into a JSON pointer. With an empty start, the steps "objects", index
// 4 and "a/b" give "/objects/4/a~1b".
std::string ReadContext::Path() const {
    std::string path = start;
    for (const Step& step : steps) {
        path += '/';
        if (step.isIndex) {
            path += std::to_string(step.index);
            continue;
        }
        // JSON pointer escapes: ~ and / inside a key (rare: most keys go in whole).
        if (step.key.find_first_of("~/") == std::string_view::npos) {
            path += step.key;
            continue;
        }
        for (char c : step.key) {
            if (c == '~') path += "~0";
            else if (c == '/') path += "~1";
            else path += c;
        }
    }
    return path;
}

void ReadContext::Problem(std::string message) { ProblemAt(Path(), std::move(message)); }

void ReadContext::ProblemAt(std::string at, std::string message) {
    // With no problem list the message is dropped; the caller still has to give up on the value
    // itself.
    if (problems) problems->push_back({file, std::move(at), std::move(message)});
}

std::string Range::ToString() const {
    // Whole ends print as integers ("0..20000"), others as short decimals ("0.05..3600").
    auto text = [](double v) {
        // The bound keeps the cast within the range of long long.
        if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
        return nlohmann::json(v).dump();
    };
    return text(min) + ".." + text(max);
}

std::string DescribeJson(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::string: {
        std::string s = j.dump();
        // The dump includes its quotes, so a cut string gets a closing one back: 57 characters,
        // three dots and the quote make 61.
        return s.size() > 60 ? s.substr(0, 57) + "...\"" : s;
    }
    default: return j.dump();
    }
}

namespace detail {

// `j` must already be a number, as get throws for other types. `out` is overwritten even on
// failure, so the result has to be checked.
bool ReadNumber(const nlohmann::json& j, double& out, ReadContext& ctx) {
    out = j.get<double>();
    if (!std::isfinite(out)) {
        ctx.Problem("expected a finite number, got " + DescribeJson(j));
        return false;
    }
    return true;
}

// `out` needs room for `n` floats. A failure part way leaves earlier elements written, which is
// why the readers below fill a local array and set their field only on success.
bool ReadFloats(const nlohmann::json& j, float* out, int n, ReadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(n) ||
        !std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); })) {
        ctx.Problem("expected a list of " + std::to_string(n) + " numbers, got " + DescribeJson(j));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        double d = j[static_cast<std::size_t>(i)].get<double>();
        // Tested before the cast: 1e39 is finite as a double but does not fit a float.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
            ctx.Problem("expected numbers within single precision, got " + DescribeJson(j));
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Null is set at once. A path waits for a fixup, since it may name an object that comes later in
// the file; if none is found, `set` is not called and the target keeps its value.
void ReadObjectPath(const nlohmann::json& j, ReadContext& ctx, std::function<void(GameObject*)> set) {
    if (j.is_null()) { set(nullptr); return; }
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        ctx.Problem("expected the path of an object in this file, got " + DescribeJson(j));
        return;
    }
    std::string path = j.get<std::string>();
    // Taken now, because the context's steps will have moved on when the fixup runs.
    std::string at = ctx.Path();
    // The context is captured by reference, so it has to outlive its fixups.
    ctx.fixups.push_back([path, at, set = std::move(set), &ctx](const ReadContext::Resolver& resolve) {
        GameObject* o = resolve(path);
        if (!o) ctx.ProblemAt(at, "no object \"" + path + "\" in this file");
        else set(o);
    });
}

Component* FindComponentOn(GameObject& object, const std::type_info&, bool (*is)(Component*)) {
    for (const auto& c : object.components())
        if (is(c.get())) return c.get();
    return nullptr;
}

namespace {

// Follows the reference of the field at `at` to template `name` and checks its root; nullptr,
// with the problem at `at`, when it cannot be used.
GameObject* FollowTemplate(const std::string& name, const std::string& at, const TemplateCheck& check, ReadContext& ctx) {
    DataProblems problems;
    GameObject* root = ctx.templates->Follow(name, ctx.file + ": " + (at.empty() ? "/" : at) + " names \"" + name + "\"", problems);
    if (!root) {
        // The chain is reported once, where it starts, rather than wrapped at each of its links.
        if (!problems.empty() && problems.front().message.starts_with(TOO_DEEP_TEMPLATES))
            ctx.ProblemAt(at, problems.front().message);
        else
            ctx.ProblemAt(at, problems.empty() ? "no template named \"" + name + "\""
                                               : "template \"" + name + "\" cannot be used: " + problems.front().ToString());
        return nullptr;
    }
    if (check) {
        if (std::string fault = check(*root); !fault.empty()) {
            ctx.ProblemAt(at, "template \"" + name + "\" " + fault);
            return nullptr;
        }
    }
    return root;
}

} // namespace

// Null clears the reference, a loaded template is followed at once, and one not yet loaded gets a
// deferred root.
void ReadTemplate(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx, const TemplateCheck& check) {
    if (j.is_null()) { out = {}; return; }
    if (!j.is_string()) { ctx.Problem("expected a template name, got " + DescribeJson(j)); return; }
    out.name = j.get<std::string>();
    out.root = {};
    // Without a template library only the name is kept; the root stays empty, so the reference
    // tests false.
    if (!ctx.templates) return;
    std::string at = ctx.Path();
    if (!ctx.templates->IsLoaded(out.name)) {
        if (ctx.templates->EagerReferences()) {
            // Read once every object of the file is, as object paths are resolved: a chain of
            // templates then costs the stack of one read for each link, not that of every object
            // above the field as well. Copies of the field made meanwhile share the root.
            out.root = TemplateRoot::Deferred(out.name, ctx.file, at.empty() ? "/" : at, check);
            // The captured root shares its Deferral with out.root, so settling it reaches the
            // field and its copies. An unusable template settles as nullptr with its problem
            // reported here, and Get does not log it again.
            ctx.fixups.push_back([root = out.root, name = out.name, at = std::move(at), check, &ctx](const ReadContext::Resolver&) mutable {
                root.Settle(FollowTemplate(name, at, check, ctx));
            });
            return;
        }
        // Only its file has to be there now; what is in it is read when the template is used.
        DataProblems problems;
        if (ctx.templates->Exists(out.name, &problems)) {
            // Faults inside the template, or found by `check`, therefore show at the first Get, as
            // a logged error and not among this read's problems.
            out.root = TemplateRoot::Deferred(out.name, ctx.file, at.empty() ? "/" : std::move(at), check);
            return;
        }
        ctx.Problem("template \"" + out.name + "\" cannot be used: " + problems.front().ToString());
        return;
    }
    GameObject* root = FollowTemplate(out.name, at, check, ctx);
    if (!root) {
        // Clears the name as well, leaving the field as null would.
        out = {};
        return;
    }
    out.root = Ref<GameObject>(root);
}

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string out;
    for (auto n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

} // namespace detail

void FieldTraits<Quaternion>::Read(const nlohmann::json& j, Quaternion& out, ReadContext& ctx) {
    float f[4];
    // Three numbers are Euler degrees, four are x, y, z, w. Any other shape falls to the second
    // branch, whose message asks for 4 numbers.
    if (j.is_array() && j.size() == 3) {
        if (detail::ReadFloats(j, f, 3, ctx)) out = EulerDegrees({f[0], f[1], f[2]});
    } else if (detail::ReadFloats(j, f, 4, ctx)) {
        // The length in double: in float, components of 1e20 overflow it and the rotation would
        // silently become the identity.
        double len = std::sqrt(double(f[0]) * f[0] + double(f[1]) * f[1] + double(f[2]) * f[2] + double(f[3]) * f[3]);
        if (len < 1e-6) ctx.Problem("a rotation cannot be all zeros");
        else if (len > 1e6) ctx.Problem("expected a rotation [x, y, z, w] of length near 1, got " + DescribeJson(j));
        else out = Quaternion(float(f[3] / len), float(f[0] / len), float(f[1] / len), float(f[2] / len));
    }
}

void FieldTraits<SceneName>::Read(const nlohmann::json& j, SceneName& out, ReadContext& ctx) {
    if (j.is_null()) { out = {}; return; }
    if (!j.is_string()) { ctx.Problem("expected a scene name, got " + DescribeJson(j)); return; }
    const std::string& name = j.get_ref<const std::string&>();
    if (!SceneManager::IsValidSceneName(name)) {
        ctx.Problem(DescribeJson(j) + " is not a scene name ([A-Za-z0-9_-]+)");
        return;
    }
    std::error_code ec;
    // The name has passed the pattern by now, so it holds no separator that could lead out of
    // scenes/. An empty dataDir skips the file test, and with `ec` a file system error counts as
    // no scene instead of throwing.
    if (!ctx.dataDir.empty() && !std::filesystem::is_regular_file(ctx.dataDir / "scenes" / (name + ".json"), ec)) {
        ctx.Problem("no scene named " + DescribeJson(j) + " (scenes/" + name + ".json)");
        return;
    }
    out.name = name;
}

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Checking each digit here means that stoi below meets no sign, space or stray letter.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); });
        if (!ok) { ctx.Problem("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(j)); return; }
        // `i` is the first of two hex digits: in "#FF8000", channel(1) reads FF as 1.0 and
        // channel(3) reads 80 as 128 / 255, about 0.5.
        auto channel = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        out = Color(channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f);
        return;
    }
    // The last 1 stays as alpha when the list has three numbers.
    float f[4] = {1, 1, 1, 1};
    int n = j.is_array() && j.size() == 3 ? 3 : 4;
    if (!detail::ReadFloats(j, f, n, ctx)) return;
    // Above 1 is a bright (HDR) colour; below 0 means nothing.
    if (std::any_of(f, f + n, [](float c) { return c < 0; })) {
        ctx.Problem("expected colour channels of 0 or more, got " + j.dump());
        return;
    }
    out = Color(f[0], f[1], f[2], f[3]);
}

} // namespace engine
