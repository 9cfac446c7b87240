#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ovalbook {

// The tips of the tip-of-the-day dialog: one per line of the tips file, one chosen at random.
class TipOfDay {
 public:
  static constexpr const char* kFileName = "tipofday.txt";

  // random: a uniform number r with 0 <= r < 1 on each call.
  explicit TipOfDay(std::function<double()> random);

  // False when the path is empty or names no file; then the tip text explains what is missing.
  bool loadTips(const std::string& path);
  // Chooses a tip at random (the same one may come twice in a row) and shows it.
  void nextTip();

  const std::vector<std::string>& tips() const { return tips_; }
  int current() const { return current_; }  // 1-based; 0 before any tip was chosen
  const std::string& tipText() const { return text_; }

 private:
  void displayCurrentTip();

  std::function<double()> random_;
  std::vector<std::string> tips_;
  int current_ = 0;
  std::string text_;
};

}  // namespace ovalbook
