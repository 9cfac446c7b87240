#include "ui/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstddef>
#include <stdexcept>

#include "store/outside_text.h"

namespace ovalbook {

namespace {

constexpr const char* kCodePage = "windows-1252";

void requireValid(const QStringConverter& converter) {
  // Without the converter every stored name would be garbled; better to stop at once.
  if (!converter.isValid())
    throw std::runtime_error("The Windows-1252 text converter is not available in this Qt build");
}

// Each of the code page's 256 bytes as the converter reads it, looked up once: a list of every
// player decodes tens of thousands of names, and a converter made for each one is looked up by
// name every time. The code page holds one character a byte and no state, so a table reads
// every text exactly as the converter would.
const std::array<char16_t, 256>& codePageCharacters() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> characters{};
    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    requireValid(decoder);
    for (std::size_t b = 0; b < characters.size(); ++b) {
      const char byte = static_cast<char>(b);
      const QString one = decoder.decode(QByteArrayView(&byte, 1));
      characters[b] = one.size() == 1 ? one.at(0).unicode() : char16_t{0xFFFD};
    }
    return characters;
  }();
  return table;
}

QString decodeCodePage(std::string_view stored) {
  const std::array<char16_t, 256>& characters = codePageCharacters();
  QString text(static_cast<qsizetype>(stored.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char c : stored) *out++ = QChar(characters[static_cast<unsigned char>(c)]);
  return text;
}

std::string encodeCodePage(const QString& text) {
  QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
  requireValid(encoder);
  QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError() && bytes.size() == text.size()) return bytes.toStdString();
  // Something could not be held: go character by character so each one left out becomes a
  // single '?' rather than the converter's own substitute.
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QStringEncoder one(kCodePage, QStringConverter::Flag::Stateless);
    QByteArray b = one.encode(text.mid(i, length));
    result += (one.hasError() || b.size() != 1) ? std::string("?") : b.toStdString();
    i += length - 1;
  }
  return result;
}

}  // namespace

QString decodeText(std::string_view stored, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return decodeCodePage(stored);
  // Most names are well-formed, and read straight; only a name with stray bytes goes the long way.
  if (isWellFormedUtf8(stored))
    return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
  const std::string utf8 = utf8FromStored(stored, encoding);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string encodeText(const QString& text, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return encodeCodePage(text);
  return text.toUtf8().toStdString();
}

}  // namespace ovalbook
