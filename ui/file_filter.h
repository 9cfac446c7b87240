#pragma once

#include <QString>
#include <string_view>

namespace ovalbook {

// A file dialog filter written as "Description (*.ext)|*.ext|..." pairs, in the toolkit's
// form: "Description (*.ext);;...". The patterns of each pair decide what is shown, so
// "All Files (*.*)|*.*" shows every file, with or without a dot in its name.
QString qtFileFilter(std::string_view pairs);

}  // namespace ovalbook
