/*
 * Cuts a help page into topics with regular expressions, not an HTML parser, so the page must keep
 * to the expected tag forms. load() reads the file as UTF-8 and hands it to parse(), which
 * replaces the topics and the style sheet; topic() then looks up a number, and topicOfLink() gets
 * such a number from a link.
 */
#include "ui/help_file.h"

#include <QFile>
#include <QRegularExpression>

namespace ovalbook {

bool HelpFile::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  parse(QString::fromUtf8(file.readAll()));
  return !topics_.isEmpty();
}

void HelpFile::parse(const QString& html) {
  topics_.clear();
  static const QRegularExpression style(QStringLiteral("<style[^>]*>(.*?)</style>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  QRegularExpressionMatch s = style.match(html);
  styleSheet_ = s.hasMatch() ? s.captured(1) : QString();

  // The lazy match ends at the first closing section tag, so a topic cannot hold a nested section.
  static const QRegularExpression section(
      QStringLiteral("<section\\s+id=\"topic(\\d+)\"\\s*>(.*?)</section>"),
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression heading(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  auto it = section.globalMatch(html);
  while (it.hasNext()) {
    QRegularExpressionMatch m = it.next();
    Topic t;
    t.number = m.captured(1).toInt();
    t.html = m.captured(2);
    QRegularExpressionMatch h = heading.match(t.html);
    // The title is used as plain text, so inner tags are removed and white space is collapsed; of
    // the entities, the ampersand alone is turned back below.
    t.title = h.hasMatch() ? h.captured(1).remove(tags).simplified()
                           : QStringLiteral("Topic %1").arg(t.number);
    t.title.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    topics_.push_back(t);
  }
}

// The pointer leads into topics_ and is good until the next parse().
const HelpFile::Topic* HelpFile::topic(int number) const {
  for (const Topic& t : topics_)
    if (t.number == number) return &t;
  return topics_.isEmpty() ? nullptr : &topics_.front();
}

int HelpFile::topicOfLink(const QString& link) {
  static const QRegularExpression pattern(QStringLiteral("^#topic(\\d+)$"));
  QRegularExpressionMatch m = pattern.match(link);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace ovalbook
