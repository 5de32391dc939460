#pragma once
// A quick reader for the common case of a data file: plainly valid JSON in ASCII with no key twice
// in one object. Anything else it leaves to nlohmann's parser, which names the fault exactly.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

/// Deepest nesting the quick reader takes; deeper documents go to the full parser.
inline constexpr int MAX_PLAIN_JSON_DEPTH = 256;

/// The document `text` holds, value for value and type for type what nlohmann::json::parse gives
/// (unsigned for a non-negative integer, signed for a negative one, double otherwise); nothing
/// when the text is invalid, has a key twice in one object, or holds what the quick reader leaves
/// to the full parser (bytes above 127, surrogate escapes, a byte order mark, integers of more
/// than 18 digits or numbers of more than 63 characters, nesting beyond MAX_PLAIN_JSON_DEPTH).
std::optional<nlohmann::json> ParsePlainJson(std::string_view text);

/// Empties `doc` (it is null afterwards), bottom up: a third quicker than its destructor, which
/// moves every value of the tree onto a stack of its own first. Nesting beyond
/// MAX_PLAIN_JSON_DEPTH is left to the destructor.
void FreeDocument(nlohmann::json& doc);

} // namespace engine
