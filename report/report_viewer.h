#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/header_file_consent.h"
#include "report/report_document.h"
#include "store/message.h"
#include "store/prompter.h"
#include "store/result.h"

namespace ovalbook {

// Which generator last filled the viewer; its save buttons run that one again.
enum class ReportSource { StatisticsRun, MatchReport };

// Brings the latest report up to date for a save. The document holds the report as shown; the
// owner runs the report again into it when its window has changed since, and otherwise leaves
// it as it is. Returns the message that stopped a run again, or nothing.
using ReportRerun = std::function<Result<void>(ReportDocument&)>;

// The save buttons, in the order of their control array.
enum SaveKind { kTextSave = 0, kCsvSave = 1, kHtmlSave = 2, kEmailIt = 3, kPreviewPrint = 4 };
inline constexpr int kSaveKinds = 5;

// What "Copy" puts on the clipboard: the same lines as plain text, as tab-separated cells and
// as an HTML table, so that an editor pastes the lines and a spreadsheet the columns.
struct ViewerCopy {
  std::string text;          // the lines, each CR LF ended
  std::string tabSeparated;  // tabSeparatedText (report_copy.h)
  std::string html;          // htmlTable (report_copy.h)
  bool operator==(const ViewerCopy&) const = default;
};

// A save that went through: the file is complete and in place. The confirmation to show is
// "Report has been saved"; none for the preview file, which the mail program takes next (and
// none for "Preview + Print", which prints rather than saves, or a kind that is no save button:
// they write nothing).
struct SavedReport {
  std::optional<Message> confirmation;
  bool operator==(const SavedReport&) const = default;
};

// The report viewer without its window: the lines shown, the generator that filled them, and
// what each of its buttons does with them. Reports shown while the viewer stays open are
// appended below the earlier ones; the save buttons other than "Text Save" produce only the
// latest report, by running it again.
//
// Files are written beside their target and renamed into place once complete, so a failed
// save or a report that stops half way leaves whatever file was there before.
class ReportViewer {
 public:
  static constexpr const char* kPreviewFileName = "~csreport.htm";
  static constexpr const char* kMailSubject = "Ovalbook Report";

  // previewFolder: where the preview file that "Email It!" attaches is written.
  explicit ReportViewer(std::string previewFolder);

  // A generator made this report; its lines go below those already shown, after a blank line
  // and a rule that mark where the earlier report ends.
  void showReport(const ReportDocument& report, ReportSource source, ReportRerun rerun);

  const std::vector<std::string>& lines() const { return lines_; }
  ReportSource reportSource() const { return source_; }
  // "CSV Save" is for statistics reports only.
  bool csvEnabled() const { return source_ == ReportSource::StatisticsRun; }
  std::string previewPath() const;

  // "Copy": every line followed by CR LF.
  std::string copyText() const;
  // "Copy" in every form: the chosen lines (0-based, in any order; any past the end count for
  // nothing), or every line when none is chosen. The cells are those of each line's report.
  ViewerCopy copy(std::vector<std::size_t> chosen) const;

  // The first step of a save button: the refusal to show, or nothing.
  std::optional<Message> refuseSave(int kind) const;
  // The save dialog of "Text Save", "CSV Save" and "HTML Save", offering the latest report's
  // title as the file name; nothing for the other kinds, which choose no file.
  std::optional<FileDialogRequest> saveDialog(int kind) const;
  // A chosen name with no full stop anywhere in it, folders included, gets the kind's
  // extension: ".txt", ".csv" or ".htm".
  static std::string withExtension(std::string path, int kind);

  // Writes the file of the kind: the lines for "Text Save", otherwise the latest report, brought
  // up to date by its owner, as CSV or HTML; "CSV Save" to a name ending in ".json" (its
  // dialog's other choice) writes the report's table as JSON. path is the chosen file; "Email It!"
  // writes the preview file instead. shownPath is the file as messages name it. Fails with why
  // nothing was written.
  Result<SavedReport> save(int kind, const std::string& path, std::string_view shownPath) const;
  // What "Preview + Print" prints: the latest report, brought up to date by its owner, as the page
  // "HTML Save" writes. Fails with why there is nothing to print.
  Result<std::string> printPage() const;

  // Where pages look up whether the header file their settings name and their comment may be
  // copied as markup, and who is asked about one not decided yet. Without it, pages leave any
  // header file out and write the comment as plain text.
  void decideHeaderFilesWith(HeaderFileConsent& consent, Prompter& prompter) {
    consent_ = &consent;
    prompter_ = &prompter;
  }

  // "Report has been saved", with the file it went to on a line of its own below.
  static Message savedMessage(std::string_view shownPath);
  static Message csvRefusedMessage();
  // The print preview lets the user print to a PDF file when no printer is set up.
  static Message noPrinterMessage();
  // why: what refused the pages (the printer, the file printed to, the working files).
  static Message printFailedMessage(std::string_view why);
  static Message mailFailedMessage();

 private:
  std::string previewFolder_;
  // Brought up to date by its owner, with the header file and comment its page may copy when
  // forPage. Throws StoreError when the working files cannot be read.
  Result<ReportDocument> latestReport(bool forPage) const;

  std::vector<std::string> lines_;
  // Every report shown, in order, for the cells of their lines; the last is the latest.
  std::vector<ReportDocument> shown_;
  ReportSource source_ = ReportSource::StatisticsRun;
  ReportRerun rerun_;
  HeaderFileConsent* consent_ = nullptr;
  Prompter* prompter_ = nullptr;
};

}  // namespace ovalbook
