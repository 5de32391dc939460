#include "engine/render/Materials.h"

#include <vector>

namespace engine {

bool SameLook(const Material& a, const Material& b) {
    return a.name == b.name && a.color == b.color && a.emission == b.emission && a.lit == b.lit && a.blend == b.blend &&
           a.smoothness == b.smoothness && a.receiveShadows == b.receiveShadows && a.doubleSided == b.doubleSided &&
           a.textureFile == b.textureFile &&
           // A texture from a file is loaded on first draw: the file names the look.
           (!a.textureFile.empty() || a.texture == b.texture);
}

namespace Materials {

std::shared_ptr<Material> Shared(const Material& description) {
    // Weak entries: a material lives as long as some renderer uses it. A material changed after
    // sharing simply stops matching its old description.
    static std::vector<std::weak_ptr<Material>> live;
    std::erase_if(live, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    for (const auto& w : live)
        if (auto m = w.lock(); m && SameLook(*m, description)) return m;
    auto m = std::make_shared<Material>(description);
    live.push_back(m);
    return m;
}

std::shared_ptr<Material> Default() {
    static const std::shared_ptr<Material> white = std::make_shared<Material>();
    return white;
}

} // namespace Materials
} // namespace engine
