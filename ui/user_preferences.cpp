/*
 * Keeps a user's choices as text settings behind the platform. Nothing is cached here: each getter
 * reads the stored text anew and each setter writes it at once, so separate instances on one
 * platform agree.
 */
#include "ui/user_preferences.h"

#include <QFile>

#include "store/formatting.h"
#include "store/recent_databases.h"
#include "ui/platform.h"

namespace ovalbook {

namespace {
const QString kModeSection = QStringLiteral("Mode");
const QString kModeKey = QStringLiteral("Code");
const QString kOptionsSection = QStringLiteral("Options");
const QString kTipsKey = QStringLiteral("Show Tips at Startup");
const QString kBackupKey = QStringLiteral("Keep Backup");
const QString kRecentSection = QStringLiteral("Recent Databases");

// Indexes count from 0 but keys from 1: index 0 gives "File1".
QString recentKey(std::size_t index) {
  return QStringLiteral("File%1").arg(index + 1);
}
}  // namespace

bool UserPreferences::leagueMode() const {
  QString stored = platform_.readSetting(kModeSection, kModeKey, QString());
  // The match is exact in case, so "true" reads as false.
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

std::vector<std::string> UserPreferences::recentDatabases() const {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < RecentDatabases::kLimit; ++i) {
    QString path = platform_.readSetting(kRecentSection, recentKey(i), QString());
    // The first empty slot hides those after it: with File1, File2 and File4 filled, two paths are
    // returned.
    if (path.isEmpty()) break;
    paths.push_back(QFile::encodeName(path).toStdString());
  }
  return paths;
}

void UserPreferences::setRecentDatabases(const std::vector<std::string>& paths) {
  // Every slot is written, the spare ones as empty, or older paths would reappear after a shorter
  // list. Going from five paths to three blanks File4 and File5; paths beyond kLimit are dropped.
  for (std::size_t i = 0; i < RecentDatabases::kLimit; ++i)
    platform_.writeSetting(kRecentSection, recentKey(i),
                           i < paths.size() ? QFile::decodeName(paths[i].c_str()) : QString());
}

}  // namespace ovalbook
