#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QSocketNotifier;
class QWidget;

namespace ovalbook::testing {

// Drives the real program from inside, for the tests that start it as a user would: it is
// loaded into the program as a Qt input plugin (see program_driver_plugin.cpp), so the program
// itself carries nothing for tests. Commands come one a line on standard input; each is
// answered with one line on standard output, "driver> " and the answer, once it is done or has
// waited ten seconds in vain for what it needs ("failed: ..."). A control is named by its
// objectName, or WINDOW/NAME for the control NAME of the window WINDOW; without a window the
// dialog in front is searched first.
//
//   click NAME           presses a button (or chooses a menu entry) once it is shown, enabled
//                        and not behind a dialog: "done"
//   type NAME TEXT       replaces the text of such a text box as typed: "done"
//   answer BUTTON        presses Yes, No, OK or Cancel in the message box shown: its text
//   enabled NAME         "1" or "0"
//   text NAME            the text of a text box, label, button, list or status line
//   items NAME           the entries of a list, separated by tabs
//   title WINDOW         the window's title as the desktop shows it
//   shot WINDOW FILE     saves a picture of the window as a PNG file: "done"
class ProgramDriver : public QObject {
 public:
  explicit ProgramDriver(QObject* parent = nullptr);

 private:
  struct Attempt {
    bool finished = false;
    QString answer;
  };

  void readCommands();
  void runFront();
  Attempt attempt(const QString& command);
  void answer(const QString& text);

  QSocketNotifier* input_ = nullptr;
  QByteArray pending_;
  QStringList commands_;
  QElapsedTimer waiting_;
  QTimer poll_;
  bool running_ = false;
  bool pressed_ = false;  // the command last answered pressed something
};

}  // namespace ovalbook::testing
