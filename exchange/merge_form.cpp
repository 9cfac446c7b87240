/*
 * Carries a merge from the choice of a file to the writing of it. chooseFile opens the other
 * database read-only and keeps it together with the plan worked out from it. summary and canMerge
 * judge that plan, and merge applies it to the database the form was made with.
 */
#include "exchange/merge_form.h"

#include <filesystem>
#include <system_error>

#include "store/database_file.h"

namespace ovalbook {

MergeForm::MergeForm(Database& into) : into_(into) {}
MergeForm::~MergeForm() = default;

FileDialogRequest MergeForm::fileRequest() {
  return FileDialogRequest{"Merge Database", kDatabaseFilter, "obd", "", false};
}

std::optional<Message> MergeForm::chooseFile(const std::string& path) {
  // What the last choice left is dropped before the new path is tried, so either early return
  // below leaves no plan and canMerge false.
  plan_.reset();
  lines_.clear();
  from_.reset();
  path_ = path;
  std::error_code error;
  if (!into_.databasePath.empty() && std::filesystem::equivalent(path, into_.databasePath, error))
    return warningMessage("That is the open database's own file: choose another one to merge.");
  auto from = std::make_unique<Database>();
  FileOutcome opened = openDatabaseFileReadOnly(*from, path);
  if (!opened.ok()) return opened.failure();
  from_ = std::move(from);
  fromName_ = std::filesystem::path(path).filename().string();
  plan_ = planMerge(into_, *from_);
  lines_ = mergePreviewLines(*plan_, fromName_);
  return std::nullopt;
}

std::string MergeForm::summary() const {
  if (!plan_) return "Choose the database to merge into this one.";
  if (!plan_->canApply())
    return std::to_string(plan_->conflicts.size()) +
           (plan_->conflicts.size() == 1 ? " conflict stops" : " conflicts stop") +
           " the merge: nothing can be merged until each is settled.";
  if (plan_->changesNothing())
    return "This database already holds everything in " + fromName_ + ".";
  return "Nothing is written until you press Merge; one Undo takes the merge back.";
}

bool MergeForm::canMerge() const {
  return plan_ && plan_->canApply() && !plan_->changesNothing() && !merged_;
}

std::optional<Message> MergeForm::merge() {
  // Having nothing to merge gives no message, just as success does, so a caller has to ask
  // merged() which it was.
  if (!canMerge()) return std::nullopt;
  Result<void> applied = applyMerge(into_, *plan_, fromName_);
  if (!applied) return applied.failure();
  merged_ = true;
  return std::nullopt;
}

}  // namespace ovalbook
