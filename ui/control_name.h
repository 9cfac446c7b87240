#pragma once

#include <QString>

namespace ovalbook {

// Elements of a control array are named base_index: Option1(0) is "Option1_0".
inline QString controlName(const char* base, int index) {
  return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

}  // namespace ovalbook
