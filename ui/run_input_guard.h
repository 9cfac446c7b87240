#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ovalbook {

// While a report runs on its own thread, the user's clicks and keys reach only the window's
// Cancel: anywhere else in the program (the report viewer's saves, the keys that save the
// database from any window) they would read or change the database the run is reading. Windows
// still draw, move and close. Lives as long as the run.
class RunInputGuard : public QObject {
 public:
  explicit RunInputGuard(QWidget* allowed);
  ~RunInputGuard() override;
  RunInputGuard(const RunInputGuard&) = delete;
  RunInputGuard& operator=(const RunInputGuard&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> allowed_;
};

}  // namespace ovalbook
