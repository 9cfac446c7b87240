#pragma once

#include <QPointer>
#include <QSettings>
#include <QString>
#include <memory>

#include "ui/platform.h"

class QWidget;

namespace ovalbook {

class HelpWindow;

// The desktop as Qt offers it. Dialogs are shown over the window the user is working in.
class QtPlatform : public Platform {
 public:
  // settings: where the per-user values live; the program's own store when none is given.
  explicit QtPlatform(std::unique_ptr<QSettings> settings = nullptr);
  ~QtPlatform() override;

  Answer showMessage(const Message& message) override;
  std::optional<QString> chooseOpenFile(const FileDialogRequest& request) override;
  std::optional<QString> chooseSaveFile(const FileDialogRequest& request) override;
  std::uint32_t chooseColour(std::uint32_t preset, const QString& title) override;
  void showHelp(int topic) override;
  QString readSetting(const QString& section, const QString& key, const QString& fallback) override;
  void writeSetting(const QString& section, const QString& key, const QString& value) override;
  bool openInTextEditor(const QString& path) override;
  void setClipboardText(const QString& text) override;
  void setClipboardFlavours(const std::vector<ClipboardFlavour>& flavours) override;
  QString resourceFolder() const override;
  HeaderFileConsent& headerFileConsent() override { return headerFileConsent_; }

  // The window dialogs are shown over: the open modal dialog, else the active window.
  static QWidget* dialogOwner();

 private:
  std::optional<QString> chooseFile(const FileDialogRequest& request, bool save);

  std::unique_ptr<QSettings> settings_;
  QPointer<HelpWindow> help_;
  // Shared with the command line, which reads the same file.
  HeaderFileConsentFile headerFileConsent_{HeaderFileConsentFile::userFile()};
};

}  // namespace ovalbook
