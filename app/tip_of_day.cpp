/*
 * Loads tips, one per line, and picks one at random; text_ holds either that tip or the message
 * for a file not found.
 */
#include "app/tip_of_day.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace ovalbook {

TipOfDay::TipOfDay(std::function<double()> random) : random_(std::move(random)) {}

bool TipOfDay::loadTips(const std::string& path) {
  std::error_code ec;
  // With ec given, a file system error counts as no file instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    text_ = std::string("That the ") + kFileName + " file was not found? \n\n" +
            "Create a text file named " + kFileName + " using NotePad with 1 tip per line. " +
            "Then place it in the same directory as the application. ";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the carriage return of Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    tips_.push_back(line);
  }
  nextTip();
  return true;
}

void TipOfDay::nextTip() {
  if (tips_.empty()) return;
  double r = random_();
  int n = static_cast<int>(tips_.size());
  // current_ counts from 1. With 4 tips, 0.6 gives floor(2.4) + 1 = 3; a random value of 1.0 would
  // give 5, which min() holds at 4.
  current_ = std::min(n, static_cast<int>(std::floor(r * n)) + 1);
  displayCurrentTip();
}

void TipOfDay::displayCurrentTip() {
  if (!tips_.empty()) text_ = tips_[static_cast<std::size_t>(current_ - 1)];
}

}  // namespace ovalbook
