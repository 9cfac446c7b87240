/*
 * Turns the program's arguments into at most one database path. asksOnlyForHelpOrVersion reads the
 * raw argv and needs no application object, so it can run first. parseCommandLine lets Qt separate
 * options from names, then passes the first name through databaseArgument. Names printed on the
 * terminal go through visibleName; the returned path is not escaped.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>

namespace ovalbook {

std::optional<QString> databaseArgument(const QStringList& arguments) {
  if (arguments.size() < 2) return std::nullopt;
  QString path = arguments.at(1).trimmed();
  // The size check keeps a lone quote, which both starts and ends the path, out of this branch;
  // the next one removes it and the result is nothing. With a quote at one end only, every quote
  // in the path goes.
  if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
    path = path.mid(1, path.size() - 2);
  else if (path.startsWith('"') || path.endsWith('"'))
    path.remove('"');
  if (path.isEmpty()) return std::nullopt;
  return path;
}

namespace {

// A file name as the terminal should show it: a control character in it would act on the
// terminal.
QString visibleName(const QString& name) {
  QString shown;
  for (const QChar c : name) {
    // An escape character, for example, is shown as \x1b.
    if (c.category() == QChar::Other_Control)
      shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      shown += c;
  }
  return shown;
}

}  // namespace

std::optional<QString> onlyFirstDatabaseNote(const QStringList& databases) {
  if (databases.size() < 2) return std::nullopt;
  QStringList others;
  for (qsizetype i = 1; i < databases.size(); ++i) others << visibleName(databases.at(i));
  // Both texts go into one arg call, so a "%2" inside the first file name is not taken for a
  // placeholder.
  return QCoreApplication::translate("main",
                                     "ovalbook: one database is open at a time: opening %1, "
                                     "not %2")
      .arg(visibleName(databases.first()), others.join(QStringLiteral(", ")));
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
  if (std::optional<QString> note = onlyFirstDatabaseNote(files))
    std::fprintf(stderr, "%s\n", note->toLocal8Bit().constData());
  // The program's path fills index 0, because databaseArgument reads index 1.
  return databaseArgument({application.applicationFilePath(), files.first()});
}

bool asksOnlyForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QLatin1String word(argv[i]);
    // After "--" the rest are names: in "ovalbook -- -h", -h is a file.
    if (word == QLatin1String("--")) return false;
    if (word == QLatin1String("--help") || word == QLatin1String("-h") ||
        word == QLatin1String("--help-all") || word == QLatin1String("--version") ||
        word == QLatin1String("-v"))
      return true;
  }
  return false;
}

}  // namespace ovalbook
