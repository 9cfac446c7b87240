#pragma once

#include <QDialog>

#include "store/text_recoding.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace ovalbook {

class Database;
class Platform;

// frmConvertText, from the settings: the open database's texts converted to the other encoding.
// It first lists what would change: to UTF-8 the texts whose bytes grow, those that would no
// longer fit their fields shown as they would be shortened (which the user must agree to); to
// Windows-1252 every text with a character the code page lacks, which stops the conversion.
// "Convert" converts in memory as one undoable step; a normal save writes it.
class RecodingDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kHelpTopic = 950;

  RecodingDialog(Database& db, Platform& platform, QWidget* parent = nullptr);

  bool converted() const { return converted_; }

 private:
  void fillTexts();
  void refreshFromModel();
  void convert();

  Database& db_;
  Platform& platform_;
  RecodingPreview preview_;
  bool converted_ = false;
  QLabel* summary_;
  QTreeWidget* texts_;
  QCheckBox* shorten_;
  QPushButton* convert_;
};

}  // namespace ovalbook
