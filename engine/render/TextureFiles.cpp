/*
 * Decodes image files into RGBA textures and keeps them by name. Load checks the name, reads the
 * file on first use and throws on failure; Find wraps it for callers that must not be interrupted,
 * turning the exception into a log line and null. Successes and failures are remembered in
 * separate containers.
 */
#include "engine/render/TextureFiles.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <stb/stb_image.h>

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw EngineError(fmt::format("{}: the image file does not exist or cannot be read", file.string()));
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0, channels = 0;
    // From memory rather than by name, so the error above can tell a missing file from a bad one.
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!px)
        throw EngineError(fmt::format("{}: not a readable PNG image ({})", file.string(),
                                      stbi_failure_reason() ? stbi_failure_reason() : "unknown reason"));
    // Four channels were requested, so the size holds whatever the file stores. The pixels are
    // copied because stb_image's buffer must go back through stbi_image_free.
    std::vector<std::uint8_t> rgba(px, px + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(px);
    return std::make_shared<Texture>(w, h, std::move(rgba));
}

std::shared_ptr<const Texture> TextureLibrary::Load(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    std::filesystem::path rel(name);
    bool escapes = name.empty() || rel.is_absolute() || rel.has_root_name();
    // Compares whole path parts: "a/../b.png" is refused, while "a..b.png" passes.
    for (const auto& part : rel)
        if (part == "..") escapes = true;
    if (escapes)
        throw EngineError(fmt::format("\"{}\": a texture is named by a path inside the data folder, like "
                                      "\"textures/play.png\"", name));
    auto texture = LoadTextureFile(dataDir_ / rel);
    // Reached only after a successful read, so a failed Load leaves no entry and the next one
    // tries the disk again.
    return loaded_[name] = std::move(texture);
}

std::shared_ptr<const Texture> TextureLibrary::Find(const std::string& name) {
    // A name that failed once stays null here for the life of the library, even if the file
    // appears later.
    if (failed_.count(name)) return nullptr;
    try {
        return Load(name);
    } catch (const EngineError& e) {
        failed_.insert(name);
        Log::Error("{}", e.what());
        return nullptr;
    }
}

} // namespace engine
