#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ovalbook {

// A date key (the yyyymmdd text of a date) packed into a number, first character highest, so
// that keys compare as their texts do, byte by byte. Scans compare tens of thousands of dates.
using PackedDate = std::uint64_t;

// The first eight characters of a key (missing ones count as zero bytes).
PackedDate packDateKey(std::string_view key);
// The key of a stored date, dd/mm/yyyy, as dateKey turns it: yyyymmdd.
PackedDate packStoredDate(std::string_view date);
// The eight characters of a packed key.
std::string dateKeyText(PackedDate key);

}  // namespace ovalbook
