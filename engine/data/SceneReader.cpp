#include "engine/data/SceneReader.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonFault.h"
#include "engine/data/PlainJson.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {

// Scene files are small; anything this big is a mistake, not a level.
constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

// In the order they are read; Read unpacks them by these positions.
constexpr std::string_view OBJECT_KEYS[] = {"name", "active", "layer", "position", "rotation", "scale", "components", "children"};

// Builds object trees depth first, parents before children. One reader has to serve all roots of a
// scene, because singletons_ counts across them; a reader for each root would let a second
// singleton through.
class ObjectReader {
public:
    ObjectReader(Scene& scene, ReadContext& ctx) : scene_(scene), ctx_(ctx) {}

    // Gives nullptr only when no object was made: nested too deep, or not a JSON object. With any
    // other fault the object is still built and returned, so callers must look at the problem list
    // and not at the pointer. Roots come in at depth 1, so level 64 is read and level 65 refused.
    GameObject* Read(const nlohmann::json& j, Transform* parent, int depth) {
        if (depth > MAX_OBJECT_DEPTH) {
            ctx_.Problem("objects nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels");
            return nullptr;
        }
        if (!j.is_object()) { ctx_.Problem("expected an object, got " + DescribeJson(j)); return nullptr; }
        // One pass over the keys finds each known one; what is left is unknown.
        const nlohmann::json* keys[std::size(OBJECT_KEYS)] = {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            std::size_t k = 0;
            while (k < std::size(OBJECT_KEYS) && key != OBJECT_KEYS[k]) ++k;
            if (k < std::size(OBJECT_KEYS)) keys[k] = &it.value();
            else { PathScope at(ctx_, key); ctx_.Problem("unknown key of an object"); }
        }
        // Each name binds to the slot at the same position in OBJECT_KEYS, null when the key is
        // absent. A key added there without a name here fails to compile, but two swapped names of
        // the same kind would compile and mix up their values.
        const auto& [nameJ, activeJ, layerJ, positionJ, rotationJ, scaleJ, componentsJ, childrenJ] = keys;
        // Paths, references and logs find objects by name: every object has one.
        std::string name = "GameObject";
        // A missing or bad name is a problem, yet the object is built under the fallback name so
        // that its components and children are checked in the same load.
        if (!nameJ) ctx_.Problem("an object needs a \"name\"");
        else {
            PathScope at(ctx_, "name");
            if (!nameJ->is_string()) ctx_.Problem("expected a text, got " + DescribeJson(*nameJ));
            else if (nameJ->get_ref<const std::string&>().empty()) ctx_.Problem("the name of an object cannot be empty");
            else name = nameJ->get<std::string>();
        }
        GameObject& o = scene_.CreateObject(std::move(name), parent);
        if (activeJ) {
            bool active = true;
            PathScope at(ctx_, "active");
            FieldTraits<bool>::Read(*activeJ, active, ctx_);
            o.SetActive(active);
        }
        if (layerJ) ReadLayer(*layerJ, o);
        Transform& t = o.transform();
        // Position, rotation and scale each start from the transform's current value, so whatever
        // a read leaves untouched keeps its default when it is set back.
        if (positionJ) { Vector3 p = t.localPosition(); PathScope at(ctx_, "position"); FieldTraits<Vector3>::Read(*positionJ, p, ctx_); t.SetLocalPosition(p); }
        if (rotationJ) { Quaternion q = t.localRotation(); PathScope at(ctx_, "rotation"); FieldTraits<Quaternion>::Read(*rotationJ, q, ctx_); t.SetLocalRotation(q); }
        if (scaleJ) { Vector3 s = t.localScale(); PathScope at(ctx_, "scale"); FieldTraits<Vector3>::Read(*scaleJ, s, ctx_); t.SetLocalScale(s); }
        if (componentsJ) ReadComponents(*componentsJ, o);
        if (childrenJ) {
            PathScope at(ctx_, "children");
            const auto& children = *childrenJ;
            if (!children.is_array()) ctx_.Problem("expected a list of objects, got " + DescribeJson(children));
            else
                for (std::size_t i = 0; i < children.size(); ++i) {
                    PathScope item(ctx_, i);
                    Read(children[i], &t, depth + 1);
                }
        }
        return &o;
    }

private:
    // Takes a layer by name or by index, and both must be named in the project settings; on a
    // problem the object keeps the layer it has. The index is compared as a long long before it is
    // narrowed to int. An unsigned value beyond that range, such as 18446744073709551615, turns
    // into -1 and is refused, as is 1.0, which JSON reads as a floating-point number.
    void ReadLayer(const nlohmann::json& j, GameObject& o) {
        PathScope at(ctx_, "layer");
        const Layers& layers = scene_.engine().layers();
        if (j.is_string()) {
            int layer = layers.NameToLayer(j.get_ref<const std::string&>());
            if (layer < 0) ctx_.Problem(DescribeJson(j) + " is not a layer of the project settings");
            else o.SetLayer(layer);
        } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < Layers::COUNT) {
            if (layers.LayerToName(j.get<int>()).empty())
                ctx_.Problem("layer " + j.dump() + " has no name in the project settings");
            else o.SetLayer(j.get<int>());
        } else {
            ctx_.Problem("expected a layer name, got " + DescribeJson(j));
        }
    }

    // Fills the object from its component list in file order. A faulty entry is reported and
    // skipped, and the entries after it are still read.
    void ReadComponents(const nlohmann::json& list, GameObject& o) {
        PathScope at(ctx_, "components");
        if (!list.is_array()) { ctx_.Problem("expected a list of components, got " + DescribeJson(list)); return; }
        // Keeps two listings of one type from filling the same component. With the list A, B, B,
        // where adding A brings a B along, the second entry fills that B in; the third finds it
        // claimed and asks for a new one.
        std::vector<Component*> claimed;  // components a listing has filled in
        for (std::size_t i = 0; i < list.size(); ++i) {
            PathScope item(ctx_, i);
            const auto& j = list[i];
            if (!j.is_object()) { ctx_.Problem("expected a component, got " + DescribeJson(j)); continue; }
            auto typeAt = j.find("type");
            if (typeAt == j.end() || !typeAt->is_string()) { ctx_.Problem("a component needs a \"type\" name"); continue; }
            const std::string& typeName = typeAt->get_ref<const std::string&>();
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            if (!type) { PathScope t(ctx_, "type"); ctx_.Problem("unknown component type \"" + typeName + "\""); continue; }
            if (!type->create) { PathScope t(ctx_, "type"); ctx_.Problem(typeName + " is abstract"); continue; }
            // Counts listings, not instances: a singleton that another component brought along and
            // that is then listed itself counts once. The first listing makes the count 1 and
            // passes; the next makes it 2 and is refused before anything is added.
            if (type->singleton && ++singletons_[type] > 1) {
                ctx_.Problem("a second " + typeName + "; a scene may hold only one");
                continue;
            }
            // A component that an earlier one required was added already: the listing fills that one in.
            Component* c = nullptr;
            // Type descriptors are compared by address, so only a component of exactly the listed
            // type is taken over, not one of a derived type.
            for (const auto& existing : o.components())
                if (&existing->Type() == type && std::find(claimed.begin(), claimed.end(), existing.get()) == claimed.end()) {
                    c = existing.get();
                    break;
                }
            // AddComponent may refuse by throwing. The message becomes a problem at this entry's
            // path, and the rest of the file is still read.
            try {
                if (!c) c = &o.AddComponent(*type);
            } catch (const std::exception& e) {
                ctx_.Problem(e.what());
                continue;
            }
            claimed.push_back(c);
            // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order
            // whatever their order in the file. No field's read may count on another field written
            // before it.
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it == typeAt) continue;
                PathScope field(ctx_, it.key());
                const FieldInfo* f = type->FindField(it.key());
                if (!f) ctx_.Problem("unknown field of " + typeName);
                else f->read(*c, it.value(), ctx_);
            }
        }
    }

    Scene& scene_;
    ReadContext& ctx_;
    // Listings met so far of each singleton type, over all objects this reader builds; a type not
    // met yet starts at 0.
    std::unordered_map<const TypeInfo*, int> singletons_;
};

// The list is moved out before it is run, so a fixup that adds another cannot disturb the loop;
// one added that way stays in the context and is not run here. The clear gives the moved-from list
// a known empty state.
void ResolveFixups(ReadContext& ctx, const ReadContext::Resolver& resolve) {
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& f : fixups) f(resolve);
}

// The context holds pointers to the caller's problem list and the engine's template library, so it
// must not outlive either.
ReadContext MakeContext(Scene& scene, const std::string& file, DataProblems& problems) {
    ReadContext ctx;
    ctx.file = file;
    ctx.problems = &problems;
    ctx.templates = &scene.engine().templates();
    ctx.dataDir = scene.engine().config().dataDir;
    return ctx;
}

// The quick reader takes exactly the depths the bound allows: a deeper document reaches the full
// parser below, which says where it goes too deep.
static_assert(MAX_PLAIN_JSON_DEPTH == MAX_JSON_DEPTH);

// Duplicate keys: the parser would keep the last one silently, hiding the first from its author.
// The parser's callback sees each key as it is read; this tracks where it is to name the path.
// It also stops the parse where the nesting passes MAX_JSON_DEPTH: the parser itself keeps no
// bound, and every later walk over the document (the readers, the checks, a value printed in a
// message) may then count on a shallow one.
class DuplicateKeyFinder {
public:
    struct Found {
        std::string path, key;
    };
    /// Thrown out of the parse at the first list or object nested too deep.
    struct TooDeep {
        std::string path;
    };

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start: Open(true); break;
        case E::array_start: Open(false); break;
        case E::object_end:
        case E::array_end:
            if (!frames_.empty()) frames_.pop_back();
            Next();
            break;
        case E::key: {
            Frame& f = frames_.back();
            f.key = parsed.get<std::string>();
            if (!f.keys.insert(f.key).second && !found_) found_ = Found{Path(), f.key};
            break;
        }
        case E::value: Next(); break;
        }
        return true;
    }
    const std::optional<Found>& found() const { return found_; }

private:
    struct Frame {
        explicit Frame(bool isObject) : object(isObject) {}
        bool object;
        std::set<std::string> keys;
        std::string key;
        std::size_t index = 0;
    };
    void Open(bool isObject) {
        frames_.emplace_back(isObject);
        if (frames_.size() > static_cast<std::size_t>(MAX_JSON_DEPTH)) throw TooDeep{Path()};
    }
    // A value inside a list was completed: the next one has the next index.
    void Next() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    // JSON pointer of the innermost list or object (the one holding the current key).
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            if (!frames_[i].object) path += '/' + std::to_string(frames_[i].index);
            else path += PointerStep(frames_[i].key);
        }
        return path;
    }

    std::vector<Frame> frames_;
    std::optional<Found> found_;
};

} // namespace

std::string DisplayPath(const std::filesystem::path& file) {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    auto abs = std::filesystem::absolute(file, ec);
    if (!ec) {
        // The comparison is by path text alone, so links are not followed. From /game,
        // /game/data/a.json shows as "data/a.json"; /other/a.json would begin with ".." and is
        // shown as it was given.
        auto rel = abs.lexically_relative(cwd);
        if (!rel.empty() && *rel.begin() != "..") return rel.string();
    }
    return file.string();
}

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& displayName, DataProblems& problems) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problems.push_back({displayName, "", "the file is empty"});
        return std::nullopt;
    }
    // Nearly every file is plain valid JSON: read it quickly, and leave the rest to the parser
    // below, whose messages name each fault.
    if (auto doc = ParsePlainJson(text)) return doc;
    try {
        DuplicateKeyFinder finder;
        auto doc = nlohmann::json::parse(text, std::ref(finder));
        if (finder.found()) {
            problems.push_back({displayName, finder.found()->path,
                                "the key \"" + finder.found()->key + "\" appears twice in one object"});
            return std::nullopt;
        }
        return doc;
    } catch (const DuplicateKeyFinder::TooDeep& deep) {
        problems.push_back({displayName, deep.path,
                            "lists and objects nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels"});
    } catch (const std::exception&) {
        // The parser's own message quotes what it read; the fault is said again without it.
        auto fault = FindJsonFault(text, displayName);
        problems.push_back(fault ? *fault : DataProblem{displayName, "", "not valid JSON"});
    }
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, DataProblems& problems) {
    // The file's name for a message only: finding it asks the system for the working folder.
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) { problems.push_back({DisplayPath(file), "", "cannot read the file"}); return std::nullopt; }
    if (size > MAX_FILE_BYTES) { problems.push_back({DisplayPath(file), "", "the file is larger than 64 MiB"}); return std::nullopt; }
    // Binary mode keeps the bytes read in step with the file size on platforms that translate line
    // ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) { problems.push_back({DisplayPath(file), "", "cannot open the file"}); return std::nullopt; }
    // One read into a string of the file's size: a level is over 100 KiB, which a growing
    // stream buffer would copy several times over.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // If the file shrank after its size was taken, fewer bytes arrived; this cuts off the zeros
    // left at the end. Such a short read also sets the stream's fail state, so the check for
    // further text below is skipped.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in && in.peek() != std::char_traits<char>::eof()) {
        // It grew since its size was taken: the rest too, as a whole read would have it.
        std::ostringstream rest;
        rest << in.rdbuf();
        text += std::move(rest).str();
    }
    return text;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, DataProblems& problems) {
    return ReadJsonFile(file, DisplayPath(file), problems);
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& displayName,
                                           DataProblems& problems) {
    auto text = ReadTextFile(file, problems);
    if (!text) return std::nullopt;
    return ParseJson(*text, displayName, problems);
}

bool ReadSceneText(Scene& scene, std::string_view text, const std::string& displayName, DataProblems& problems) {
    auto doc = ParseJson(text, displayName, problems);
    if (!doc) return false;
    bool read = ReadSceneDocument(scene, *doc, displayName, problems);
    // Freed only after ReadSceneDocument has returned, and so after its fixups have run.
    FreeDocument(*doc);
    return read;
}

bool ReadSceneDocument(Scene& scene, const nlohmann::json& doc, const std::string& displayName,
                       DataProblems& problems) {
    // The list may already hold problems of earlier files, so success means that it did not grow,
    // not that it is empty.
    std::size_t before = problems.size();
    ReadContext ctx = MakeContext(scene, displayName, problems);
    if (!doc.is_object()) {
        ctx.Problem("expected a scene object {\"objects\": [...]}, got " + DescribeJson(doc));
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") { PathScope at(ctx, it.key()); ctx.Problem("unknown key of a scene"); }
    // A scene without "objects" is valid and builds nothing. The check is also needed because
    // indexing a const document with an absent key is undefined.
    if (doc.contains("objects")) {
        PathScope at(ctx, "objects");
        const auto& objects = doc["objects"];
        if (!objects.is_array()) ctx.Problem("expected a list of objects, got " + DescribeJson(objects));
        else {
            ObjectReader reader(scene, ctx);
            for (std::size_t i = 0; i < objects.size(); ++i) {
                PathScope item(ctx, i);
                reader.Read(objects[i], nullptr, 1);
            }
        }
    }
    // Runs after all roots are built, so a path may name an object that comes later in the file.
    // It runs even when there were problems, so faulty references show up in the same load.
    ResolveFixups(ctx, [&scene](std::string_view path) { return scene.FindByPath(path); });
    return problems.size() == before;
}

bool ReadSceneFile(Scene& scene, const std::filesystem::path& file, DataProblems& problems) {
    auto text = ReadTextFile(file, problems);
    return text && ReadSceneText(scene, *text, DisplayPath(file), problems);
}

// Null means that there were problems, not that nothing was built: objects made before or after a
// fault stay in the scene.
GameObject* ReadTemplateDocument(Scene& scene, const nlohmann::json& doc, const std::string& displayName,
                                 DataProblems& problems) {
    std::size_t before = problems.size();
    ReadContext ctx = MakeContext(scene, displayName, problems);
    ObjectReader reader(scene, ctx);
    GameObject* root = reader.Read(doc, nullptr, 1);
    // Paths in a template start below its root: "Child/Grandchild" ("" is the root itself).
    ResolveFixups(ctx, [root](std::string_view path) -> GameObject* {
        if (!root) return nullptr;
        if (path.empty() || path == ".") return root;
        GameObject* found = root;
        // Takes one step of the path per turn. "Arm/Hand" finds "Arm" and leaves "Hand", then
        // finds "Hand" and leaves nothing, which ends the loop. A step that is not found makes the
        // result null and ends it too.
        while (!path.empty() && found) {
            std::size_t slash = path.find('/');
            Transform* child = found->transform().Find(path.substr(0, slash));
            found = child ? &child->gameObject() : nullptr;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return found;
    });
    return problems.size() == before ? root : nullptr;
}

} // namespace engine
