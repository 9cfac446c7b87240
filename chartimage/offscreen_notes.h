#pragma once

namespace ovalbook {

// Pictures drawn without a display go through Qt's offscreen platform, which reports every
// window feature it lacks ("This plugin does not support propagateSizeHints()") once per
// picture, and Qt says where it keeps its runtime files when XDG_RUNTIME_DIR is unset (cron,
// ssh). Those notes say nothing to the user; this drops them, and debug output, and lets every
// other message through.
void dropOffscreenPlatformNotes();

}  // namespace ovalbook
