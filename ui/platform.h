#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "report/header_file_consent.h"
#include "store/message.h"
#include "store/prompter.h"

namespace ovalbook {

// One form of what is copied: its MIME type ("text/plain", "text/html", ...) and its text.
struct ClipboardFlavour {
  QString mimeType;
  QString text;
};

// Everything the windows need from the desktop, behind one small interface so that tests can
// answer for the user and watch what would have been shown. Texts inside a Message and a
// FileDialogRequest are the program's words around stored texts of either encoding (or UTF-8),
// each read by its own bytes; paths handed back are ordinary file names.
class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box; returns the button pressed.
  virtual Answer showMessage(const Message& message) = 0;
  // Open and save file dialogs; nothing when the user cancelled.
  virtual std::optional<QString> chooseOpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> chooseSaveFile(const FileDialogRequest& request) = 0;
  // The colour dialog, titled with the colour it changes, given and returning colours with red
  // in the low byte. Cancelling returns the preset.
  virtual std::uint32_t chooseColour(std::uint32_t preset, const QString& title) = 0;
  // The help file, "ovalbook.hlp" in the resource folder, at a numbered topic.
  virtual void showHelp(int topic) = 0;
  // The per-user settings store of the program: section, key, text.
  virtual QString readSetting(const QString& section, const QString& key,
                              const QString& fallback) = 0;
  virtual void writeSetting(const QString& section, const QString& key, const QString& value) = 0;
  // Starts the desktop's text editor on a file without waiting for it; false when none started.
  virtual bool openInTextEditor(const QString& path) = 0;
  virtual void setClipboardText(const QString& text) = 0;
  // One copy in several forms at once, for the program the user pastes into to take the form it
  // reads best: an editor the plain text, a spreadsheet the table. A clipboard that holds text
  // alone is given the text/plain form.
  virtual void setClipboardFlavours(const std::vector<ClipboardFlavour>& flavours) {
    for (const ClipboardFlavour& flavour : flavours)
      if (flavour.mimeType == QLatin1String("text/plain")) setClipboardText(flavour.text);
  }
  // The folder that holds the program's tips and help files.
  virtual QString resourceFolder() const = 0;
  // The user's answers about copying the header files that databases name into pages.
  virtual HeaderFileConsent& headerFileConsent() = 0;
};

}  // namespace ovalbook
