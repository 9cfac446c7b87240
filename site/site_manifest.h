#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovalbook {

// The list of the files a generation wrote into the site's folder, kept there as a hidden file
// of its own, so that the next generation removes the files the site no longer has (a freed
// player's page) and never anything else: a file the list does not name is not the program's.
// One list per file prefix, as sites of several databases may share a folder.
std::string siteManifestName(std::string_view prefix);

// The list's bytes: a line that says what it is, then one name a line.
std::string siteManifestBytes(const std::vector<std::string>& files);

// The names a list holds. Only plain names of the form the site writes (letters, digits, "-",
// "_" and ".", not starting with ".") are taken, so that a list edited by hand or damaged
// cannot reach a hidden file, a folder or a file outside the folder.
std::vector<std::string> siteManifestNames(std::string_view bytes);

}  // namespace ovalbook
