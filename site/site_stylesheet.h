#pragma once

#include <string>

#include "store/header_record.h"

namespace ovalbook {

// The site's one stylesheet, themed by the HTML settings: the background, text, link, heading
// and table colours and the font. A colour of text that would be hard to read on its
// background (below a contrast of 4.5:1) gives way to black or white, whichever reads better
// there, so a page stays readable whatever was chosen. A dark variant follows the reader's
// preference for dark schemes, and print rules drop the site's controls and colours.
std::string siteStylesheet(const HeaderRecord& settings);

}  // namespace ovalbook
