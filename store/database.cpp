/*
 * Sets up a database in one of two modes, fixed by the constructor used: with working files, or
 * for reading only, where both forms of store() throw instead of returning.
 */
#include "store/database.h"

#include "store/mapped_table_source.h"
#include "store/store_error.h"

namespace ovalbook {

Database::Database(std::filesystem::path workingFolder)
    : store_(std::make_unique<WorkingStore>(std::move(workingFolder))) {}

// Starting with a source, even before a file is opened, keeps source() from dereferencing null.
Database::Database() : fileTables_(std::make_unique<MappedTableSource>()) {}

Database::~Database() = default;

WorkingStore& Database::store() {
  if (!store_) throw StoreError("The database is open for reading only.");
  return *store_;
}

const WorkingStore& Database::store() const {
  if (!store_) throw StoreError("The database is open for reading only.");
  return *store_;
}

}  // namespace ovalbook
