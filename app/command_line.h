#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ovalbook {

// The database named on the command line: the first argument after the program, with the
// quotes some launchers leave around a path taken off. Nothing when there is none.
std::optional<QString> databaseArgument(const QStringList& arguments);

}  // namespace ovalbook
