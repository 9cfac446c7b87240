#include "store/database.h"

namespace ovalbook {

Database::Database(std::filesystem::path workingFolder)
    : store_(std::make_unique<WorkingStore>(std::move(workingFolder))) {}

}  // namespace ovalbook
