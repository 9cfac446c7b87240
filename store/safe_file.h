#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ovalbook {

// Replaces the file at target with bytes: they are written whole under a temporary name in the
// target's folder, flushed to the disk and renamed over the target, so the target is always
// either the old file or the complete new one. A link is followed and stays a link; a replaced
// file keeps its permissions. Returns the reason for a failure, or nothing.
std::optional<std::string> replaceFileWhole(const std::string& target, std::string_view bytes);

}  // namespace ovalbook
