#include "app/command_line.h"

namespace ovalbook {

std::optional<QString> databaseArgument(const QStringList& arguments) {
  if (arguments.size() < 2) return std::nullopt;
  QString path = arguments.at(1).trimmed();
  if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
    path = path.mid(1, path.size() - 2);
  else if (path.startsWith('"') || path.endsWith('"'))
    path.remove('"');
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace ovalbook
