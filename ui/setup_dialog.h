#pragma once

#include <QDialog>

#include "reference/list_editor.h"

class QListWidget;

namespace ovalbook {

class Platform;
struct WindowContext;

// Setup, the list editor of clubs, grades, grounds or teams: a sorted list of fixed-column
// entries under a header line, both in a fixed-pitch font, with the buttons beside it. Every
// decision is the ListEditor's; the window shows its state and forwards the user's actions.
class SetupDialog : public QDialog {
  Q_OBJECT
 public:
  SetupDialog(const WindowContext& context, ListKind kind, QWidget* parent = nullptr);

  const ListEditor& editor() const { return editor_; }

  // The close box (and Escape): asks "Changes will be lost" when anything was changed.
  void reject() override;

 private:
  void refreshFromModel();
  void addNew();
  void editName();
  void deleteEntry();
  void close_();
  void runEntryDialog(ListEditor::Dialog dialog);

  ListEditor editor_;
  Platform& platform_;
  TextEncoding encoding_;  // of the database's names
  QListWidget* header_;
  QListWidget* list_;
};

}  // namespace ovalbook
