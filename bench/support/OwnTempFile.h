#pragma once
// Files of a benchmark process of its own: engineers benchmark on one machine at once, and two
// processes sharing a preferences store break each other's runs.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace bench_support {

/// `name` in the temporary folder, prefixed with this process's id.
inline std::filesystem::path OwnTempFile(std::string_view name) {
    return std::filesystem::temp_directory_path() /
           ("swarmbowl-bench-" + std::to_string(::getpid()) + "-" + std::string(name));
}

} // namespace bench_support
