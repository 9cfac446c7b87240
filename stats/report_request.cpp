/*
 * Turns a day-first date into a key whose text order is date order.
 */
#include "stats/report_request.h"

namespace ovalbook {

std::string dateKey(std::string_view date) {
  auto piece = [&](std::size_t from, std::size_t length) {
    return from < date.size() ? std::string(date.substr(from, length)) : std::string();
  };
  std::string year =
      date.size() >= 4 ? std::string(date.substr(date.size() - 4)) : std::string(date);
  // "05/11/1998" gives "1998" + "11" + "05". A text too short for a piece leaves that piece empty,
  // as substr would throw when started past the end.
  return year + piece(3, 2) + piece(0, 2);
}

}  // namespace ovalbook
