#include "ui/desktop_services.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QStringList>

namespace ovalbook {

namespace {

class SystemDesktopServices : public DesktopServices {
 public:
  bool composeMail(const QString& subject, const QString& attachment) override {
    // The freedesktop mail helper opens the user's mail program on a new message. It is given
    // its words one by one, never through a shell, so no file name can become a command.
    const QStringList arguments = {QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                                   attachment};
    return QProcess::startDetached(QStringLiteral("xdg-email"), arguments);
  }

  bool hasPrinter() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
};

}  // namespace

std::unique_ptr<DesktopServices> systemDesktopServices() {
  return std::make_unique<SystemDesktopServices>();
}

}  // namespace ovalbook
