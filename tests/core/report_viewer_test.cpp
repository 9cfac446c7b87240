#include "report/report_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/database_builder.h"
#include "tests/support/no_answer_prompter.h"

namespace ovalbook {
namespace {

using testing::TempFolder;

std::string readFile(const std::string& path) {
  // Binary mode keeps CR LF as it was written, so tests can compare exact bytes. A missing file
  // reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // The order of names is unspecified, so sort them before comparing a folder with several files.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  return names;
}

// A report of these lines, as the viewer is handed it.
ReportDocument shown(const std::vector<std::string>& lines) {
  ReportDocument report;
  for (const std::string& line : lines) report.writeLine(line);
  return report;
}

// An owner whose report is one table whose single row is whatever `row` holds when a save asks
// for it, so a test can change what the owner's window shows between showing and saving.
struct FakeReport {
  std::string row = "Smith     12";
  int runs = 0;
  std::optional<Message> stop;

  ReportRerun rerun() {
    // The function keeps a pointer to this FakeReport, which must stay alive and in place while
    // saves can still call it. In return, a row or stop changed after showing takes effect at the
    // next save.
    return [this](ReportDocument& report) -> Result<void> {
      // Counted before the stop is looked at, so a stopped run counts as well.
      ++runs;
      if (stop) return *stop;
      // Starts from an empty document, so nothing already in the one handed over gets into the
      // file.
      report = ReportDocument();
      report.writeTitle("Top Points Scorers", "");
      report.writeHeading("Name      Pts");
      report.writeLine(row);
      report.endPage();
      return {};
    };
  }
};

class ReportViewerTest : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::string previewFolder() const { return folder_.file("user-data"); }

  // Must be declared before viewer_, whose initialiser asks this folder for the preview path.
  TempFolder folder_;
  ReportViewer viewer_{previewFolder()};
  FakeReport report_;
};

TEST_F(ReportViewerTest, ReportsAreAppendedAndTheLatestSourceDecidesCsv) {
  viewer_.showReport(shown({"Top Points Scorers", "", "Smith     12"}), ReportSource::StatisticsRun,
                     report_.rerun());
  EXPECT_TRUE(viewer_.csvEnabled());
  EXPECT_EQ(viewer_.refuseSave(kCsvSave), std::nullopt);

  viewer_.showReport(shown({"Wanderers A Vs Rovers A"}), ReportSource::MatchReport,
                     report_.rerun());
  // A blank line and a rule part one report from the next.
  const std::string rule(40, '-');
  // The reports are 18 and 23 characters wide, yet the rule has 40: that is its least width.
  EXPECT_EQ(viewer_.lines(), (std::vector<std::string>{"Top Points Scorers", "", "Smith     12", "",
                                                       rule, "Wanderers A Vs Rovers A"}));
  EXPECT_EQ(viewer_.reportSource(), ReportSource::MatchReport);
  EXPECT_FALSE(viewer_.csvEnabled());
  EXPECT_EQ(viewer_.copyText(), "Top Points Scorers\r\n\r\nSmith     12\r\n\r\n" + rule +
                                    "\r\nWanderers A Vs Rovers A\r\n");

  // The rule is as wide as the wider report.
  const std::string wide(52, 'x');
  viewer_.showReport(shown({wide + "   "}), ReportSource::MatchReport, report_.rerun());
  EXPECT_EQ(viewer_.lines().at(7), std::string(52, '-'));

  // Pressed anyway (the button is disabled): refused, nothing run, nothing written.
  const Message refused = plainMessage("Cannot save this as CSV");
  EXPECT_EQ(viewer_.refuseSave(kCsvSave), refused);
  Result<SavedReport> outcome = viewer_.save(kCsvSave, file("match.csv"), "match.csv");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.failure(), refused);
  EXPECT_EQ(report_.runs, 0);
  EXPECT_FALSE(std::filesystem::exists(file("match.csv")));
}

// Copy gives the lines shown and the same lines as table rows, each report's cut at its own
// columns; a choice of lines copies those alone, in the order shown.
TEST_F(ReportViewerTest, CopyGivesTheChosenLinesAsTextAndAsTableRows) {
  ReportDocument points;
  points.writeTitle("Top Points Scorers", "");
  points.writeHeading("Name      Pts");
  points.writeLine("Smith     12");
  ReportDocument record;
  record.writeTitle("J Smith", "");
  record.setColumnStarts({2, 15}, kInHtml | kInCsv);
  record.writeLine(" Matches      2");
  viewer_.showReport(points, ReportSource::StatisticsRun, report_.rerun());
  viewer_.showReport(record, ReportSource::StatisticsRun, report_.rerun());
  const std::string rule(40, '-');
  ASSERT_EQ(viewer_.lines(),
            (std::vector<std::string>{"Top Points Scorers", "", "Name      Pts", "Smith     12", "",
                                      rule, "J Smith", "", " Matches      2"}));

  const ViewerCopy all = viewer_.copy({});
  EXPECT_EQ(all.text, viewer_.copyText());
  // The two lines between the reports are a gap in the table, not a cell of dashes.
  EXPECT_EQ(all.tabSeparated,
            "Top Points Scorers\r\n\r\nName\tPts\r\nSmith\t12\r\n\r\n\r\nJ Smith\r\n\r\n"
            "Matches\t2\r\n");
  EXPECT_NE(all.html.find("<tr><th>Name</th><th>Pts</th></tr>"), std::string::npos);

  const ViewerCopy picked = viewer_.copy({8, 3, 99, 3});
  EXPECT_EQ(picked.text, "Smith     12\r\n Matches      2\r\n");
  EXPECT_EQ(picked.tabSeparated, "Smith\t12\r\nMatches\t2\r\n");
  EXPECT_EQ(picked.html,
            "<table>\r\n<tr><td>Smith</td><td>12</td></tr>\r\n"
            "<tr><td>Matches</td><td>2</td></tr>\r\n</table>\r\n");

  ReportViewer empty(previewFolder());
  EXPECT_EQ(empty.copy({0}), (ViewerCopy{"", "", "<table>\r\n</table>\r\n"}));
}

TEST_F(ReportViewerTest, SaveDialogsAndTheExtensionRule) {
  const char* filters[] = {"Text Files (*.txt)|*.txt",
                           "CSV Files (*.csv)|*.csv|JSON (*.json)|*.json",
                           "HTML Files (*.htm)|*.htm;*.html"};
  for (int kind = kTextSave; kind <= kHtmlSave; ++kind) {
    std::optional<FileDialogRequest> dialog = viewer_.saveDialog(kind);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Save Report");
    EXPECT_EQ(dialog->filter, filters[kind]);
    // The extension rule decides the extension, not the dialog.
    EXPECT_EQ(dialog->defaultExtension, "");
    EXPECT_EQ(dialog->initialName, "");  // nothing shown yet, nothing to name
  }
  EXPECT_FALSE(viewer_.saveDialog(kEmailIt));
  EXPECT_FALSE(viewer_.saveDialog(kPreviewPrint));

  // The latest report's title, made fit for a file name, is offered.
  ReportDocument titled;
  titled.writeTitle("Points: A Grade 2024/25", "");
  viewer_.showReport(titled, ReportSource::StatisticsRun, report_.rerun());
  const char* offered[] = {"Points A Grade 2024 25.txt", "Points A Grade 2024 25.csv",
                           "Points A Grade 2024 25.htm"};
  for (int kind = kTextSave; kind <= kHtmlSave; ++kind)
    EXPECT_EQ(viewer_.saveDialog(kind)->initialName, offered[kind]);

  struct Case {
    const char* chosen;
    int kind;
    const char* saved;
  };
  const Case cases[] = {
      {"/home/club/points", kTextSave, "/home/club/points.txt"},
      {"/home/club/points", kCsvSave, "/home/club/points.csv"},
      {"/home/club/points", kHtmlSave, "/home/club/points.htm"},
      {"/home/club/points.html", kHtmlSave, "/home/club/points.html"},
      {"/home/club/points.", kTextSave, "/home/club/points."},
      // The whole path is searched: a full stop in a folder name counts.
      {"/home/j.smith/points", kTextSave, "/home/j.smith/points"},
      {"/home/club/points", kEmailIt, "/home/club/points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(ReportViewer::withExtension(c.chosen, c.kind), c.saved);
  }
}

TEST_F(ReportViewerTest, TextSaveWritesEveryLineShownWithoutRunningAgain) {
  viewer_.showReport(shown({"Top Points Scorers", "Smith     12"}), ReportSource::StatisticsRun,
                     report_.rerun());
  viewer_.showReport(shown({"J Smith", " Matches       2"}), ReportSource::StatisticsRun,
                     report_.rerun());
  // The second argument is the file to write, and the third is the name shown in the message. They
  // may differ, as here.
  Result<SavedReport> outcome = viewer_.save(kTextSave, file("both.txt"), "/home/club/both.txt");
  ASSERT_TRUE(outcome.ok());
  // The saved message names the file below the words every save shows.
  EXPECT_EQ(outcome->confirmation, plainMessage("Report has been saved\n\n/home/club/both.txt"));
  EXPECT_EQ(readFile(file("both.txt")), "Top Points Scorers\r\nSmith     12\r\n\r\n" +
                                            std::string(40, '-') +
                                            "\r\nJ Smith\r\n Matches       2\r\n");
  EXPECT_EQ(report_.runs, 0);

  // A viewer that was shown nothing can still save text: the save succeeds and the file is empty.
  ReportViewer empty(previewFolder());
  outcome = empty.save(kTextSave, file("empty.txt"), "empty.txt");
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome->confirmation, plainMessage("Report has been saved\n\nempty.txt"));
  EXPECT_EQ(readFile(file("empty.txt")), "");
}

TEST_F(ReportViewerTest, CsvAndHtmlRunTheLatestReportAgainAsItIsNow) {
  viewer_.showReport(shown({"an earlier report"}), ReportSource::StatisticsRun,
                     [](ReportDocument& report) {
                       report.writeLine("earlier");
                       return Result<void>();
                     });
  viewer_.showReport(shown({"Top Points Scorers"}), ReportSource::StatisticsRun, report_.rerun());
  report_.row = "Jones     30";  // the window changed after the report was shown

  Result<SavedReport> csv = viewer_.save(kCsvSave, file("top.csv"), "top.csv");
  ASSERT_TRUE(csv.ok());
  EXPECT_EQ(csv->confirmation, plainMessage("Report has been saved\n\ntop.csv"));
  EXPECT_EQ(readFile(file("top.csv")), "Name,Pts,\r\nJones,30,\r\n");
  // The CSV dialog's other choice: a name ending in .json gets the report's table as JSON.
  ASSERT_TRUE(viewer_.save(kCsvSave, file("top.JSON"), "top.JSON").ok());
  EXPECT_TRUE(readFile(file("top.JSON"))
                  .starts_with("{\n  \"type\": null,\n  \"title\": "
                               "\"Top Points Scorers\",\n"));

  Result<SavedReport> html = viewer_.save(kHtmlSave, file("top.htm"), "top.htm");
  ASSERT_TRUE(html.ok());
  const std::string page = readFile(file("top.htm"));
  EXPECT_NE(page.find("<title>Top Points Scorers</title>"), std::string::npos);
  EXPECT_NE(page.find("<td>Jones</td>"), std::string::npos);
  EXPECT_EQ(page.find("earlier"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
  EXPECT_EQ(report_.runs, 3);

  // Saving again gives the same file.
  static_cast<void>(viewer_.save(kHtmlSave, file("again.htm"), "again.htm"));
  EXPECT_EQ(readFile(file("again.htm")), page);
}

// A prompter that answers every question with the same answer and keeps what it was asked.
struct SameAnswer : NoAnswerPrompter {
  explicit SameAnswer(Answer a) : answer(a) {}
  Answer ask(const Message& m) override {
    asked.push_back(m);
    return answer;
  }
  Answer answer;
  std::vector<Message> asked;
};

// The pages a save writes copy the database's comment as HTML only as its user allows: asked
// about once, at the first page, and never for a CSV file, which has no foot.
TEST_F(ReportViewerTest, PagesCopyTheCommentAsHtmlOnlyAsAllowed) {
  const std::string comment = "<b>Club</b><script>alert(1)</script>";
  HeaderRecord settings;
  settings.setHtmlComment(comment);
  auto rerun = [&](ReportDocument& report) -> Result<void> {
    report = ReportDocument();
    report.setPageSettings(settings);
    report.writeTitle("Top Points Scorers", "");
    report.writeHeading("Name      Pts");
    report.writeLine("Smith     12");
    report.endPage();
    return {};
  };
  for (Answer answer : {Answer::Yes, Answer::No}) {
    SCOPED_TRACE(answer == Answer::Yes ? "allowed" : "refused");
    HeaderFileConsentFile consent{std::filesystem::path()};
    SameAnswer prompter(answer);
    ReportViewer viewer(previewFolder());
    viewer.decideHeaderFilesWith(consent, prompter);
    viewer.showReport(shown({"Top Points Scorers"}), ReportSource::StatisticsRun, rerun);
    ASSERT_TRUE(viewer.save(kCsvSave, file("top.csv"), "top.csv").ok());
    EXPECT_TRUE(prompter.asked.empty());
    for (const char* name : {"top.htm", "again.htm"}) {
      ASSERT_TRUE(viewer.save(kHtmlSave, file(name), name).ok());
      const std::string page = readFile(file(name));
      EXPECT_EQ(page.find("<script>") != std::string::npos, answer == Answer::Yes) << name;
      EXPECT_EQ(page.find("&lt;script&gt;") != std::string::npos, answer == Answer::No) << name;
    }
    EXPECT_EQ(prompter.asked, std::vector<Message>{commentQuestion(comment)});
  }
}

TEST_F(ReportViewerTest, EmailWritesThePreviewFileInTheUserFolder) {
  viewer_.showReport(shown({"Top Points Scorers"}), ReportSource::MatchReport, report_.rerun());
  EXPECT_EQ(viewer_.previewPath(), previewFolder() + "/~csreport.htm");
  Result<SavedReport> outcome = viewer_.save(kEmailIt, file("ignored.htm"), "~csreport.htm");
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome->confirmation, std::nullopt);  // the mail program comes next
  EXPECT_NE(readFile(viewer_.previewPath()).find("<td>Smith</td>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file("ignored.htm")));
}

// The print preview prints the page "HTML Save" writes, run again as the window is now; it
// writes no file, and a run that stops is why nothing prints.
TEST_F(ReportViewerTest, PrintTakesThePageAsHtmlSaveWritesIt) {
  viewer_.showReport(shown({"Top Points Scorers"}), ReportSource::StatisticsRun, report_.rerun());
  report_.row = "Jones     30";
  ASSERT_TRUE(viewer_.save(kHtmlSave, file("top.htm"), "top.htm").ok());
  const Result<std::string> page = viewer_.printPage();
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page.value(), readFile(file("top.htm")));
  EXPECT_NE(page.value().find("<td>Jones</td>"), std::string::npos);
  EXPECT_EQ(report_.runs, 2);

  ASSERT_TRUE(viewer_.save(kPreviewPrint, file("ignored.htm"), "ignored.htm").ok());
  EXPECT_EQ(filesIn(folder_.path()), std::vector<std::string>{"top.htm"});

  report_.stop = criticalMessage("Select a player first");
  const Result<std::string> stopped = viewer_.printPage();
  ASSERT_FALSE(stopped.ok());
  EXPECT_EQ(stopped.failure(), criticalMessage("Select a player first"));
}

TEST_F(ReportViewerTest, AStoppedReRunLeavesTheOldFileAndSaysSo) {
  viewer_.showReport(shown({"J Smith"}), ReportSource::StatisticsRun, report_.rerun());
  writeFile(file("smith.htm"), "the page saved last week");
  report_.stop = criticalMessage("Select a player first");

  Result<SavedReport> outcome = viewer_.save(kHtmlSave, file("smith.htm"), "smith.htm");
  ASSERT_FALSE(outcome.ok());
  // The owner's message comes back unchanged, without any words about saving added.
  EXPECT_EQ(outcome.failure(), criticalMessage("Select a player first"));
  EXPECT_EQ(readFile(file("smith.htm")), "the page saved last week");
  // The list would also show a temporary file left beside the target.
  EXPECT_EQ(filesIn(folder_.path()), std::vector<std::string>{"smith.htm"});
}

TEST_F(ReportViewerTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  viewer_.showReport(shown({"Top Points Scorers"}), ReportSource::StatisticsRun, report_.rerun());
  std::filesystem::create_directory(file("folder.htm"));
  // The first target has no parent folder, and the second is itself a folder, so the write fails
  // for two different reasons.
  const std::string targets[] = {file("missing/top.htm"), file("folder.htm")};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    Result<SavedReport> outcome = viewer_.save(kHtmlSave, target, "shown name");
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure().icon, MessageIcon::Critical);
    EXPECT_EQ(outcome.failure().title, "Save Report");
    // rfind() from position 0 can match only at the start, so this checks the beginning of the
    // text. The reason after the colon is left open.
    EXPECT_EQ(outcome.failure().text.rfind("The report could not be written to shown name: ", 0),
              0U);
  }
  // The absent folder must not have been created along the way either.
  EXPECT_EQ(filesIn(folder_.path()), std::vector<std::string>{"folder.htm"});
  EXPECT_TRUE(std::filesystem::is_empty(file("folder.htm")));
}

TEST_F(ReportViewerTest, ReplacedFilesKeepTheirPermissions) {
  viewer_.showReport(shown({"Top Points Scorers"}), ReportSource::StatisticsRun, report_.rerun());
  writeFile(file("shared.txt"), "old");
  // 0640 lets the group read and shuts out others. The save must carry this over from the old file
  // and not give the new one default permissions.
  std::filesystem::permissions(file("shared.txt"), std::filesystem::perms(0640));
  ASSERT_TRUE(viewer_.save(kTextSave, file("shared.txt"), "shared.txt").ok());
  EXPECT_EQ(std::filesystem::status(file("shared.txt")).permissions(),
            std::filesystem::perms(0640));
  EXPECT_EQ(readFile(file("shared.txt")), "Top Points Scorers\r\n");
}

TEST(ReportViewerMessages, ExactTexts) {
  EXPECT_EQ(ReportViewer::mailFailedMessage(),
            criticalMessage("Operation Aborted: Unable to start a new e-mail message.  Please "
                            "ensure that a desktop mail program is installed and chosen for "
                            "e-mail, and that xdg-email (package xdg-utils) can reach it."));
  EXPECT_STREQ(ReportViewer::kMailSubject, "Ovalbook Report");
}

}  // namespace
}  // namespace ovalbook
