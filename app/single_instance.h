#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace ovalbook {

// One running copy per working folder. The running copy listens on a local socket named after
// its working folder; a copy started later connects, asks it to come to the front (and to open
// the database it was started on, if any) and ends.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket name for a working folder: private to the user, one per folder.
  static QString serverNameFor(const QString& workingFolder);

  // Asks a running copy to come to the front and, when a path is given, to open that database;
  // true when one answered within the time. The path should be absolute: the running copy
  // started in a folder of its own.
  bool handOverToRunningCopy(int waitMilliseconds = 1000, const QString& databasePath = {}) const;
  // Starts answering later copies. Call only while holding the working folder, so that a
  // socket left behind by a copy that crashed can be taken over safely.
  bool listen();

 Q_SIGNALS:
  void activationRequested();
  void openRequested(const QString& databasePath);

 private:
  void answer();

  QString name_;
  QLocalServer* server_ = nullptr;
};

}  // namespace ovalbook
