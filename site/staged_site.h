#pragma once

#include <optional>

#include "site/site_output.h"
#include "site/site_request.h"
#include "stats/run_control.h"
#include "store/database.h"
#include "store/result.h"

namespace ovalbook {

// The site as the statistics window makes it, on a thread of its own, where the user may stop
// it. The files that are new or changed are written into a staging folder inside the
// destination and moved into the destination only once every one of them is written, so a
// generation that is cancelled, or stops at a page that cannot be written, leaves the
// destination as it was; then the files of the last generation it no longer has are removed
// and all of it is flushed to the disk.
// Gives what was written (its folder the destination), nothing when the control's cancel stopped
// it, or the message that stopped it; a working file that cannot be read is such a message.
Result<std::optional<SiteOutcome>> generateStagedSite(Database& db, const SiteRequest& request,
                                                      RunControl& control);

}  // namespace ovalbook
