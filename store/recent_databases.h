#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/message.h"

namespace ovalbook {

// The File menu's "Recent Databases": the databases last opened or saved, newest first, each
// once, at most eight. The list is kept per user; a database whose file has gone is taken off
// when it is chosen, with a message saying so.
class RecentDatabases {
 public:
  static constexpr std::size_t kLimit = 8;

  // The list as stored, newest first; empty entries and repeats are dropped, the rest cut to
  // the limit.
  explicit RecentDatabases(const std::vector<std::string>& stored = {});

  const std::vector<std::string>& paths() const { return paths_; }

  // A database was opened or saved under path: it moves to the top.
  void remember(const std::string& path);
  // The user chose entry index: its path when the file is still there; otherwise the entry
  // is taken off and the message to show is returned.
  struct Choice {
    std::optional<std::string> path;
    std::optional<Message> message;
  };
  Choice choose(std::size_t index, const std::function<bool(const std::string&)>& exists);

  // The menu caption of entry index, in the file name's own encoding:
  // "&1 club.obd  (/home/me/clubs)", the digit as its key.
  std::string menuText(std::size_t index) const;

  static Message missingMessage(const std::string& path);

 private:
  std::vector<std::string> paths_;
};

}  // namespace ovalbook
