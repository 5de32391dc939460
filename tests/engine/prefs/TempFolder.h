/*
 * Gives the tests a folder of their own on disk, and helpers that read and write whole files as
 * raw bytes.
 */
#pragma once
// A fresh folder per test under the system's temporary folder, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        // The process id separates test programs running at once and the counter separates folders
        // within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("swarmbowl-prefs-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // An earlier process with the same id may have left files here if it was stopped before
        // cleaning up.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace engine::testing
