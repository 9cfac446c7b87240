#pragma once

// A line of a small ranked report written by hand, for tests of what the viewer and its copy
// make of one.

#include <string>

namespace ovalbook::testing {

// Name from position 1, Tries from 16, Pts from 23, as a ranked report lines them up.
inline std::string rankedLine(const std::string& name, const std::string& tries,
                              const std::string& points) {
  std::string out = name;
  out.resize(15, ' ');
  out += tries;
  out.resize(22, ' ');
  return out + points;
}

}  // namespace ovalbook::testing
