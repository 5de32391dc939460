/*
 * Shortens secrets for display.
 */
#include "publisher/SecretMask.h"

#include <fmt/format.h>

namespace Publisher {

std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) return "(empty)";
    // With 8 characters, 4 show and 4 are counted; with 7, none show.
    const std::size_t shown = secret.size() >= 8 ? 4 : 0;
    return fmt::format("{}...(+{})", secret.substr(0, shown), secret.size() - shown);
}

} // namespace Publisher
