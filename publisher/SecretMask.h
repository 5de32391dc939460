#pragma once
// Keys and tokens never reach a log or a file whole.
#include <string>
#include <string_view>

namespace Publisher {

/// `secret` as it may be shown: its first four characters, then how many follow, as in
/// "abcd...(+8)". Secrets shorter than 8 characters show none of theirs ("...(+5)"), so at least
/// half is always hidden; an empty one shows "(empty)".
std::string MaskSecret(std::string_view secret);

} // namespace Publisher
