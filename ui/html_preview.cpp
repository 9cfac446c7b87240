/*
 * Shows sample text lines as styled labels stacked in a frame. A call to showLines colours the
 * frame, adds labels until there is one for each line, then sets font, text and colours by index.
 * Labels made by earlier calls are used again.
 */
#include "ui/html_preview.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/control_name.h"
#include "ui/text_codec.h"

namespace ovalbook {

// Each byte is padded to two digits, red first: 0x000080FF gives "#ff8000".
QString styleColour(std::uint32_t c) {
  return QStringLiteral("#%1%2%3")
      .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

HtmlPreview::HtmlPreview(QWidget* parent) : QFrame(parent) {
  setObjectName("picPreview");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(4);
  layout->setContentsMargins(10, 10, 10, 10);
  // The stretch stays last, because showLines inserts its labels ahead of it.
  layout->addStretch();
}

void HtmlPreview::showLines(const std::vector<HtmlSettingsForm::PreviewLine>& lines,
                            std::uint32_t background) {
  // The name selector keeps this colour off the labels, which are QFrames too.
  setStyleSheet(
      QStringLiteral("QFrame#picPreview { background-color: %1; }").arg(styleColour(background)));
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  while (labels_.size() < lines.size()) {
    auto* label = new QLabel;
    label->setObjectName(controlName("lblPreview", static_cast<int>(labels_.size())));
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    layout->insertWidget(static_cast<int>(labels_.size()), label, 0, Qt::AlignLeft);
    labels_.push_back(label);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(line.pointSize);
    font.setBold(line.bold);
    font.setUnderline(line.underline);
    QLabel* label = labels_[i];
    label->setFont(font);
    label->setText(decodeText(line.text, TextEncoding::Windows1252));
    // Without a back colour of its own, a line lets the frame's show through.
    QString back = line.backColour ? styleColour(*line.backColour) : QStringLiteral("transparent");
    label->setStyleSheet(QStringLiteral("color: %1; background-color: %2; padding: 1px 2px;")
                             .arg(styleColour(line.textColour), back));
  }
}

}  // namespace ovalbook
