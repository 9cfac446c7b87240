/*
 * Splits the list at every '|' and rebuilds each pair in Qt's filter syntax, reading the text as
 * Windows-1252.
 */
#include "ui/file_filter.h"

#include <QStringList>

#include "ui/text_codec.h"

namespace ovalbook {

namespace {

QString patternsOf(const QString& patterns) {
  QStringList result;
  for (const QString& p : patterns.split(';', Qt::SkipEmptyParts)) {
    QString pattern = p.trimmed();
    // As a wildcard, "*.*" would ask for a dot in the name.
    result << (pattern == "*.*" ? QStringLiteral("*") : pattern);
  }
  return result.join(' ');
}

// "Text Files (*.txt)" -> "Text Files": the patterns come from the pair's second half.
QString descriptionOf(const QString& description) {
  QString d = description.trimmed();
  if (d.endsWith(')')) {
    qsizetype open = d.lastIndexOf('(');
    // A parenthesis at position 0 stays, as cutting there would leave no description.
    if (open > 0) d = d.left(open).trimmed();
  }
  return d;
}

}  // namespace

QString qtFileFilter(std::string_view pairs) {
  QStringList parts = decodeText(pairs, TextEncoding::Windows1252).split('|');
  QStringList filters;
  // A last part without a partner is dropped: three parts give one filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << descriptionOf(parts[i]) + " (" + patternsOf(parts[i + 1]) + ")";
  return filters.join(";;");
}

}  // namespace ovalbook
