/*
 * Keeps the text of the reports shown so far and turns it into what each button needs: clipboard
 * copies, files and a page to print. Showing a report appends its rendered lines to one list and
 * the report itself to another, and the two must stay in step because copying pairs lines with
 * cells. Text saves and copies use what is already shown. The other saves and printing take a copy
 * of the latest report, let its owner refresh it, and render that, so a save never alters what is
 * shown. A failure comes back as a message for the caller to display.
 */
#include "report/report_viewer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "report/header_file_consent.h"
#include "report/report_copy.h"
#include "report/report_renderer.h"
#include "store/formatting.h"
#include "store/safe_file.h"
#include "store/safe_file_name.h"
#include "store/store_error.h"

namespace ovalbook {

namespace {

// Both tables are indexed by the save kind (0 text, 1 CSV, 2 HTML), so choosesFile must have
// accepted the kind before either is read.
constexpr const char* kExtensions[] = {".txt", ".csv", ".htm"};
// "CSV Save" also offers the table as JSON: the same rows, as data a notebook loads.
constexpr const char* kFilters[] = {"Text Files (*.txt)|*.txt",
                                    "CSV Files (*.csv)|*.csv|JSON (*.json)|*.json",
                                    "HTML Files (*.htm)|*.htm;*.html"};

// A CSV save to a file named *.json writes the JSON twin of the CSV file.
bool namesJson(std::string_view path) {
  // Only ASCII capitals are folded, so "Table.JSON" matches whatever the locale, while
  // "table.json.csv" does not.
  constexpr std::string_view kJson = ".json";
  if (path.size() < kJson.size()) return false;
  std::string end(path.substr(path.size() - kJson.size()));
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == kJson;
}

bool choosesFile(int kind) {
  return kind >= kTextSave && kind <= kHtmlSave;
}

bool writesFile(int kind) {
  return choosesFile(kind) || kind == kEmailIt;
}

// The last line is ended too: "a" and "b" give "a\r\nb\r\n", and no lines give an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

Message writeFailed(std::string_view shownPath, const std::string& reason) {
  return Message{"The report could not be written to " + std::string(shownPath) + ": " + reason,
                 MessageIcon::Critical, MessageButtons::Ok, "Save Report"};
}

// A line of dashes as wide as the wider of the two reports it stands between.
std::string ruleBetween(const std::vector<std::string>& above,
                        const std::vector<std::string>& below) {
  // The lines above include any earlier rules, so a later rule is never shorter than one before
  // it. If the longest line is 52 characters without trailing blanks the rule has 52 dashes; if
  // all are under 40 it has 40.
  constexpr std::size_t kNarrowest = 40;
  std::size_t width = kNarrowest;
  for (const auto* lines : {&above, &below})
    for (const std::string& line : *lines) width = std::max(width, trimRight(line).size());
  return std::string(width, '-');
}

// The rows of every line shown: each report's own, and an empty row for each of the two lines
// that part one report from the next.
std::vector<CopyRow> rowsOfLines(const std::vector<ReportDocument>& shown,
                                 const std::vector<std::string>& lines) {
  std::vector<CopyRow> rows;
  rows.reserve(lines.size());
  for (const ReportDocument& report : shown) {
    // Mirrors the blank line and rule that showReport adds, and must change with it: reports of 10
    // and 5 lines give 10 + 2 + 5 = 17 rows. As there, nothing is added while no line precedes the
    // report.
    if (!rows.empty()) rows.resize(rows.size() + 2);
    std::vector<CopyRow> own = copyRows(report);
    rows.insert(rows.end(), std::make_move_iterator(own.begin()),
                std::make_move_iterator(own.end()));
  }
  if (rows.size() == lines.size()) return rows;
  // Never the case for a report the renderer wrote; should it be, each line is still copied
  // whole rather than a row being put beside the wrong line.
  rows.assign(lines.size(), CopyRow{});
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!trim(lines[i]).empty()) rows[i].cells.push_back(trim(lines[i]));
  return rows;
}

// The report's own title, or "" for a report without one.
std::string reportTitle(const ReportDocument& report) {
  for (const ReportDocument::Part& part : report.parts())
    if (part.kind == ReportDocument::PartKind::Title) return std::string(report.text(part));
  return {};
}

}  // namespace

ReportViewer::ReportViewer(std::string previewFolder) : previewFolder_(std::move(previewFolder)) {}

void ReportViewer::showReport(const ReportDocument& report, ReportSource source,
                              ReportRerun rerun) {
  const std::vector<std::string> lines = renderViewerLines(report);
  // The test is for lines, not reports, so a first report that rendered to nothing gets no rule
  // below it.
  if (!lines_.empty()) {
    lines_.emplace_back();
    lines_.push_back(ruleBetween(lines_, lines));
  }
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  shown_.push_back(report);
  // Only the newest generator is kept, so it alone decides whether CSV is offered and what a save
  // runs again.
  source_ = source;
  rerun_ = std::move(rerun);
}

std::string ReportViewer::previewPath() const {
  return (std::filesystem::path(previewFolder_) / kPreviewFileName).string();
}

std::string ReportViewer::copyText() const {
  return joinedLines(lines_);
}

ViewerCopy ReportViewer::copy(std::vector<std::size_t> chosen) const {
  // Sorting comes first because unique drops only neighbouring duplicates and lower_bound needs
  // order. With 10 lines, a choice of 5, 2, 5, 99 becomes 2, 5. If every index is past the end
  // nothing remains, and the whole text is copied.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  chosen.erase(std::lower_bound(chosen.begin(), chosen.end(), lines_.size()), chosen.end());
  std::vector<CopyRow> rows = rowsOfLines(shown_, lines_);
  if (chosen.empty()) return ViewerCopy{copyText(), tabSeparatedText(rows), htmlTable(rows)};

  std::vector<std::string> lines;
  std::vector<CopyRow> chosenRows;
  for (std::size_t line : chosen) {
    lines.push_back(lines_[line]);
    // The row can be moved out because no index occurs twice by now.
    chosenRows.push_back(std::move(rows[line]));
  }
  return ViewerCopy{joinedLines(lines), tabSeparatedText(chosenRows), htmlTable(chosenRows)};
}

std::optional<Message> ReportViewer::refuseSave(int kind) const {
  if (kind == kCsvSave && !csvEnabled()) return csvRefusedMessage();
  return std::nullopt;
}

std::optional<FileDialogRequest> ReportViewer::saveDialog(int kind) const {
  if (!choosesFile(kind)) return std::nullopt;
  FileDialogRequest request;
  request.title = "Save Report";
  request.filter = kFilters[kind];
  // Without a report, or with a title that yields no usable name, the dialog's initial name is
  // left unset.
  const std::string name = shown_.empty() ? "" : safeFileName(reportTitle(shown_.back()));
  if (!name.empty()) request.initialName = name + kExtensions[kind];
  // The extension rule below decides the extension; an existing file is not replaced unasked.
  request.confirmOverwrite = true;
  return request;
}

std::string ReportViewer::withExtension(std::string path, int kind) {
  // "/tmp/list" saved as CSV becomes "/tmp/list.csv", but "/home/a.b/list" stays as it is because
  // the folder's full stop counts.
  if (choosesFile(kind) && path.find('.') == std::string::npos) path += kExtensions[kind];
  return path;
}

Result<ReportDocument> ReportViewer::latestReport(bool forPage) const {
  // The rerun works on this copy, leaving the stored report matched to the lines on screen.
  ReportDocument report = shown_.empty() ? ReportDocument() : shown_.back();
  if (rerun_) {
    // A report that stopped is not a report: no file, and no word of one being saved.
    if (Result<void> run = rerun_(report); !run) return run.failure();
  }
  // Must follow the rerun, which may have changed the page settings these decisions are based on.
  // Data files skip it, so a CSV or JSON save asks the user nothing.
  if (forPage && consent_ != nullptr && report.pageSettings()) {
    report.setHeaderFile(permittedHeaderFile(*report.pageSettings(), *consent_, prompter_));
    report.setMarkupComment(permittedComment(*report.pageSettings(), *consent_, prompter_));
  }
  return report;
}

Result<SavedReport> ReportViewer::save(int kind, const std::string& path,
                                       std::string_view shownPath) const {
  // Asked again here, so a caller that skipped the first step still gets the refusal.
  if (std::optional<Message> refused = refuseSave(kind)) return *refused;
  if (!writesFile(kind)) return SavedReport{};

  std::string bytes;
  if (kind == kTextSave) {
    bytes = joinedLines(lines_);
  } else {
    try {
      // Text saves are already dealt with, so any kind but CSV is a page here. The name matters
      // only for a CSV save: "HTML Save" to "x.json" still writes HTML.
      const Result<ReportDocument> report = latestReport(kind != kCsvSave);
      if (!report) return report.failure();
      const OutputMode mode = kind != kCsvSave  ? OutputMode::Html
                              : namesJson(path) ? OutputMode::Json
                                                : OutputMode::Csv;
      bytes = renderReport(report.value(), mode);
    } catch (const StoreError& e) {
      // The working files could not be read: there is no report to save.
      return writeFailed(shownPath, e.what());
    }
  }

  // The bytes are complete before the target is touched, so a stopped rerun leaves an existing
  // file alone.
  std::string target = path;
  if (!choosesFile(kind)) {
    target = previewPath();
    // The error code keeps a folder that cannot be made from throwing; the result of the write
    // below decides whether the save failed.
    std::error_code ec;
    std::filesystem::create_directories(previewFolder_, ec);
  }
  if (const Result<void> written = replaceFileWhole(target, bytes); !written)
    return writeFailed(shownPath, written.failure().text);
  if (choosesFile(kind)) return SavedReport{savedMessage(shownPath)};
  return SavedReport{};
}

Result<std::string> ReportViewer::printPage() const {
  try {
    // A message from a stopped rerun is passed on unchanged; only unreadable working files are
    // reworded as a printing failure.
    const Result<ReportDocument> report = latestReport(true);
    if (!report) return report.failure();
    return renderReport(report.value(), OutputMode::Html);
  } catch (const StoreError& e) {
    return printFailedMessage(e.what());
  }
}

Message ReportViewer::savedMessage(std::string_view shownPath) {
  return plainMessage("Report has been saved\n\n" + std::string(shownPath));
}

Message ReportViewer::csvRefusedMessage() {
  return plainMessage("Cannot save this as CSV");
}

Message ReportViewer::noPrinterMessage() {
  return Message{
      "No printer is set up on this computer. The preview can still print the report to a PDF "
      "file: choose \"Print to File (PDF)\" once you press its Print button.",
      MessageIcon::Information, MessageButtons::Ok, "Preview + Print"};
}

Message ReportViewer::printFailedMessage(std::string_view why) {
  return Message{"The report could not be printed: " + std::string(why), MessageIcon::Critical,
                 MessageButtons::Ok, "Preview + Print"};
}

Message ReportViewer::mailFailedMessage() {
  return criticalMessage(
      "Operation Aborted: Unable to start a new e-mail message.  Please ensure that a desktop mail "
      "program is installed and chosen for e-mail, and that xdg-email (package xdg-utils) can "
      "reach it.");
}

}  // namespace ovalbook
