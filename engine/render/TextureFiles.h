#pragma once
// Pictures read from PNG files (sprites, interface images, textured materials) and the cache of
// them a run keeps, by name inside the data folder.
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

/// Reads a PNG (or another format stb_image knows) into a texture, row 0 at the top. Throws
/// EngineError naming the file when it is missing or is not a picture it can read.
std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file);

/// The textures of one run, loaded on first use and kept until the run ends.
class TextureLibrary {
public:
    /// Textures named relative to `dataDir` ("textures/play.png").
    explicit TextureLibrary(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    /// The texture named `name`. Throws EngineError for a name that leaves the data folder
    /// (absolute, or with ".."), a missing file or a damaged one; the message names the file.
    std::shared_ptr<const Texture> Load(const std::string& name);
    /// Like Load, but a failure is logged once per name and gives nullptr, so a frame that draws
    /// a broken picture goes on without it.
    std::shared_ptr<const Texture> Find(const std::string& name);

private:
    std::filesystem::path dataDir_;
    std::map<std::string, std::shared_ptr<const Texture>> loaded_;
    std::set<std::string> failed_;
};

} // namespace engine
