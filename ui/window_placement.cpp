/*
 * Computes a full-height frame beside the part of the owner that is on screen.
 */
#include "ui/window_placement.h"

#include <algorithm>

namespace ovalbook {

QRect besideWindow(const QRect& available, const QRect& owner, int usableWidth) {
  const QRect shown = owner.intersected(available);
  if (shown.isEmpty()) return available;
  const int roomLeft = shown.left() - available.left();
  const int roomRight = available.right() - shown.right();
  const int width =
      std::min(available.width(), std::max(std::max(roomLeft, roomRight), usableWidth));
  QRect placed(0, available.top(), width, available.height());
  // A tie goes right: on columns 0 to 999, owner 300 to 699 and usable width 400 give 600 to 999.
  if (roomRight >= roomLeft)
    placed.moveRight(available.right());
  else
    placed.moveLeft(available.left());
  return placed;
}

}  // namespace ovalbook
