#pragma once

#include <QDialog>
#include <QImage>
#include <variant>

#include "stats/chart_data.h"

class QChartView;
class QPrinter;

namespace ovalbook {

class Platform;

// Form10: the bar chart of a player's points per match ("Run Chart") or the pie of his score
// types ("Dismissal Chart"), with "Save as .JPG", "Print" through a print preview, and "Close".
// Shown modally over the statistics window.
class ChartWindow : public QDialog {
  Q_OBJECT
 public:
  ChartWindow(BarChartData bars, Platform& platform, QWidget* parent = nullptr);
  ChartWindow(PieChartData pie, Platform& platform, QWidget* parent = nullptr);

  // The visible chart drawn as the saved picture is: 500 by 300 pixels.
  QImage picture() const;

 private:
  void build();
  void saveAsJpg();
  void print();
  void paintOn(QPrinter* printer);

  std::variant<BarChartData, PieChartData> data_;
  Platform& platform_;
  QChartView* barView_;  // TChart1
  QChartView* pieView_;  // TChart2
};

}  // namespace ovalbook
