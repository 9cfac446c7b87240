#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "ui/platform.h"

namespace ovalbook::testing {

// Answers for the user and remembers what the program showed.
class FakePlatform : public Platform {
 public:
  std::vector<Message> messages;
  std::deque<Answer> answers;     // used in turn; without one a box gets its most cautious answer
  std::deque<QString> openFiles;  // a null QString is a cancelled dialog
  std::deque<QString> saveFiles;
  std::vector<FileDialogRequest> fileRequests;
  std::deque<std::uint32_t> colours;
  std::vector<std::uint32_t> colourPresets;
  std::vector<QString> colourTitles;
  std::vector<int> helpTopics;
  std::map<QString, QString> settings;  // "Section/Key" -> value
  std::vector<QString> editedFiles;
  bool editorStarts = true;
  std::map<QString, QString> clipboard;  // MIME type -> text of the latest copy
  QString folder = QStringLiteral(OVALBOOK_RESOURCE_DIR);

  Answer showMessage(const Message& message) override {
    messages.push_back(message);
    if (!answers.empty()) {
      Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    switch (message.buttons) {
      case MessageButtons::Ok:
        return Answer::Ok;
      case MessageButtons::YesNo:
        return Answer::No;
      default:
        return Answer::Cancel;
    }
  }
  std::optional<QString> chooseOpenFile(const FileDialogRequest& request) override {
    return next(openFiles, request);
  }
  std::optional<QString> chooseSaveFile(const FileDialogRequest& request) override {
    return next(saveFiles, request);
  }
  std::uint32_t chooseColour(std::uint32_t preset, const QString& title) override {
    colourPresets.push_back(preset);
    colourTitles.push_back(title);
    if (colours.empty()) return preset;
    std::uint32_t c = colours.front();
    colours.pop_front();
    return c;
  }
  void showHelp(int topic) override { helpTopics.push_back(topic); }
  QString readSetting(const QString& section, const QString& key,
                      const QString& fallback) override {
    auto it = settings.find(section + '/' + key);
    return it == settings.end() ? fallback : it->second;
  }
  void writeSetting(const QString& section, const QString& key, const QString& value) override {
    settings[section + '/' + key] = value;
  }
  bool openInTextEditor(const QString& path) override {
    editedFiles.push_back(path);
    return editorStarts;
  }
  void setClipboardText(const QString& text) override {
    clipboard = {{QStringLiteral("text/plain"), text}};
  }
  void setClipboardFlavours(const std::vector<ClipboardFlavour>& flavours) override {
    clipboard.clear();
    for (const ClipboardFlavour& flavour : flavours) clipboard[flavour.mimeType] = flavour.text;
  }
  QString resourceFolder() const override { return folder; }
  HeaderFileConsent& headerFileConsent() override { return headerFiles; }
  HeaderFileConsentFile headerFiles{std::filesystem::path()};  // answers kept in memory only

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages) texts.push_back(m.text);
    return texts;
  }

 private:
  std::optional<QString> next(std::deque<QString>& queue, const FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (queue.empty()) return std::nullopt;
    QString path = queue.front();
    queue.pop_front();
    if (path.isNull()) return std::nullopt;
    return path;
  }
};

// Runs the action on the next modal dialog once it is open (a dialog shown with exec() blocks
// the test until the action closes it). Without a modal dialog within waitMs the action gets
// nullptr.
inline void whenModalOpens(std::function<void(QWidget*)> action, int waitMs = 5000) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, clock, action, waitMs] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && clock->elapsed() < waitMs) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    action(modal);
  });
  timer->start();
}

}  // namespace ovalbook::testing
