#include "app/tip_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <memory>
#include <random>

#include "store/outside_text.h"
#include "ui/logo.h"
#include "ui/platform.h"
#include "ui/user_preferences.h"

namespace ovalbook {

namespace {

// The tips file is the program's own, written as UTF-8 (with or without a byte-order mark); a
// file saved by an older editor in the Windows code page is read as such.
QString tipText(const std::string& bytes) {
  const std::string utf8 = readOutsideText(bytes).utf8;
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

std::function<double()> clockSeededRandom() {
  auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

TipDialog::TipDialog(Platform& platform, std::function<double()> random, QWidget* parent)
    : QDialog(parent), platform_(platform), tips_(std::move(random)) {
  setObjectName("frmTip");
  setWindowTitle(tr("Tip of the Day"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);

  auto* panel = new QFrame;
  // The style sheet below selects the panel by this name, so the two must match.
  panel->setObjectName("Frame1");
  panel->setFrameShape(QFrame::StyledPanel);
  // The panel stands out as a page does, in the desktop's own text colours, light or dark.
  panel->setStyleSheet(
      "QFrame#Frame1 { background: palette(base); border: 1px solid palette(mid); }"
      " QFrame#Frame1 QLabel { color: palette(text); }");
  auto* picture = new QLabel;
  picture->setObjectName("Image1");
  picture->setPixmap(ovalbookBall(44));
  picture->setAlignment(Qt::AlignTop);
  auto* heading = new QLabel(tr("Did you know..."));
  heading->setObjectName("Label1");
  QFont big = heading->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  heading->setFont(big);
  text_ = new QLabel;
  text_->setObjectName("lblTipText");
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setFixedWidth(320);
  // The dialog's size follows its contents, so this floor of seven lines keeps the buttons still
  // while shorter tips come and go.
  text_->setMinimumHeight(text_->fontMetrics().lineSpacing() * 7);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* words = new QVBoxLayout;
  words->addWidget(heading);
  words->addSpacing(6);
  words->addWidget(text_, 1);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(14, 14, 14, 14);
  panelLayout->setSpacing(14);
  panelLayout->addWidget(picture, 0, Qt::AlignTop);
  panelLayout->addLayout(words, 1);

  auto* ok = new QPushButton(tr("OK"));
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* next = new QPushButton(tr("&Next Tip"));
  next->setObjectName("cmdNextTip");
  // Without this, the button would become the default when focused and Enter would press it
  // instead of OK.
  next->setAutoDefault(false);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(next);
  buttons->addStretch();

  showTips_ = new QCheckBox(tr("&Show Tips at Startup"));
  showTips_->setObjectName("chkLoadTipsAtStartup");

  auto* top = new QHBoxLayout;
  top->addWidget(panel, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(showTips_);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Escape and the close box reject the dialog rather than accept it, which ends it just as OK
  // does: nothing asks how the dialog ended.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(next, &QPushButton::clicked, this, [this] {
    tips_.nextTip();
    refreshFromModel();
  });
  // clicked fires for the user's action only, so the setChecked call below stores nothing.
  connect(showTips_, &QCheckBox::clicked, this,
          [this](bool on) { UserPreferences(platform_).setShowTips(on); });

  showTips_->setChecked(true);
  QString path = QDir(platform_.resourceFolder()).filePath(TipOfDay::kFileName);
  // The result can be ignored: on failure tipText holds an explanation, which the refresh shows
  // like a tip.
  tips_.loadTips(QFile::encodeName(path).toStdString());
  refreshFromModel();
}

void TipDialog::refreshFromModel() {
  text_->setText(tipText(tips_.tipText()));
}

}  // namespace ovalbook
