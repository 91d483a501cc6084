// The chart dialogs on a real screen (caloric composition, meal graph, weight and diet trends): every
// text of a chart lies inside the chart's control, is never cut short and never larger than the
// dialog's font; every slice of a pie is labelled; the first and last readings of a line are drawn
// whole.
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QXYSeries>

#include "analysis/graph_dialogs.h"
#include "data/food_database.h"
#include "desktop_fixture.h"
#include "gui/dialog_host.h"
#include "gui/graph_widget.h"
#include "trackers/diet_tracker_dialog.h"
#include "trackers/tracker_files.h"
#include "trackers/weight_tracker_dialog.h"

namespace mw::desktop {
namespace {

// Look brings a dialog up and hands over its charts, and ExpectTextsInside measures one of them.
// Tests that need more than the text check do it in the same callback, while the dialog is still
// open.
class ChartsTest : public DesktopTest {
 protected:
  // Runs the dialog; `look` sees each of its charts once the dialog is active.
  void Look(CDialog &dlg, const std::function<void(gui::GraphWidget &)> &look) {
    // Counted so that a dialog without a chart fails, instead of passing because `look` was never
    // called. The callback may hold a reference to this local, since RunModal returns only once
    // the dialog is closed.
    int charts = 0;
    // Set up before RunModal, which blocks until the dialog ends. The callback therefore has to
    // close the dialog itself, or the test would hang.
    OnModal([&](QWidget *d) {
      for (gui::GraphWidget *g : d->findChildren<gui::GraphWidget *>()) {
        g->Sync();
        // Lets posted layout and paint events run, so that `look` measures the chart as it appears
        // on the screen.
        QApplication::processEvents();
        look(*g);
        ++charts;
      }
      d->close();
      return true;
    });
    ui_.RunModal(dlg);
    EXPECT_GT(charts, 0);
  }

  static void ExpectTextsInside(gui::GraphWidget &g) {
    auto *view = g.findChild<QChartView *>();
    ASSERT_NE(view, nullptr);
    // One pixel of slack on each side, since mapping from the scene to the view rounds to whole
    // pixels.
    const QRectF bounds = QRectF(view->rect()).adjusted(-1, -1, 1, 1);
    // QFontInfo gives the pixel size really used. QFont::pixelSize would return -1 for a font set
    // in points.
    const int dialogText = QFontInfo(g.font()).pixelSize();
    int texts = 0;
    for (QGraphicsItem *item : view->scene()->items()) {
      if (!item->isVisible()) continue;
      QString text;
      QFont font;
      // Qt has two text items with no common text interface, so both are tried. Any other item
      // leaves the text empty and is skipped below.
      if (auto *t = dynamic_cast<QGraphicsTextItem *>(item)) {
        text = t->toPlainText();
        font = t->font();
      } else if (auto *s = dynamic_cast<QGraphicsSimpleTextItem *>(item)) {
        text = s->text();
        font = s->font();
      }
      if (text.trimmed().isEmpty()) continue;
      ++texts;
      SCOPED_TRACE(text.toStdString());
      // 0x2026 is the ellipsis as a single character. A shortened text may end in that or in three
      // dots.
      EXPECT_FALSE(text.contains(QChar(0x2026)) || text.contains(QLatin1String("..."))) << "cut short";
      const QRectF r = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
      EXPECT_TRUE(bounds.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
      EXPECT_LE(QFontInfo(font).pixelSize(), dialogText);
    }
    // Without this, a chart that drew no text at all would pass.
    EXPECT_GT(texts, 0);
  }

  gui::QtUiServices ui_;
};

TEST_F(ChartsTest, CaloricCompositionFitsItsLabels) {
  CNutrients day;
  day[kEnergy] = 2000;
  day[kProtein] = 75;
  day[kCarbohydrate] = 260;
  day[kTotalFat] = 68;
  CCaloricGraphDlg dlg(CaloricGraphSubject::Day(day), ui_);
  Look(dlg, [](gui::GraphWidget &g) { ExpectTextsInside(g); });
}

TEST_F(ChartsTest, MealGraphLabelsEverySlice) {
  std::array<CNutrients, kMealCount> meals;
  // The energies add up to 2230, so the fourth slice is 70 / 2230, about 3 %. So narrow a slice is
  // the likeliest to lose its label.
  const int energy[kMealCount] = {420, 150, 610, 70, 780, 200};  // the fourth a 3 % slice
  for (int m = 0; m < kMealCount; ++m) meals[static_cast<std::size_t>(m)][kEnergy] = energy[m];
  CSettingsStore store(SettingsPath());
  CNutrientGraphDlg dlg(meals, store, ui_);
  Look(dlg, [](gui::GraphWidget &g) {
    ExpectTextsInside(g);
    ASSERT_FALSE(g.Chart()->series().isEmpty());
    auto *pie = qobject_cast<QPieSeries *>(g.Chart()->series().front());
    ASSERT_NE(pie, nullptr);
    for (QPieSlice *slice : pie->slices())
      EXPECT_TRUE(slice->isLabelVisible()) << slice->label().toStdString();
  });
}

TEST_F(ChartsTest, WeightTrendShowsItsFirstAndLastReadingsWhole) {
  CWeightTracker t;
  t[t.AddUser("Ann")].words = {172, 171, 171, 169, 168, 168, 166, 165, 165, 163};
  TrackerPlace place;
  place.directory = dir_.path().toStdString();
  // Saved under the name and directory the dialog gets through place, and before the dialog is
  // built, so it opens with these readings.
  ASSERT_TRUE(Succeeded(SaveTracker(place.PathOf(kWeightTrackerFileName), t)));
  CWeightTrackerDlg dlg(ui_, place);
  Look(dlg, [](gui::GraphWidget &g) {
    ExpectTextsInside(g);
    QChart *chart = g.Chart();
    ASSERT_FALSE(chart->series().isEmpty());
    auto *line = qobject_cast<QXYSeries *>(chart->series().front());
    ASSERT_NE(line, nullptr);
    ASSERT_GE(line->count(), 2);
    // Half a marker reaches out on each side of a point. The whole square around it has to lie in
    // the plot area, so a reading centred right on the edge fails.
    const double r = line->markerSize() / 2;
    for (int i : {0, static_cast<int>(line->count()) - 1}) {
      // Turns the reading's values into chart coordinates, the same ones plotArea() uses.
      const QPointF at = chart->mapToPosition(line->at(i), line);
      EXPECT_TRUE(chart->plotArea().contains(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r)))
          << "reading " << i;
    }
  });
}

TEST_F(ChartsTest, DietTrendFitsItsLabels) {
  CDietTracker t;
  t[t.AddUser("Ann")].words = {300, 1100, 600, 2000, 260, 1230, 510, 2000, 310, 980, 700, 1990};
  TrackerPlace place;
  place.directory = dir_.path().toStdString();
  // The diet tracker has a file name of its own, but it is saved and found in the same way as the
  // weights.
  ASSERT_TRUE(Succeeded(SaveTracker(place.PathOf(kDietTrackerFileName), t)));
  CFoodDatabase foods;
  CDietTrackerDlg dlg(foods, ui_, place);
  Look(dlg, [](gui::GraphWidget &g) { ExpectTextsInside(g); });
}

}  // namespace
}  // namespace mw::desktop
