#pragma once

#include <QCollator>

#include "store/text_encoding.h"
#include "store/text_order.h"

namespace ovalbook {

// The windows' order of names: the collation of the user's language, so that "Åström" and
// "Ó Briain" stand among the A and O names, as people look for them.
class CollatedTextOrder : public TextOrder {
 public:
  // The default locale's collation, over texts stored in this encoding. The C locale has none
  // but code point order, which puts every accented name after "Z": there names follow the
  // common collation, English's.
  explicit CollatedTextOrder(TextEncoding encoding);

  bool before(std::string_view a, std::string_view b) const override;
  // A collation key for each text, made once, then compared.
  std::vector<std::size_t> ranks(const std::vector<std::string_view>& texts) const override;

 private:
  QCollator collator_;
  TextEncoding encoding_;
};

// The one order every window of the desktop program lists names in, for the texts of a
// database of this encoding.
const TextOrder& windowTextOrder(TextEncoding encoding);

}  // namespace ovalbook
