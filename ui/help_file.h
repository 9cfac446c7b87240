#pragma once

#include <QString>
#include <QVector>

namespace ovalbook {

// The help file: one HTML page whose topics are sections with numbered ids,
//   <section id="topic400"><h1>Editing clubs, grades, grounds and teams</h1> ... </section>
// and whose links to other topics are written href="#topic400".
class HelpFile {
 public:
  struct Topic {
    int number = 0;
    QString title;
    QString html;
  };

  // False when the file cannot be read or holds no topic.
  bool load(const QString& path);
  void parse(const QString& html);

  const QVector<Topic>& topics() const { return topics_; }
  // The topic with that number; the first topic when there is none (a help file of an older
  // version may lack a newer number). Nullptr only for an empty file.
  const Topic* topic(int number) const;
  const QString& styleSheet() const { return styleSheet_; }

  // "#topic400" -> 400; 0 for a link that is not to a topic.
  static int topicOfLink(const QString& link);

 private:
  QVector<Topic> topics_;
  QString styleSheet_;
};

}  // namespace ovalbook
