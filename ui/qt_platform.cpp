#include "ui/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QRect>
#include <QSettings>
#include <QUrl>

#include "ui/file_filter.h"
#include "ui/help_window.h"
#include "ui/resource_folder.h"
#include "ui/text_codec.h"

namespace ovalbook {

namespace {

const char* kHelpFileName = "ovalbook.hlp";

QMessageBox::Icon iconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton standardButtonOf(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return QMessageBox::Ok;
    case Answer::Cancel:
      return QMessageBox::Cancel;
    case Answer::Yes:
      return QMessageBox::Yes;
    case Answer::No:
      return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

// A message is the program's own words (plain ASCII) around the texts it quotes: a database's
// names, stored as Windows-1252 or as UTF-8, and text typed for a Windows-1252 database that it
// could not store, still in UTF-8. Each is read by its own bytes: well-formed UTF-8 as UTF-8,
// a byte that is not as the Windows code page, as texts from outside are read. A file name
// offered to a save dialog, made from a database's title, is read the same way.
QString shownText(const std::string& text) {
  return decodeText(text, TextEncoding::Utf8);
}

Answer answerOf(int button, MessageButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      break;
  }
  // Closed by the window's close box or Escape: the most cautious answer the box offers.
  switch (buttons) {
    case MessageButtons::Ok:
      return Answer::Ok;
    case MessageButtons::YesNo:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

}  // namespace

QtPlatform::QtPlatform(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {
  // A default QSettings takes its place from the application and organisation names, which must be
  // set before this runs.
  if (!settings_) settings_ = std::make_unique<QSettings>();
}

QtPlatform::~QtPlatform() {
  // If the parent window has already deleted the help window, the QPointer is null and nothing is
  // deleted twice.
  if (help_) delete help_.data();
}

QWidget* QtPlatform::dialogOwner() {
  // The modal dialog is asked for first because it blocks the other windows. With no active window
  // either, the result is null and a dialog opens without a parent.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

Answer QtPlatform::showMessage(const Message& message) {
  QString title = message.title.empty() ? QStringLiteral("Ovalbook") : shownText(message.title);
  QMessageBox box(iconOf(message.icon), title, shownText(message.text), buttonsOf(message.buttons),
                  dialogOwner());
  if (message.buttons == MessageButtons::YesNo || message.buttons == MessageButtons::YesNoCancel)
    box.setDefaultButton(QMessageBox::Yes);
  for (const ButtonLabel& label : message.labels)
    if (QAbstractButton* button = box.button(standardButtonOf(label.answer)))
      button->setText(shownText(label.text));
  if (message.defaultAnswer && box.button(standardButtonOf(*message.defaultAnswer)))
    box.setDefaultButton(standardButtonOf(*message.defaultAnswer));
  if (!message.details.empty()) box.setDetailedText(shownText(message.details));
  return answerOf(box.exec(), message.buttons);
}

std::optional<QString> QtPlatform::chooseFile(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(dialogOwner(), shownText(request.title));
  dialog.setNameFilter(qtFileFilter(request.filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.defaultExtension.empty())
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (save && !request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.initialName.empty()) dialog.selectFile(shownText(request.initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QString> QtPlatform::chooseOpenFile(const FileDialogRequest& request) {
  return chooseFile(request, false);
}

std::optional<QString> QtPlatform::chooseSaveFile(const FileDialogRequest& request) {
  return chooseFile(request, true);
}

std::uint32_t QtPlatform::chooseColour(std::uint32_t preset, const QString& title) {
  QColor initial(preset & 0xFF, (preset >> 8) & 0xFF, (preset >> 16) & 0xFF);
  QColor chosen = QColorDialog::getColor(initial, dialogOwner(), title);
  if (!chosen.isValid()) return preset;
  return std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) |
         (std::uint32_t(chosen.blue()) << 16);
}

void QtPlatform::showHelp(int topic) {
  QWidget* owner = dialogOwner();
  if (help_ && owner == help_.data()) owner = help_->parentWidget();
  // A help window belongs to the window it was asked from, so a modal dialog does not block it.
  if (help_ && help_->parentWidget() != owner) delete help_.data();
  if (!help_) {
    HelpFile file;
    QString path = QDir(resourceFolder()).filePath(kHelpFileName);
    if (!file.load(path)) {
      showMessage(criticalMessage(encodeText(
          QStringLiteral("The help file %1 could not be read.").arg(QDir::toNativeSeparators(path)),
          TextEncoding::Utf8)));
      return;
    }
    help_ = new HelpWindow(std::move(file), owner);
    if (owner) {
      QRect around = owner->window()->frameGeometry();
      help_->move(around.center() - help_->rect().center());
    }
  }
  help_->showTopic(topic);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

QString QtPlatform::readSetting(const QString& section, const QString& key,
                                const QString& fallback) {
  // Section and key form one path, so section View and key Width are stored as View/Width; the
  // same joining in writeSetting makes the two match.
  return settings_->value(section + '/' + key, fallback).toString();
}

void QtPlatform::writeSetting(const QString& section, const QString& key, const QString& value) {
  settings_->setValue(section + '/' + key, value);
  // Writes the value out at once instead of leaving it to QSettings' delayed save.
  settings_->sync();
}

bool QtPlatform::openInTextEditor(const QString& path) {
  // The desktop's own choice of program for the file, started on its own: never through a
  // shell, and the program does not wait for it.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtPlatform::setClipboardText(const QString& text) {
  QApplication::clipboard()->setText(text);
}

void QtPlatform::setClipboardFlavours(const std::vector<ClipboardFlavour>& flavours) {
  auto* data = new QMimeData;
  for (const ClipboardFlavour& flavour : flavours) {
    if (flavour.mimeType == QLatin1String("text/plain")) {
      data->setText(flavour.text);
    } else if (flavour.mimeType == QLatin1String("text/html")) {
      // The clipboard carries HTML as UTF-8 bytes, and says so as browsers do: an office
      // program reading HTML without a charset takes its own code page and garbles accents.
      data->setData(flavour.mimeType,
                    "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">" +
                        flavour.text.toUtf8());
    } else {
      data->setData(flavour.mimeType, flavour.text.toUtf8());
    }
  }
  QApplication::clipboard()->setMimeData(data);  // the clipboard takes it over
}

QString QtPlatform::resourceFolder() const {
  return installedResourceFolder();
}

}  // namespace ovalbook
