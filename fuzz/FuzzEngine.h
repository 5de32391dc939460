#pragma once
// The one headless engine every fuzz input is read against: every component type registered and
// the shipped data folder, so that inputs may name its templates, scenes and layers.
#include "engine/core/Engine.h"

#include <string_view>

namespace swarm_fuzz {

/// The engine, made on first use; its log stays quiet.
engine::Engine& Engine();
/// The bytes as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace swarm_fuzz
