/*
 * Reduces the program's arguments to at most one database path and recognises help or version
 * requests early. parseCommandLine lets Qt's parser deal with the options, then sends the first
 * positional argument through databaseArgument for trimming and unquoting.
 * asksOnlyForHelpOrVersion reads the raw argv, so it needs no application object.
 */
#include "app/command_line.h"

#include <QCommandLineParser>

namespace ovalbook {

std::optional<QString> databaseArgument(const QStringList& arguments) {
  if (arguments.size() < 2) return std::nullopt;
  QString path = arguments.at(1).trimmed();
  // A matched pair loses just its outer quotes, while a quote at one end only removes every quote
  // in the text.
  if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
    path = path.mid(1, path.size() - 2);
  else if (path.startsWith('"') || path.endsWith('"'))
    path.remove('"');
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> parseCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("main", "Statistics for rugby league and rugby union clubs."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("database"),
                               QCoreApplication::translate("main", "The database to open."),
                               QStringLiteral("[database.obd]"));
  parser.process(application);
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return std::nullopt;
  // The program path only fills slot 0, because databaseArgument reads index 1.
  return databaseArgument({application.applicationFilePath(), files.first()});
}

bool asksOnlyForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QLatin1String word(argv[i]);
    if (word == QLatin1String("--")) return false;
    if (word == QLatin1String("--help") || word == QLatin1String("-h") ||
        word == QLatin1String("--help-all") || word == QLatin1String("--version") ||
        word == QLatin1String("-v"))
      return true;
  }
  return false;
}

}  // namespace ovalbook
