#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/result.h"
#include "store/slot_write_watcher.h"
#include "store/table_kind.h"

namespace ovalbook {

class Database;

// The steps the user can take back and do again: for each step, what every record slot it
// wrote held before and after it (a slot past the end of its file is put back by cutting the
// file back to its old length) and the bytes of the header it changed. The steps are recorded
// where the working files are written (WorkingStore tells the history of each write), between
// beginStep and endStep, so no command has to say what it changed; a command only opens a step
// (UndoStep) and names it. Undo gives the working files and the header back exactly, so that a
// database saved after an undo is the file it was before the step, byte for byte. Only the
// header bytes a step changed go back: what else changed the header since (a save laying out
// the sections, a statistics choice remembered) stays. A record written outside any step joins
// the last step, so that undoing that step cannot overwrite it; all the tables replaced outside
// a step (another database opened) leave nothing to undo.
//
// The history is kept beside the working files, appended to as steps are taken, undone and
// done again, so that a run that did not close leaves it for the next start to read back with
// the rest of the unsaved work (restore). Only the last kMaxSteps steps, and no more than
// kMaxBytes of them (but always the last one), are kept.
class UndoHistory final : public SlotWriteWatcher {
 public:
  static constexpr const char* kFileName = "~tmp.und";
  static constexpr std::size_t kMaxSteps = 100;
  static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

  // db: the database whose working files and header the steps change; folder: where they are.
  // Nothing is read from the folder until restore(): the history starts empty, and the first
  // step replaces whatever an earlier run left there.
  UndoHistory(Database& db, std::filesystem::path folder);

  // A step opened inside another joins it: the outer step is the one undone, under its name.
  void beginStep(std::string name);
  // Joins the last step done: the tidying a window does as it closes belongs to what was done in
  // it. With no step to join, nothing is recorded. Either way, once anything changes, the steps
  // undone can no longer be done again.
  void beginAmendingLast();
  // Names the open step anew (a match is named once it is saved).
  void renameStep(std::string name);
  // Ends the step begun last; the outermost one becomes a step that can be undone, unless it
  // changed nothing. Never throws: a step that cannot be recorded clears the history, which
  // then could no longer put things back exactly.
  void endStep() noexcept;
  bool stepOpen() const { return depth_ > 0; }

  // While a step is open there is nothing to undo or redo: it is not finished.
  bool canUndo() const { return depth_ == 0 && position_ > 0; }
  bool canRedo() const { return depth_ == 0 && position_ < steps_.size(); }
  // The names of the step Undo and Redo would take; "" when there is none.
  std::string undoName() const;
  std::string redoName() const;
  std::size_t undoCount() const { return position_; }
  std::size_t redoCount() const { return steps_.size() - position_; }

  // Puts back what the last step changed, or does again the step undone last, and marks the
  // database modified. A working file that cannot be written leaves the step as it was (as far
  // as the disk allows) and says so; with nothing to undo or redo, nothing happens.
  Result<void> undo();
  Result<void> redo();

  // Forgets every step (New, Open, and when the working files are discarded).
  void clear();
  // Reads back the history the last run left beside the working files, which are being
  // recovered. What cannot be read (the end of a step being written as the run was killed) is
  // left out; a history that cannot be read at all leaves it empty.
  void restore();

  // What a step holds on to: it goes with the history, so that a step outliving its database
  // (a window deleted after it) ends without touching it.
  std::weak_ptr<UndoHistory* const> handle() const { return self_; }

  // Told after every step taken, undone or done again: the recovery journal is kept with it.
  void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  std::filesystem::path filePath() const { return folder_ / kFileName; }

  void slotWillChange(TableKind table, int n) noexcept override;
  void slotChanged(TableKind table, int n) noexcept override;
  void tablesWillBeReplaced() noexcept override;
  void tablesReplaced() noexcept override {}

  using Bytes = std::vector<std::uint8_t>;
  struct SlotImages {
    Bytes before;
    Bytes after;
    bool operator==(const SlotImages&) const = default;
  };
  // One table's part of a step: its slots, or (once the step replaced the whole table) its file
  // whole, and the file's length before and after.
  struct TableChange {
    TableKind table = TableKind::Players;
    bool whole = false;
    std::uint64_t sizeBefore = 0;
    std::uint64_t sizeAfter = 0;
    std::map<int, SlotImages> slots;  // by slot number
    Bytes fileBefore;                 // whole only
    Bytes fileAfter;
    bool operator==(const TableChange&) const = default;
  };
  struct Step {
    std::string name;
    Bytes headerBefore;  // both empty when the step left the header as it was
    Bytes headerAfter;
    std::vector<TableChange> tables;
    std::size_t size() const;
    bool empty() const { return tables.empty() && headerBefore.empty(); }
    bool operator==(const Step&) const = default;
  };

 private:
  enum class Way { Back, Forward };

  TableChange& tableOf(TableKind table);
  void capture(TableKind table, int n);
  void captureWholeTables();
  void finishStep();
  Step joinedToLastStep(Step amend) const;
  void recordAfterImages(Step& step) const;
  void apply(const Step& step, Way way);
  Result<void> move(Way way);
  void pushStep(Step step);
  void replaceLastStep(Step step);
  void keepWithinLimits();
  std::size_t liveBytes() const;
  void changed();

  // The history file: a line naming it, then one frame per step taken, undone or redone.
  void append(char kind, const Bytes& payload);
  void rewriteFile();
  bool replay(char kind, const Bytes& payload);

  Database& db_;
  std::filesystem::path folder_;
  std::vector<Step> steps_;
  std::size_t position_ = 0;  // steps_[0, position_) are done; the rest can be redone
  std::function<void()> onChange_;

  // The step being recorded.
  int depth_ = 0;
  Step open_;
  Bytes headerAtBegin_;
  bool amending_ = false;   // open_ is the last step, reopened
  bool recording_ = false;  // false: an amend with no step to join
  bool touched_ = false;    // something was written while not recording
  bool failed_ = false;     // a before-image could not be read: the step cannot be kept
  bool implicit_ = false;   // opened by a write made outside any step
  bool applying_ = false;   // undo or redo is writing: not a change to record

  bool fileKnown_ = false;  // the file holds exactly what was appended to it by this history
  std::uint64_t fileBytes_ = 0;
  std::shared_ptr<UndoHistory* const> self_ = std::make_shared<UndoHistory* const>(this);
};

}  // namespace ovalbook
