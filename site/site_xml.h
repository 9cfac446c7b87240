#pragma once

#include <string>
#include <string_view>

#include "store/header_record.h"
#include "store/text_encoding.h"

namespace ovalbook {

// A text of the database, in its encoding, as the character data or an attribute value of the
// site's XML files, which are UTF-8: "&", "<", ">", '"' and "'" escaped, a control character
// XML 1.0 cannot hold a blank, and bytes of a UTF-8 database that are not UTF-8 the
// replacement character.
std::string xmlText(std::string_view text, TextEncoding encoding);

// The web address of the site's folder, ending with "/", when the HTML settings give it: the
// "Home Page URL" is an http or https address of this site's own home page (".../hbrhome.htm"),
// and the folder is the address up to its last "/". "" otherwise, as the club's own home page
// (the usual setting) says nothing of where these pages are published, and an address guessed
// from it would send a search engine to pages that are not there.
std::string siteAddress(const HeaderRecord& settings, std::string_view homePage);

}  // namespace ovalbook
