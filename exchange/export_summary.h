#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/message.h"

namespace ovalbook {

// What an export wrote, for the message that ends it.
struct ExportSummary {
  std::string path;                                        // the folder or the file written
  std::vector<std::pair<std::string, std::int64_t>> rows;  // table, rows written, in order
};

// "Exported to PATH: 6 clubs, 18 teams, ...": the tables and their rows, for the user to see
// that everything arrived.
Message exportCompletionMessage(const ExportSummary& summary);
std::string exportSummaryText(const ExportSummary& summary);

}  // namespace ovalbook
