#pragma once

#include <string>

namespace ovalbook {

// The site's script: a sort button in each column heading of a sortable table, and the search
// box's type-ahead over the search index. Pages work without it: the tables read in report
// order and the search box stays hidden.
std::string siteScript();

}  // namespace ovalbook
