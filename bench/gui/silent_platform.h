#pragma once

#include <QMap>
#include <QString>
#include <filesystem>
#include <optional>

#include "report/header_file_consent.h"
#include "ui/platform.h"

namespace ovalbook {

// Answers nothing and shows nothing, so that only the windows' own work is timed. Settings are
// kept in memory, starting from the ones a bench gives.
class SilentPlatform : public Platform {
 public:
  Answer showMessage(const Message&) override { return Answer::Ok; }
  std::optional<QString> chooseOpenFile(const FileDialogRequest&) override { return {}; }
  std::optional<QString> chooseSaveFile(const FileDialogRequest&) override { return {}; }
  std::uint32_t chooseColour(std::uint32_t preset, const QString&) override { return preset; }
  void showHelp(int) override {}
  QString readSetting(const QString& section, const QString& key,
                      const QString& fallback) override {
    return settings_.value(section + '/' + key, fallback);
  }
  void writeSetting(const QString& section, const QString& key, const QString& value) override {
    settings_[section + '/' + key] = value;
  }
  bool openInTextEditor(const QString&) override { return false; }
  void setClipboardText(const QString&) override {}
  QString resourceFolder() const override { return {}; }
  HeaderFileConsent& headerFileConsent() override { return headerFiles_; }

 private:
  QMap<QString, QString> settings_;
  HeaderFileConsentFile headerFiles_{std::filesystem::path()};  // answers kept in memory only
};

}  // namespace ovalbook
