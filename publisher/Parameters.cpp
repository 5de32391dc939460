/*
 * Converts an event's parameters to JSON, each value keeping its own type.
 */
#include "publisher/Parameters.h"

namespace Publisher {

nlohmann::ordered_json ToJson(const Parameters& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&, &key = key](const auto& v) { out[key] = v; }, value);
    return out;
}

} // namespace Publisher
