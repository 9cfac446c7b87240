/*
 * Plans the merge of two open databases, prints the plan, and only then changes the working copy
 * of INTO and saves it. Saving is the last step, so a conflict, a dry run, a plan that changes
 * nothing or a failed merge returns before INTO is written.
 */
#include "cli/merge_command.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "exchange/database_merge.h"

namespace ovalbook::cli {

namespace {

constexpr const char* kMergeUsage = "usage: ovalbook-cli merge INTO.obd FROM.obd [--dry-run]";
// A conflict is the merge's answer, as with check; bad arguments share the status.
constexpr int kExitConflicts = 1;

// Compares the files, not the spelling, so a.obd and ./a.obd count as the same. When the
// comparison itself fails, as with a missing file, the answer is false and the opening calls in
// runMerge deal with the path.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

int runMerge(const Args& given) {
  Args args = given;
  const bool dryRun = takeDryRun(args);
  std::optional<CommandWords> words = commandWords("merge", args, {});
  if (!words) return kExitUsage;
  if (words->names.size() != 2) {
    printError(kMergeUsage);
    return kExitUsage;
  }
  const std::string& intoPath = words->names[0];
  const std::string& fromPath = words->names[1];
  if (sameFile(intoPath, fromPath)) {
    printError("a database cannot be merged into itself");
    return kExitUsage;
  }
  auto into = openWorkingCopy(intoPath);
  if (!into) return kExitUsage;
  auto from = openForCommand(fromPath);
  if (!from) return kExitUsage;
  const std::string fromName = std::filesystem::path(fromPath).filename().string();
  const MergePlan plan = planMerge(into->db(), from->db);
  for (const std::string& line : mergePreviewLines(plan, fromName)) std::cout << line << "\n";
  // Tested before the dry run, so a --dry-run that finds conflicts also ends with status 1.
  if (!plan.canApply()) {
    printError("nothing was merged: settle the conflicts listed first");
    return kExitConflicts;
  }
  if (dryRun) {
    std::cout << "\nNothing was written (--dry-run).\n";
    return kExitOk;
  }
  if (plan.changesNothing()) {
    std::cout << "\nNothing to merge: " << intoPath << " already holds everything.\n";
    return kExitOk;
  }
  if (Result<void> applied = applyMerge(into->db(), plan, fromName); !applied) {
    printError(applied.failure().text);
    return kExitRefused;
  }
  const int status = saveDatabase(into->db(), intoPath);
  if (status == kExitOk) std::cout << "\nMerged into " << intoPath << ".\n";
  return status;
}

}  // namespace ovalbook::cli
