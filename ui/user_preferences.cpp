#include "ui/user_preferences.h"

#include "store/formatting.h"
#include "ui/platform.h"

namespace ovalbook {

namespace {
const QString kModeSection = QStringLiteral("Mode");
const QString kModeKey = QStringLiteral("Code");
const QString kOptionsSection = QStringLiteral("Options");
const QString kTipsKey = QStringLiteral("Show Tips at Startup");
const QString kBackupKey = QStringLiteral("Keep Backup");
}  // namespace

bool UserPreferences::leagueMode() const {
  QString stored = platform_.readSetting(kModeSection, kModeKey, QString());
  return trimLeft(stored.toStdString()) == "True";
}

void UserPreferences::setLeagueMode(bool league) {
  platform_.writeSetting(kModeSection, kModeKey, league ? "True" : "False");
}

bool UserPreferences::showTips() const {
  QString stored = platform_.readSetting(kOptionsSection, kTipsKey, QStringLiteral("1"));
  return numericValue(stored.toStdString()) != 0;
}

void UserPreferences::setShowTips(bool show) {
  platform_.writeSetting(kOptionsSection, kTipsKey, show ? "1" : "0");
}

bool UserPreferences::keepBackup() const {
  QString stored = platform_.readSetting(kOptionsSection, kBackupKey, QStringLiteral("1"));
  return numericValue(stored.toStdString()) != 0;
}

void UserPreferences::setKeepBackup(bool keep) {
  platform_.writeSetting(kOptionsSection, kBackupKey, keep ? "1" : "0");
}

}  // namespace ovalbook
