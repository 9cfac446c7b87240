#pragma once

#include <QString>
#include <QStringList>

namespace ovalbook {

// Where the program's tips and help files are. Run from its build folder they lie beside the
// program; installed, they lie in share/ovalbook/ of the prefix it was installed under, which
// is also found through the desktop's data folders (XDG_DATA_DIRS) when the program was moved
// or linked elsewhere. The program's own folder when none of them holds the files, so that a
// message about a missing file names a place.
QString findResourceFolder(const QString& programFolder, const QStringList& dataFolders);

// The same for the program that is running.
QString installedResourceFolder();

}  // namespace ovalbook
