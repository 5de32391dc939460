#pragma once
// Checking the data files without running them.
#include "engine/data/DataProblems.h"

#include <filesystem>

namespace app {

/// Checks the project settings, the publisher settings, every scene, template and level file under `dataDir`, or only
/// `file` when given. Types must be registered first.
engine::DataProblems ValidateData(const std::filesystem::path& dataDir, const std::filesystem::path& file = {});

} // namespace app
