#pragma once
// Checking the data files without running them.
#include "app/CommandLine.h"
#include "engine/data/DataProblems.h"

#include <filesystem>
#include <iosfwd>

namespace app {

/// Checks the project settings, the publisher settings, every scene, template and level file under `dataDir`, or only
/// `file` when given. Types must be registered first.
engine::DataProblems ValidateData(const std::filesystem::path& dataDir, const std::filesystem::path& file = {});

/// What a check of the data files found, and in how many files.
struct DataCheck {
    engine::DataProblems problems;
    int files = 0;  // the files looked at (a named file that does not exist counts as none)
};

/// ValidateData, counting the files it checks.
DataCheck CheckDataFiles(const std::filesystem::path& dataDir, const std::filesystem::path& file = {});

/// swarmbowl --validate [PATH]: registers the types, checks, and prints each problem as a line to
/// `out`, or on success one line that says how many files were checked. Returns the exit code (2
/// when there are problems).
int ValidateCommand(const Options& options, std::ostream& out);

} // namespace app
