#pragma once

#include <QString>
#include <memory>

namespace ovalbook {

// The two things the report viewer asks of the desktop besides the platform's dialogs: a
// browser for the print preview and a mail program for "Email It!". Behind an interface so that
// tests can stand in for the desktop.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Opens the file with the desktop's default program for it, normally the web browser; false
  // when the desktop reports that it could not.
  virtual bool openInBrowser(const QString& path) = 0;
  // A new message in the desktop's mail program with the subject and the file attached, its
  // compose window shown so the user picks the recipients; false when no mail program started.
  virtual bool composeMail(const QString& subject, const QString& attachment) = 0;
};

// The desktop the program runs on.
std::unique_ptr<DesktopServices> systemDesktopServices();

}  // namespace ovalbook
