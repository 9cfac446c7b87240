#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "report/report_viewer.h"
#include "ui/platform_prompter.h"

class QListView;
class QPrinter;
class QPushButton;

namespace ovalbook {

class DesktopServices;
class Platform;
class ReportLinesModel;

// Form8, the report viewer: the lines of every report shown since it opened, in a fixed-pitch
// font, with buttons to save them as text, CSV or HTML, mail or print them and copy them (the
// lines picked, or all of them: as text, and as a table for a spreadsheet). It is
// modeless and opens beside the window whose report it shows, so that window stays in sight;
// closing it discards its lines.
class ReportViewerWindow : public QWidget {
  Q_OBJECT
 public:
  // previewFolder: the per-user folder that takes the preview file. The viewer is a window of
  // its own, owned by the program's main window (else by owner's top-level window), so it stays
  // open when the window that filled it closes.
  ReportViewerWindow(Platform& platform, const QString& previewFolder, QWidget* owner = nullptr);
  ~ReportViewerWindow() override;

  // The viewer that is open, or nullptr.
  static ReportViewerWindow* openViewer();
  // Appends the report to the open viewer, or to a new one, and shows it in front.
  static ReportViewerWindow* present(Platform& platform, const QString& previewFolder,
                                     QWidget* owner, const ReportDocument& report,
                                     ReportSource source, ReportRerun rerun);

  // The narrowest the viewer opens: room for its buttons and a report's usual width.
  int usableWidth() const;
  // Opens beside the owner's window, maximised when there is none to keep in sight.
  void showBeside(QWidget* owner);

  // Appends a report's lines below those shown.
  void showReport(const ReportDocument& report, ReportSource source, ReportRerun rerun);
  const ReportViewer& model() const { return model_; }
  // Tests stand in for the desktop's mail program and printers.
  void setDesktopServices(DesktopServices* desktop) { desktop_ = desktop; }

  void refreshFromModel();

 private:
  void save(int kind);
  void mail();
  void printPreview();
  // Why the printer took no pages, for the message that says so.
  static QString refusalOf(const QPrinter& printer);
  void copyAll();
  void copySelected();
  // chosen: the lines to copy, in any order; none copies them all.
  void copy(std::vector<std::size_t> chosen);

  Platform& platform_;
  PlatformPrompter prompter_;
  ReportViewer model_;
  std::unique_ptr<DesktopServices> systemDesktop_;
  DesktopServices* desktop_;

  QListView* list_;
  ReportLinesModel* lines_;
  // The encoding of the latest report's texts, which its saves, copies and page keep.
  TextEncoding encoding_ = TextEncoding::Windows1252;
  std::array<QPushButton*, kSaveKinds> saveButtons_{};
};

}  // namespace ovalbook
