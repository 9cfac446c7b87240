/*
 * Builds a fixed-size box entirely in its constructor: logo, version line, description and OK
 * button stacked in one column. The widgets start without a parent and pass to the dialog through
 * its layout, so they are deleted with it. OK closes the box through accept(), and no state
 * outlives the constructor beyond the widgets themselves.
 */
#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "store/database.h"
#include "ui/logo.h"

namespace ovalbook {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(tr("About Ovalbook"));
  // CustomizeWindowHint turns off the default title bar hints, so just the title and close button
  // listed here are requested.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);

  auto* logo = new QLabel;
  logo->setObjectName("picLogo");
  logo->setPixmap(ovalbookLogo(QSize(340, 84)));
  auto* title = new QLabel(tr("<b>Ovalbook</b> version %1").arg(QLatin1String(kProgramVersion)));
  title->setObjectName("lblVersion");
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  title->setFont(big);
  auto* text = new QLabel(
      tr("Statistics for rugby league and rugby union clubs: players, matches, "
         "scorecards, ranked lists, team and competition reports, charts and web pages.\n\n"
         "Databases are files ending in .obd; keep a copy of yours somewhere safe.\n\n"
         "Built with Qt %1.")
          .arg(QLatin1String(qVersion())));
  text->setObjectName("lblDescription");
  text->setWordWrap(true);
  text->setFixedWidth(340);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(logo);
  layout->addSpacing(8);
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addWidget(buttons);
  // The dialog follows the layout's size hint, so longer translated text makes it taller and the
  // user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace ovalbook
