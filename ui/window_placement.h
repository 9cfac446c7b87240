#pragma once

#include <QRect>

namespace ovalbook {

// Where a window opened from another one goes so that both can be seen: the whole height of
// the free room beside the owner, on the side with more room. Where neither side has room for
// a usable window, it takes the usable width at that side's screen edge and covers only the
// part of the owner nearest to it. Rectangles are frames, in screen coordinates.
QRect besideWindow(const QRect& available, const QRect& owner, int usableWidth);

}  // namespace ovalbook
