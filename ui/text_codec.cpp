#include "ui/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace ovalbook {

namespace {

constexpr const char* kCodePage = "windows-1252";

void requireValid(const QStringConverter& converter) {
  // Without the converter every stored name would be garbled; better to stop at once.
  if (!converter.isValid())
    throw std::runtime_error("The Windows-1252 text converter is not available in this Qt build");
}

}  // namespace

QString decodeText(std::string_view stored) {
  QStringDecoder decoder(kCodePage);
  requireValid(decoder);
  return decoder.decode(QByteArrayView(stored.data(), static_cast<qsizetype>(stored.size())));
}

std::string encodeText(const QString& text) {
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

}  // namespace ovalbook
