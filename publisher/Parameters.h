#pragma once
// The parameters of an analytics event: values under text keys, kept in the order they were added
// (the publishers read them in that order).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Publisher {

/// One parameter value: a flag, an integer, a float or text.
using ParameterValue = std::variant<bool, std::int64_t, double, std::string>;

/// An event's parameters in insertion order. Keys are not checked for repeats: every builder in
/// the game adds each key once.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

/// The parameters as a JSON object in the same order.
nlohmann::ordered_json ToJson(const Parameters& parameters);

} // namespace Publisher
