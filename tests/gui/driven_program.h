#pragma once

// The real program, started in a private home with the program driver loaded into it
// (tests/gui/driver/program_driver.h): the test uses its windows as a person would, through
// the driver's commands, and can end it as a desktop would.

#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/gui/program_home.h"

namespace ovalbook::testing {

class DrivenProgram {
 public:
  explicit DrivenProgram(const ProgramHome& home) {
    QProcessEnvironment env = home.environmentWithOwnTemporaryFolder();
    env.insert("QT_PLUGIN_PATH", OVALBOOK_DRIVER_PLUGINS);
    env.insert("QT_QPA_GENERIC_PLUGINS", "ovalbookdriver");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  }
  ~DrivenProgram() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }
  DrivenProgram(const DrivenProgram&) = delete;
  DrivenProgram& operator=(const DrivenProgram&) = delete;

  bool start(const QStringList& arguments = {}) {
    process_.start(OVALBOOK_PROGRAM, arguments);
    return process_.waitForStarted(10000);
  }

  // One driver command and its answer: "done", the value asked for, or "failed: ...".
  QString ask(const QString& command) {
    process_.write((command + QLatin1Char('\n')).toUtf8());
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      if (const qsizetype end = output_.indexOf('\n'); end >= 0) {
        const QString line = QString::fromUtf8(output_.left(end));
        output_.remove(0, end + 1);
        if (line.startsWith(kAnswerMark)) return line.mid(kAnswerMark.size());
        continue;  // something the program itself printed
      }
      if (clock.elapsed() > 30000) return QStringLiteral("failed: no answer to ") + command;
      if (process_.state() == QProcess::NotRunning && process_.bytesAvailable() == 0)
        return QStringLiteral("failed: the program ended before answering ") + command;
      process_.waitForReadyRead(200);
      output_ += process_.readAllStandardOutput();
    }
  }

  // Sends a signal to the program and waits until it has ended.
  bool endWith(int signalNumber) {
    if (::kill(static_cast<pid_t>(process_.processId()), signalNumber) != 0) return false;
    return process_.waitForFinished(20000);
  }
  bool waitForEnd() { return process_.waitForFinished(20000); }
  QProcess& process() { return process_; }

 private:
  inline static const QString kAnswerMark = QStringLiteral("driver> ");
  QProcess process_;
  QByteArray output_;
};

}  // namespace ovalbook::testing
