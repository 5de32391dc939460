#pragma once
// The run's user id: a random version-4 UUID, new on every run and never stored.
#include <string>

namespace Publisher {

/// A new random id in the 36-character form of a version-4 UUID (lowercase hexadecimal in groups
/// of 8, 4, 4, 4 and 12, hyphen-separated). Drawn from the system's entropy, not from the seeded
/// game generator: two runs with one --seed must still be two users.
std::string NewUserId();

} // namespace Publisher
