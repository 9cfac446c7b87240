#include "ui/window_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>
#include <iterator>

#include "matches/match_details.h"
#include "matches/player_editor.h"
#include "reference/list_editor.h"
#include "ui/platform.h"

namespace ovalbook {

namespace {

constexpr int kContentsTopic = 10;
constexpr int kSettingsTopic = 900;

struct KnownWindow {
  const char* name;
  int helpTopic;
  // A window with a save button of its own has Ctrl+S press it, so that its own note of the
  // save shows as it does for a click.
  const char* saveButton = nullptr;
};

// Every window of the program but the main window, whose menu holds both keys.
constexpr KnownWindow kWindows[] = {
    {"Setup", ListEditor::kHelpTopic},
    {"EnterName", ListEditor::kHelpTopic},
    {"Enterteam", ListEditor::kHelpTopic},
    {"frmConfig", kSettingsTopic},
    {"frmHTMLConfig", kSettingsTopic},
    {"frmSelectDir", kSettingsTopic},
    {"frmPlayerList", 350},
    {"Form5", PlayerEditor::kHelpTopic},
    {"MatchSelect", 450, "Command6"},
    {"MatchForm", MatchDetails::kHelpTopic},
    {"Form1", 600},
    {"Form6", 700},
    {"Form8", 750},
    {"Form10", 800},
    {"frmTip", 150},
    {"frmAbout", kContentsTopic},
    {"frmHelp", kContentsTopic},
};

const KnownWindow* knownWindow(const QString& name) {
  for (const KnownWindow& w : kWindows)
    if (name == QLatin1String(w.name)) return &w;
  return nullptr;
}

QAbstractButton* ownSaveButton(QWidget* window, const KnownWindow& known) {
  if (!known.saveButton) return nullptr;
  return window->findChild<QAbstractButton*>(QLatin1String(known.saveButton));
}

}  // namespace

WindowKeys::WindowKeys(Platform& platform, std::function<std::optional<QString>()> save,
                       QObject* parent)
    : QObject(parent), platform_(platform), save_(std::move(save)) {}

std::optional<int> WindowKeys::helpTopicOf(const QString& windowName) {
  if (const KnownWindow* w = knownWindow(windowName)) return w->helpTopic;
  return std::nullopt;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool saveKey = key->matches(QKeySequence::Save);
  const bool helpKey = key->matches(QKeySequence::HelpContents);
  if ((!saveKey && !helpKey) || key->isAutoRepeat()) return QObject::eventFilter(watched, event);
  QWidget* window = static_cast<QWidget*>(watched)->window();
  const KnownWindow* known = knownWindow(window->objectName());
  if (!known) return QObject::eventFilter(watched, event);
  if (helpKey)
    platform_.showHelp(known->helpTopic);
  else if (QAbstractButton* own = ownSaveButton(window, *known))
    own->click();
  else
    save(window);
  return true;
}

void WindowKeys::save(QWidget* window) {
  const std::optional<QString> note = save_();
  // The main window, whose status line names the file, is hidden or behind this window: the
  // note shows for a moment at the foot of the window the key was pressed in.
  if (note && window->isVisible())
    QToolTip::showText(window->mapToGlobal(QPoint(8, window->height() - 8)), *note, window, QRect(),
                       4000);
}

}  // namespace ovalbook
