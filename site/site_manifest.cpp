/*
 * Turns a list of file names into the text of a list file and reads such text back, putting each
 * line read through a name test that drops what fails it without an error.
 */
#include "site/site_manifest.h"

#include <algorithm>

namespace ovalbook {

namespace {

constexpr std::string_view kFirstLine =
    "# The files of the web site written here; the next generation removes those it no longer "
    "writes.\n";

bool isSiteFileName(std::string_view name) {
  // No slash passes the test below, so a name that is taken stays inside one folder.
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
  });
}

}  // namespace

std::string siteManifestName(std::string_view prefix) {
  return "." + std::string(prefix) + ".ovalbook-site";
}

std::string siteManifestBytes(const std::vector<std::string>& files) {
  std::string bytes(kFirstLine);
  for (const std::string& name : files) bytes += name + "\n";
  return bytes;
}

std::vector<std::string> siteManifestNames(std::string_view bytes) {
  std::vector<std::string> names;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // A last line without a newline gives npos here, so substr takes all that is left and the next
    // step ends the loop.
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The opening line needs no skipping of its own, as its "#" and spaces fail the test.
    if (isSiteFileName(line)) names.emplace_back(line);
  }
  return names;
}

}  // namespace ovalbook
