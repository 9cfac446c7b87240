/*
 * Sets up and takes down a database in its two forms, editable or read-only, and refuses
 * working-store access to the second.
 */
#include "store/database.h"

#include "store/mapped_table_source.h"
#include "store/store_error.h"

namespace ovalbook {

// undo_ is built from store_, so store_ must stay declared first.
Database::Database(std::filesystem::path workingFolder)
    : store_(std::make_unique<WorkingStore>(std::move(workingFolder))),
      undo_(std::make_unique<UndoHistory>(*this, store_->folder())) {
  store_->setWatcher(undo_.get());
}

Database::Database() : fileTables_(std::make_unique<MappedTableSource>()) {}

Database::~Database() {
  // undo_ is destroyed before store_, which must not keep pointing to it.
  if (store_) store_->setWatcher(nullptr);
}

WorkingStore& Database::store() {
  if (!store_) throw StoreError("The database is open for reading only.");
  return *store_;
}

const WorkingStore& Database::store() const {
  if (!store_) throw StoreError("The database is open for reading only.");
  return *store_;
}

}  // namespace ovalbook
