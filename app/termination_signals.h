#pragma once

#include <QObject>

class QSocketNotifier;

namespace ovalbook {

// The signals that end a program from outside (SIGTERM from the desktop session or kill,
// SIGINT from a terminal, SIGHUP when the terminal goes) turned into a Qt signal on the main
// thread, so that the program can leave its event loop and end in order: its working files go
// as on a normal close, unless they hold unsaved changes, which stay for the next start to
// offer, as after a crash. The handler itself only writes the signal's number to a pipe.
class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 Q_SIGNALS:
  void terminationRequested(int signalNumber);

 private:
  void readSignals();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ovalbook
