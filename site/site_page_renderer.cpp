#include "site/site_page_renderer.h"

#include <sstream>

#include "report/html_renderer.h"

namespace ovalbook {

namespace {

// The saved page's renderer, with what a site's page does its own way: every table in a box of
// its own, closed before the next one opens, and one foot at the page's end whatever the report
// asked for on the way.
class SitePageRenderer : public HtmlPageRenderer {
 public:
  SitePageRenderer(const ReportDocument& document, std::ostream& out, const SitePageFrame& frame)
      : HtmlPageRenderer(document, out, frame.headerFile, frame.markupComment), frame_(frame) {}

 private:
  void writeProducerLine() override {
    emit("<!DOCTYPE html>");
    emit(std::string("<!-- Produced by Ovalbook, ") + kProducerHomePage + " -->");
  }
  void writeHeadLines() override {
    emit("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  }
  void writeStyleRules() override {
    // A wide table scrolls inside its own box on a phone instead of widening the whole page.
    emit("div.scroll { overflow-x: auto; max-width: 100% }");
    emit("img { max-width: 100%; height: auto }");
  }
  void writeNavigation() override {
    if (!frame_.navigation.empty()) emit(frame_.navigation);
  }

  void openTable(std::string_view tableTag) override {
    closeOpenTable();
    emit("<div class=\"scroll\">");
    emit(tableTag);
    tableOpen_ = true;
  }
  void closeOpenTable() override {
    if (!tableOpen_) return;
    emit("</table>");
    emit("</div>");
    tableOpen_ = false;
  }
  void openTableForRow() override {
    if (!tableOpen_) openTable(kDataTableTag);
  }
  void writeBlankRow() override { emit("   <tr><td>&nbsp;</td></tr>"); }
  std::string rowLink(const RecordNumbers& records) const override {
    return frame_.recordLink ? frame_.recordLink(records) : std::string();
  }

  void labelValueTableStart() override {
    openTable(kLabelValueTableTag);
    emit("<tr><td width=80></td><td></td></tr>");
  }
  void labelValueTableEnd() override { closeOpenTable(); }
  void tableEnd() override { closeOpenTable(); }
  void pageEnd() override { finishPage(); }
  void pageFoot() override {
    if (!ended_) HtmlPageRenderer::pageFoot();
  }
  // A report that leaves its page open (the player's record) still ends as a whole page.
  void finish() override {
    if (!ended_) finishPage();
  }

  void finishPage() {
    closeOpenTable();
    if (!frame_.body.empty()) emit(frame_.body);
    pageFoot();
    emit("</center>");
    emit("</body>");
    emit("</html>");
    ended_ = true;
  }

  const SitePageFrame& frame_;
  bool tableOpen_ = false;
  bool ended_ = false;
};

}  // namespace

std::string renderSitePage(const ReportDocument& document, const SitePageFrame& frame) {
  std::ostringstream out(std::ios::binary);
  SitePageRenderer(document, out, frame).render();
  return std::move(out).str();
}

}  // namespace ovalbook
