#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace ovalbook {

// The database named on the command line: the first argument after the program, with the
// quotes some launchers leave around a path taken off. Nothing when there is none.
std::optional<QString> databaseArgument(const QStringList& arguments);

// What the program says when it is given more than one database: it opens the first only, as
// it has one database open at a time. Nothing for one database or none.
std::optional<QString> onlyFirstDatabaseNote(const QStringList& databases);

// The desktop program's command line: --help and --version are answered on the terminal and
// end the program, as does an option it does not know; otherwise the database named, if any.
// Given more than one, it says on the terminal that it opens only the first.
std::optional<QString> parseCommandLine(const QCoreApplication& application);
// Whether the command line asks only for the help or the version, which a terminal without a
// display must be able to answer before the window system starts.
bool asksOnlyForHelpOrVersion(int argc, char** argv);

}  // namespace ovalbook
