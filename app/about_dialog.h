#pragma once

#include <QDialog>

namespace ovalbook {

// frmAbout: what the program is and which version runs.
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace ovalbook
