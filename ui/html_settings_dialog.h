/*
 * Holds the edited settings in form_, between controls that write to it as they change and refresh
 * methods that show its values again.
 */
#pragma once

#include <QDialog>
#include <array>

#include "report/html_settings_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace ovalbook {

class Database;
class HtmlPreview;
class Platform;

// frmHTMLConfig ("HTML Config"): how HTML reports look, on the tabs "HTML General" and
// "HTML Color". Nothing is stored before OK.
class HtmlSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  HtmlSettingsDialog(Database& db, Platform& platform, QWidget* parent = nullptr);

 private:
  QWidget* buildGeneralPage();
  QWidget* buildColourPage();
  QLineEdit* textBox(const char* name, int maxLength, std::string HtmlSettingsForm::*field);
  void refreshFromModel();
  void refreshColours();
  void refreshCommentAsHtml();
  void refreshBackgroundImageNote();
  void leaveAuthorEmail();
  void browseHeaderFile();
  void editHeaderFile();
  void browseDestination();
  void changeColour(int which);
  void ok();

  TextEncoding encoding() const;

  // Kept by reference, so the database and the platform must outlive the dialog.
  Database& db_;
  Platform& platform_;
  HtmlSettingsForm form_;

  // The widgets belong to their Qt parents and go with the dialog; the pointers here do not own
  // them.
  QTabWidget* tabs_;
  QLineEdit* prefix_;
  QComboBox* font_;
  QLineEdit* authorName_;
  QLineEdit* authorEmail_;
  QLineEdit* homePage_;
  QPlainTextEdit* comment_;
  QCheckBox* commentAsHtml_;
  QRadioButton* small_;
  QRadioButton* large_;
  QLineEdit* destination_;
  QLineEdit* headerFile_;
  QLineEdit* backgroundImage_;
  QLabel* backgroundImageNote_;
  QLabel* contrastNote_;
  QPushButton* cancel_ = nullptr;
  // Indexed by HtmlSettingsForm::Colour and null until buildColourPage fills it, so refreshColours
  // may run only after that.
  std::array<QLabel*, HtmlSettingsForm::kColours> colourBoxes_{};
  HtmlPreview* preview_;
};

}  // namespace ovalbook
