#include "exchange/csv_name_index.h"

#include "exchange/name_lookup.h"

namespace ovalbook {

std::uint64_t NameIndex::hashOf(std::string_view key) {
  // FNV-1a: names are short, and this is a few instructions a letter.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : key) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The slot holding key, or the empty one where it would go.
std::size_t NameIndex::slotOf(std::string_view key, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;;
       at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.number == 0) return at;
    if (slot.hash == hash && std::string_view(keys_).substr(slot.keyAt, slot.keyLength) == key)
      return at;
  }
}

void NameIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
  for (const Slot& slot : old)
    if (slot.number != 0)
      slots_[slotOf(std::string_view(keys_).substr(slot.keyAt, slot.keyLength), slot.hash)] = slot;
}

void NameIndex::add(std::string_view utf8Name, int number) {
  if (number == 0) return;
  // Kept at most half full, so that a probe ends soon.
  if (2 * (used_ + 1) > slots_.size()) grow();
  const std::string key = NameLookup::keyOf(utf8Name);
  const std::uint64_t hash = hashOf(key);
  Slot& slot = slots_[slotOf(key, hash)];
  if (slot.number != 0) return;
  slot = Slot{hash, static_cast<std::uint32_t>(keys_.size()),
              static_cast<std::uint32_t>(key.size()), number};
  keys_ += key;
  ++used_;
}

int NameIndex::find(std::string_view utf8Name) const {
  if (slots_.empty()) return 0;
  const std::string key = NameLookup::keyOf(utf8Name);
  return slots_[slotOf(key, hashOf(key))].number;
}

}  // namespace ovalbook
