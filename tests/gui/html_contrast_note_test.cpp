// The HTML settings' warning under the colours when text would be hard to read on its
// background: shown as the colours change, never in the way of OK.

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "store/database.h"
#include "tests/gui/controls.h"
#include "tests/gui/fake_platform.h"
#include "tests/support/database_builder.h"
#include "ui/html_settings_dialog.h"

using namespace ovalbook;
using ovalbook::testing::child;
using ovalbook::testing::DatabaseBuilder;
using ovalbook::testing::FakePlatform;

// Opens the HTML settings dialog directly on a built header, without a main window, and changes
// one colour three times. The fake platform stands in for the colour chooser: each colour must be
// queued before its button is clicked, because with an empty queue the chooser hands back the
// preset and nothing changes. The last change leaves the warning up while OK is pressed.
class HtmlContrastNoteTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void noteFollowsTheColoursAndOkStillStores();
};

void HtmlContrastNoteTest::noteFollowsTheColoursAndOkStillStores() {
  DatabaseBuilder b;
  HeaderRecord& h = b.header();
  // Each text colour starts as black or white against its opposite, a contrast of 21:1, so a later
  // warning can come only from the one colour changed.
  h.setHtmlBackgroundColour(0xFFFFFF);
  h.setHtmlNormalTextColour(0x000000);
  h.setHtmlLinkColour(0x000000);
  h.setHtmlSelectedLinkColour(0x000000);
  h.setHtmlHeadingBackColour(0x000000);
  h.setHtmlHeadingTextColour(0xFFFFFF);
  h.setHtmlTableTextColour(0x000000);
  h.setHtmlTableBack1Colour(0xFFFFFF);
  h.setHtmlTableBack2Colour(0xFFFFFF);
  h.setHtmlTableBack3Colour(0xFFFFFF);
  FakePlatform platform;
  HtmlSettingsDialog dialog(b.db(), platform);
  dialog.show();
  // A widget on a tab page that is not in front reports isVisible() as false, so the page has to
  // be chosen before the note's visibility is checked.
  child<QTabWidget>(&dialog, "TabStrip1")->setCurrentIndex(1);
  auto* note = child<QLabel>(&dialog, "contrastNote");
  QVERIFY(note->text().isEmpty());

  // "Normal Text Colour" is the third box: grey #777777 on white is just below 4.5:1.
  platform.colours.push_back(0x777777);
  // White on this grey gives 1.05 / 0.2345 = 4.48, which the note shows as 4.4, cut and not
  // rounded up to the limit itself.
  QTest::mouseClick(child<QPushButton>(&dialog, "cmdChange_2"), Qt::LeftButton);
  QVERIFY(note->isVisible());
  QCOMPARE(note->text(), QString("Hard to read (contrast below 4.5:1): Normal Text Colour on "
                                 "Background Colour 4.4:1. The web site shows such text in a "
                                 "colour that reads instead."));
  // One step darker gives 1.05 / 0.2312 = 4.54, just over the limit, so the note empties.
  platform.colours.push_back(0x767676);
  QTest::mouseClick(child<QPushButton>(&dialog, "cmdChange_2"), Qt::LeftButton);
  QVERIFY(note->text().isEmpty());

  platform.colours.push_back(0x777777);
  QTest::mouseClick(child<QPushButton>(&dialog, "cmdChange_2"), Qt::LeftButton);
  QTest::mouseClick(child<QPushButton>(&dialog, "cmdOK"), Qt::LeftButton);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(b.header().htmlNormalTextColour(), 0x777777);
}

QTEST_MAIN(HtmlContrastNoteTest)
#include "html_contrast_note_test.moc"
