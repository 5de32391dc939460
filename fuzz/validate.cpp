// The whole check of a data folder, as --validate and every start of the game run it, over a
// folder written from the input. The input is a few files, each begun by a line
//   == PATH
// where PATH is project.json, publisher.json or FOLDER/NAME.json (FOLDER scenes, prefabs or
// levels; NAME of [A-Za-z0-9_-]+, as templates are named); the lines up to the next such line are
// its text. Text before the first of them, a line naming any other path and files past the
// eighth are left out; a path given twice keeps its last text. The files may name one another,
// so a scene can name its templates and a level its pieces.
#include "app/Registration.h"
#include "app/Validate.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzEngine.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t MAX_FILES = 8;

bool IsName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '_' && c != '-') return false;
    return true;
}

// A path the layout allows, or nothing.
bool IsDataPath(std::string_view path) {
    if (path == "project.json" || path == "publisher.json") return true;
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos || !path.ends_with(".json")) return false;
    const std::string_view folder = path.substr(0, slash);
    if (folder != "scenes" && folder != "prefabs" && folder != "levels") return false;
    return IsName(path.substr(slash + 1, path.size() - slash - 1 - 5));
}

// The files of the input by their paths in the data folder.
std::map<std::string, std::string> Files(std::string_view input) {
    std::map<std::string, std::string> files;
    std::string* text = nullptr;  // the file the lines go to; none before the first header
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        if (line.starts_with("== ")) {
            const std::string_view path = line.substr(3);
            text = nullptr;
            if (IsDataPath(path) && (files.size() < MAX_FILES || files.count(std::string(path)))) {
                text = &files[std::string(path)];
                text->clear();
            }
            continue;
        }
        if (!text) continue;
        text->append(line);
        if (end != std::string_view::npos) text->push_back('\n');
    }
    return files;
}

// The data folder of this process, rewritten for every input and removed at exit.
const std::filesystem::path& Folder() {
    // Never destroyed, as the fuzz engine is not: the exit handler still needs it.
    static const std::filesystem::path* folder = [] {
        app::RegisterAllTypes();
        // The check's warnings (a level that grows the swarm past maxBalls) would flood the run.
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("swarm-fuzz-validate-" + std::to_string(::getpid())));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return path;
    }();
    return *folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path& folder = Folder();
    fs::remove_all(folder);
    for (const char* sub : {"scenes", "prefabs", "levels"}) fs::create_directories(folder / sub);
    for (const auto& [path, text] : Files(swarm_fuzz::Text(data, size))) std::ofstream(folder / path, std::ios::binary) << text;
    app::CheckDataFiles(folder);
    return 0;
}
