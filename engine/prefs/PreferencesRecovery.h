#pragma once
// Moving a damaged preferences file out of the way, so that a fresh store can start in its
// place while the old bytes stay on disk for whoever wants to look at them.
#include <filesystem>
#include <string>

namespace engine {

/// Renames `path` to `<path>.corrupt-<UTC time>` (with "-2", "-3"... when that name is taken),
/// and its "-wal" and "-shm" side files to the same name plus their suffix. A side file that
/// cannot be renamed is removed: left behind, the old log would be replayed into the fresh
/// store. Returns false with the reason in `error` when the main file could not be moved.
bool MoveAsideStoreFiles(const std::filesystem::path& path, std::filesystem::path& moved,
                         std::string& error);

} // namespace engine
