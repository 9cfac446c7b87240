#include "report/text_renderer.h"

#include <ostream>
#include <string>
#include <vector>

#include "report/document_renderer.h"

namespace ovalbook {

namespace {

class TextRenderer : public DocumentRenderer {
 public:
  // Without a file the lines are kept in lines().
  TextRenderer(const ReportDocument& document, std::ostream* file)
      : DocumentRenderer(document, kInViewer), file_(file) {}

  std::vector<std::string>& lines() { return lines_; }

 private:
  void emit(std::string_view line) {
    if (file_ == nullptr) {
      lines_.emplace_back(line);
      return;
    }
    pending_ += line;
    pending_ += "\r\n";
    if (pending_.size() >= kPendingLimit) finish();
  }
  void finish() override {
    if (file_ == nullptr) return;
    file_->write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
  }

  void title(std::string_view title, std::string_view subtitle) override {
    emit(title);
    if (!subtitle.empty()) emit(subtitle);
    emit("");
  }
  void heading(std::string_view line) override { emit(line); }
  void line(std::string_view text) override { emit(text); }
  void row(const Part& part) override { emit(document().lineText(part)); }
  void sectionHeading(std::string_view text) override {
    emit(text);
    emit("");
  }

  // A file of tens of thousands of lines goes out in a few large writes, not one per line.
  static constexpr std::size_t kPendingLimit = 64 * 1024;

  std::ostream* file_;
  std::string pending_;  // lines of the file not yet handed to it
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> textLines(const ReportDocument& document) {
  TextRenderer renderer(document, nullptr);
  renderer.render();
  return std::move(renderer.lines());
}

void renderText(const ReportDocument& document, std::ostream& out) {
  TextRenderer(document, &out).render();
}

}  // namespace ovalbook
