/*
 * Words the result of an export as one sentence for the user, with underscores in table names
 * shown as blanks.
 */
#include "exchange/export_summary.h"

namespace ovalbook {

std::string exportSummaryText(const ExportSummary& summary) {
  std::string text = "Exported to " + summary.path + ":";
  // A blank before the first count, then a comma: "6 clubs, 18 teams".
  const char* separator = " ";
  for (const auto& [table, rows] : summary.rows) {
    std::string name = table;
    for (char& c : name)
      if (c == '_') c = ' ';
    if (name == "dictionary") name = "dictionary entries";
    text += separator + std::to_string(rows) + " " + name;
    separator = ", ";
  }
  return text + ".";
}

Message exportCompletionMessage(const ExportSummary& summary) {
  return Message{exportSummaryText(summary), MessageIcon::Information, MessageButtons::Ok,
                 "Export"};
}

}  // namespace ovalbook
