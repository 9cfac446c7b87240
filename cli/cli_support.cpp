#include "cli/cli_support.h"

#include <cstdlib>
#include <iostream>

#include "store/database_file.h"
#include "store/store_error.h"
#include "store/text_conversion.h"

namespace ovalbook::cli {

TempWorkspace::TempWorkspace() {
  std::filesystem::path base = std::filesystem::temp_directory_path() / "ovalbook-cli-XXXXXX";
  std::string pattern = base.string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw StoreError("Could not create a private working folder in " +
                     base.parent_path().string());
  path_ = pattern;
}

TempWorkspace::~TempWorkspace() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void printError(const std::string& text) { std::cerr << "ovalbook-cli: " << text << "\n"; }

void printMessage(const Message& message) { printError(utf8FromSingleByte(message.text)); }

std::unique_ptr<OpenedDatabase> openForCommand(const std::string& path) {
  auto opened = std::make_unique<OpenedDatabase>();
  Outcome outcome = openDatabaseFile(opened->db, path);
  if (!outcome.isDone()) {
    printMessage(outcome.message);
    return nullptr;
  }
  return opened;
}

}  // namespace ovalbook::cli
