#pragma once

#include <QFrame>
#include <vector>

#include "report/html_settings_form.h"

class QLabel;

namespace ovalbook {

// How a page written with the chosen colours will look.
class HtmlPreview : public QFrame {
  Q_OBJECT
 public:
  explicit HtmlPreview(QWidget* parent = nullptr);
  void showLines(const std::vector<HtmlSettingsForm::PreviewLine>& lines, std::uint32_t background);

 private:
  std::vector<QLabel*> labels_;
};

// A colour kept with red in the low byte, as a style sheet colour.
QString styleColour(std::uint32_t colour);

}  // namespace ovalbook
