#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/database_merge.h"
#include "store/database.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

// The "Merge Database" dialog: the file chosen to merge from, the preview of what the merge
// would do, and the merge itself once the user agrees.
class MergeForm {
 public:
  explicit MergeForm(Database& into);
  ~MergeForm();

  // The file dialog "Browse..." asks with; its answer goes to chooseFile.
  static FileDialogRequest fileRequest();
  // Reads the file (for reading only) and works out the merge; a file that cannot be read, or
  // the open database's own file, leaves the message to show and nothing to merge.
  std::optional<Message> chooseFile(const std::string& path);

  const std::string& path() const { return path_; }
  bool hasPlan() const { return plan_.has_value(); }
  // The preview's lines (UTF-8) and its one-line summary.
  const std::vector<std::string>& previewLines() const { return lines_; }
  std::string summary() const;
  // Merge is offered for a plan with no conflict that adds anything.
  bool canMerge() const;

  // Writes the merge as one undo step; merged() tells whether it was written.
  std::optional<Message> merge();
  bool merged() const { return merged_; }

 private:
  Database& into_;
  std::unique_ptr<Database> from_;
  std::string path_;
  std::string fromName_;
  std::optional<MergePlan> plan_;
  std::vector<std::string> lines_;
  bool merged_ = false;
};

}  // namespace ovalbook
