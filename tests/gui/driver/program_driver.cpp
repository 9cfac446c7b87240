/*
 * Carries out text commands from standard input on the program's own widgets and prints one answer
 * line for each. Input is cut into lines and queued, and a timer keeps trying the front command
 * until it is finished or its time is up, so a test need not wait for a window to appear. Commands
 * run one at a time and are answered in the order they came. Presses are posted rather than made
 * at once, so the answer is out before a dialog's own event loop begins, and the next command
 * holds back until the press has settled.
 */
#include "tests/gui/driver/program_driver.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <cerrno>
#include <cstdio>

namespace ovalbook::testing {

namespace {

// How long a command may stay unfinished before it is answered as failed. Keep it well under the
// 30 seconds DrivenProgram::ask() waits, or the test gives up before it hears the reason.
constexpr int kPatienceMilliseconds = 10000;
constexpr int kLookEveryMilliseconds = 50;
// Counted from the answer to a press, so with a look every 50 ms the next command is held back for
// about three looks.
constexpr int kSettleMilliseconds = 150;

// The window a control belongs to; a menu's entries belong to the window the menu drops from.
QWidget* owningWindow(QObject* object) {
  // An action is no widget, so the climb passes through its parents until it meets one.
  for (QObject* o = object; o != nullptr; o = o->parent()) {
    auto* widget = qobject_cast<QWidget*>(o);
    if (!widget) continue;
    QWidget* window = widget->window();
    if (window->windowType() != Qt::Popup) return window;
    // Goes on from the popup's own parent. An entry of a submenu thus climbs through the submenu
    // and its menu to the window they belong to.
    o = window;
  }
  return nullptr;
}

// The windows shown, the dialog in front first.
QList<QWidget*> shownWindows() {
  QList<QWidget*> windows;
  // Coming first, the dialog also wins when a control or window name is found in more than one
  // window.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
    windows.append(modal);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::Popup && !windows.contains(w)) windows.append(w);
  return windows;
}

QWidget* findWindow(const QString& name) {
  for (QWidget* w : shownWindows())
    if (w->objectName() == name) return w;
  return nullptr;
}

// NAME or WINDOW/NAME in a shown window; a window's own name finds the window.
QObject* findControl(const QString& name) {
  QList<QWidget*> windows;
  QString control = name;
  // MatchForm/Date1 looks for Date1 in MatchForm only. If that window is not shown the result is
  // null, which attempt() takes as a reason to try again.
  if (const qsizetype slash = name.indexOf(QLatin1Char('/')); slash >= 0) {
    QWidget* window = findWindow(name.left(slash));
    if (!window) return nullptr;
    windows = {window};
    control = name.mid(slash + 1);
  } else {
    if (QWidget* window = findWindow(name)) return window;
    windows = shownWindows();
  }
  // findChildren() also goes down into dialogs whose parent is this window. Comparing the owner
  // leaves those out, so a control counts only for the window it is really in.
  for (QWidget* window : windows)
    for (QObject* o : window->findChildren<QObject*>(control))
      if (owningWindow(o) == window) return o;
  return nullptr;
}

bool isEnabled(QObject* control) {
  if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
  auto* widget = qobject_cast<QWidget*>(control);
  return widget && widget->isEnabled();
}

// Shown, enabled and not behind a dialog: what a person can press or type into.
bool isUsable(QObject* control) {
  auto* widget = qobject_cast<QWidget*>(control);
  if (widget && !widget->isVisible()) return false;  // a menu entry's menu drops when asked
  QWidget* modal = QApplication::activeModalWidget();
  // With one dialog over another, only the controls of the front one pass.
  return isEnabled(control) && (modal == nullptr || modal == owningWindow(control));
}

QString shownTitle(QWidget* window) {
  // The native window's title is what the user sees, with Qt's [*] mark for unsaved changes
  // already resolved; windowTitle() would still contain the mark. It serves only while there is no
  // native window.
  return window->windowHandle() ? window->windowHandle()->title() : window->windowTitle();
}

QString textOf(QObject* control) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* status = qobject_cast<QStatusBar*>(control)) return status->currentMessage();
  if (auto* action = qobject_cast<QAction*>(control)) return action->text();
  if (auto* window = qobject_cast<QWidget*>(control); window && window->isWindow())
    return shownTitle(window);
  // A text starting with "failed:" is still a finished answer, so the command is not tried again.
  return QStringLiteral("failed: %1 shows no text").arg(control->objectName());
}

QString itemsOf(QObject* control) {
  QStringList items;
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
  } else {
    return QStringLiteral("failed: %1 is no list").arg(control->objectName());
  }
  return items.join(QLatin1Char('\t'));
}

QMessageBox::StandardButton standardButton(const QString& name) {
  if (name == QLatin1String("Yes")) return QMessageBox::Yes;
  if (name == QLatin1String("No")) return QMessageBox::No;
  if (name == QLatin1String("OK")) return QMessageBox::Ok;
  if (name == QLatin1String("Cancel")) return QMessageBox::Cancel;
  // No message box has a button for this value, so attempt() reports an unknown name as a missing
  // button.
  return QMessageBox::NoButton;
}

// Pressed once the command has been answered: what the press opens (a dialog, a message box)
// runs an event loop of its own, in which the next commands are read and done.
void pressLater(QObject* control) {
  // The control may be destroyed before the timer fires. The pointer is then null, both casts fail
  // and nothing is pressed, though the command has been answered.
  QPointer<QObject> target(control);
  QTimer::singleShot(0, qApp, [target] {
    if (auto* action = qobject_cast<QAction*>(target.data()))
      action->trigger();
    else if (auto* button = qobject_cast<QAbstractButton*>(target.data()))
      QTest::mouseClick(button, Qt::LeftButton);
  });
}

QString typeInto(QObject* control, const QString& text) {
  // Not checked here: attempt() has already turned away whatever is not a line edit.
  auto* box = qobject_cast<QLineEdit*>(control);
  box->setFocus();
  box->selectAll();
  // Cleared and filled by key events, because QLineEdit emits textEdited for those and not for
  // setText(). With an empty text the box is just left cleared.
  if (box->hasSelectedText()) QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
  return QStringLiteral("done");
}

QString windowNames() {
  QStringList names;
  for (QWidget* w : shownWindows()) names.append(w->objectName());
  return names.join(QStringLiteral(", "));
}

}  // namespace

ProgramDriver::ProgramDriver(QObject* parent) : QObject(parent) {
  poll_.setInterval(kLookEveryMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &ProgramDriver::runFront);
  // Made while the application is still being built: the input is watched from its first
  // event loop on, which is where the program first waits for its user.
  QMetaObject::invokeMethod(
      this,
      [this] {
        input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(input_, &QSocketNotifier::activated, this, &ProgramDriver::readCommands);
      },
      Qt::QueuedConnection);
}

void ProgramDriver::readCommands() {
  char buffer[4096];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    // At end of input the descriptor stays readable, so the notifier would fire without end.
    // Commands already queued are still run.
    input_->setEnabled(false);  // the test has gone: nothing more will come
    return;
  }
  pending_.append(buffer, n);
  // Only whole lines are taken; a part line waits in pending_ for the next read. Decoding whole
  // lines also keeps a UTF-8 character that was split between two reads intact.
  for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
    commands_.append(QString::fromUtf8(pending_.left(end)));
    pending_.remove(0, end + 1);
  }
  // While the timer runs, the front command is already being timed, and restarting the clock would
  // give it extra time. Otherwise the first try is made at once instead of a tick later.
  if (!commands_.isEmpty() && !poll_.isActive()) {
    waiting_.start();
    poll_.start();
    runFront();
  }
}

void ProgramDriver::runFront() {
  // Typing can make the program open a dialog with its own event loop, in which this timer ticks
  // again. Without running_ the same command would be started a second time from inside itself.
  if (commands_.isEmpty() || running_) return;
  // What a press opens or closes happens first; a dialog that is closing still runs its event
  // loop for a moment, and nothing is pressed from inside it.
  if (pressed_ && waiting_.elapsed() < kSettleMilliseconds) return;
  pressed_ = false;
  running_ = true;
  const Attempt tried = attempt(commands_.front());
  running_ = false;
  // The command stays at the front and is tried again at the next tick.
  if (!tried.finished && waiting_.elapsed() < kPatienceMilliseconds) return;
  answer(tried.finished ? tried.answer
                        : QStringLiteral("failed: \"%1\" could not be done; shown: %2")
                              .arg(commands_.front(), windowNames()));
  commands_.removeFirst();
  // One clock serves both limits: the settling time after a press and the next command's ten
  // seconds are counted from here.
  waiting_.start();
  if (commands_.isEmpty()) poll_.stop();
}

// An empty Attempt means "not yet" and leads to another try; one marked finished is final, even
// when its text reports a failure. For "type Text1 7 Nov 90" the verb is type, the name Text1 and
// the rest "7 Nov 90" with its blanks, so a name itself cannot contain a blank.
ProgramDriver::Attempt ProgramDriver::attempt(const QString& command) {
  const QString verb = command.section(QLatin1Char(' '), 0, 0);
  const QString name = command.section(QLatin1Char(' '), 1, 1);
  const QString rest = command.section(QLatin1Char(' '), 2);
  if (verb == QLatin1String("answer")) {
    // Replies with the box's text, so the test learns which question it has answered. While no
    // message box is shown the command keeps waiting for one.
    for (QWidget* w : shownWindows()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) continue;
      QAbstractButton* button = box->button(standardButton(name));
      if (!button) return {true, QStringLiteral("failed: no %1 in \"%2\"").arg(name, box->text())};
      pressLater(button);
      pressed_ = true;
      return {true, box->text()};
    }
    return {};
  }
  if (verb == QLatin1String("title") || verb == QLatin1String("shot")) {
    QWidget* window = findWindow(name);
    if (!window) return {};
    if (verb == QLatin1String("title")) return {true, shownTitle(window)};
    return {true, window->grab().save(rest, "PNG")
                      ? QStringLiteral("done")
                      : QStringLiteral("failed: could not write ") + rest};
  }
  QObject* control = findControl(name);
  if (!control) return {};
  // The reading commands do not ask for a usable control, so they also work on a window behind a
  // dialog.
  if (verb == QLatin1String("enabled")) return {true, isEnabled(control) ? "1" : "0"};
  if (verb == QLatin1String("text")) return {true, textOf(control)};
  if (verb == QLatin1String("items")) return {true, itemsOf(control)};
  if (verb == QLatin1String("click")) {
    if (!qobject_cast<QAction*>(control) && !qobject_cast<QAbstractButton*>(control))
      return {true, QStringLiteral("failed: %1 cannot be pressed").arg(name)};
    if (!isUsable(control)) return {};  // it may still become usable
    pressLater(control);
    pressed_ = true;
    return {true, QStringLiteral("done")};
  }
  if (verb == QLatin1String("type")) {
    if (!qobject_cast<QLineEdit*>(control))
      return {true, QStringLiteral("failed: %1 is no text box").arg(name)};
    if (!isUsable(control)) return {};
    return {true, typeInto(control, rest)};
  }
  return {true, QStringLiteral("failed: no command ") + verb};
}

void ProgramDriver::answer(const QString& text) {
  QString line = text;
  // The reader ends an answer at the first line break, so breaks within a message are sent as a
  // backslash and an n.
  line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  // The mark must equal kAnswerMark in DrivenProgram, which skips output lines without it as the
  // program's own.
  const QByteArray bytes = "driver> " + line.toUtf8() + "\n";
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  // Standard output to a pipe is held in a buffer; without the flush the test would wait for an
  // answer already given.
  std::fflush(stdout);
}

}  // namespace ovalbook::testing
