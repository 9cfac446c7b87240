#pragma once

#include <QString>
#include <memory>

namespace ovalbook {

// What the report viewer asks of the desktop besides the platform's dialogs: a mail program for
// "Email It!", and whether a printer is set up for "Preview + Print". Behind an interface so that
// tests can stand in for the desktop.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // A new message in the desktop's mail program with the subject and the file attached, its
  // compose window shown so the user picks the recipients; false when no mail program started.
  virtual bool composeMail(const QString& subject, const QString& attachment) = 0;
  // Whether the print system knows of any printer; without one the print preview can still
  // print to a PDF file.
  virtual bool hasPrinter() const = 0;
};

// The desktop the program runs on.
std::unique_ptr<DesktopServices> systemDesktopServices();

}  // namespace ovalbook
