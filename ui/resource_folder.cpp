/*
 * Finds the folder with the help and tips files by testing a list of candidates in order.
 */
#include "ui/resource_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ovalbook {

namespace {

// Either file marks the folder: a package may leave out the tips, never both.
bool holdsResources(const QString& folder) {
  QDir dir(folder);
  return QFileInfo::exists(dir.filePath(QStringLiteral("ovalbook.hlp"))) ||
         QFileInfo::exists(dir.filePath(QStringLiteral("tipofday.txt")));
}

}  // namespace

QString findResourceFolder(const QString& programFolder, const QStringList& dataFolders) {
  // For a program in /opt/x/bin the second candidate is /opt/x/share/ovalbook; cleanPath folds the
  // ".." as text, without looking at the disk.
  QStringList candidates{programFolder,
                         QDir::cleanPath(programFolder + QStringLiteral("/../share/ovalbook"))};
  for (const QString& data : dataFolders)
    candidates << QDir(data).filePath(QStringLiteral("ovalbook"));
  // The first match wins, so files beside the program hide an installed copy.
  for (const QString& folder : candidates)
    if (holdsResources(folder)) return folder;
  return programFolder;
}

QString installedResourceFolder() {
  return findResourceFolder(QCoreApplication::applicationDirPath(),
                            QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

}  // namespace ovalbook
