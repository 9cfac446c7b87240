#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <string>

namespace ovalbook {

// What a window says once the database is saved: where, in the desktop's own path form.
inline QString databaseSavedText(const std::string& path) {
  return QCoreApplication::translate("ovalbook", "Database saved to %1")
      .arg(QDir::toNativeSeparators(QFile::decodeName(path.c_str())));
}

}  // namespace ovalbook
