#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <map>
#include <memory>
#include <vector>

#include "app/main_view.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace mw {
class CProgramState;
}

namespace mw::gui {

class CAthApp;
class ControlBinding;

// The main view of a day inside its MDI child: the model's controls as real widgets at the model's
// rectangles, the analysis panel painted through QPainterDC, the view's background colour, and
// mouse presses on the view's own area for the quick amounts. Every widget event goes to the model by
// control id; the widgets are refreshed from the model afterwards.
class CAthViewWidget : public QWidget {
  Q_OBJECT

 public:
  // ui serves the dialogs and message boxes; popup menus open on this widget.
  CAthViewWidget(CProgramState &state, CAthDoc &doc, UiServices &ui, QWidget *parent = nullptr,
                 ViewDialogs dialogs = {});
  ~CAthViewWidget() override;

  CAthView &Model() { return *view_; }
  CAthDoc &Document() { return *doc_; }
  // The document's first display; runs once, by itself at the first show.
  void InitialUpdate();
  bool IsInitialized() const { return initialized_; }
  // The widget of a control id, or null.
  QWidget *ControlWidget(int id) const;
  // Puts every widget in the model's state.
  void Refresh();
  // Sends a command to the view (menus, accelerators, toolbar); false when the view does not take it.
  bool SendCommand(unsigned id);
  // Where the view sends its commands for the main frame; the program state's frame command when
  // not set.
  void SetFrameCommandHandler(std::function<void(unsigned)> fn) { frameCommand_ = std::move(fn); }

  // The view's metrics as this widget measures them now.
  ViewMetrics MeasureMetrics() const;
  // The screen height the program runs with, when it is not that of the widget's screen.
  void SetScreenHeight(int height) { screenHeight_ = height; }
  // The program ends once this view has painted its day (the start-up benchmark).
  void SetQuitAfterFirstPaint(bool quit) { quitAfterFirstPaint_ = quit; }

 signals:
  // After every event the view handled: the document may have changed.
  void Changed();

 protected:
  void showEvent(QShowEvent *e) override;
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  class PopupUi;
  class ItemDelegate;
  struct BackingDC;

  void CreateWidgets();
  // Enter and Delete in the view's fields and lists; true when the key was taken.
  bool HandleKey(QObject *watched, const QKeyEvent &key);
  void After();  // refresh and move the focus where the model put it
  std::shared_ptr<CanvasDC> PanelDC();

  CProgramState *state_;
  CAthDoc *doc_;
  std::unique_ptr<PopupUi> ui_;
  std::unique_ptr<CAthView> view_;
  std::map<int, QWidget *> widgets_;
  std::vector<std::unique_ptr<ControlBinding>> bindings_;
  std::function<void(unsigned)> frameCommand_;
  QImage scratch_;  // takes what column operations draw; their paint draws it again
  bool initialized_ = false;
  bool refreshing_ = false;
  int screenHeight_ = 0;
  bool quitAfterFirstPaint_ = false;
  QPointer<QWindow> exposeWatched_;  // the top-level window until it is first exposed
};

// The view of a day in the program: the program's state, UI services, screen and dialogs.
CAthViewWidget *CreateDayView(CAthApp &app, CAthDoc &doc);

}  // namespace mw::gui
