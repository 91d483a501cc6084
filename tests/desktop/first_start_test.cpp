// A new user's first start: the welcome message readable and answerable by key and by mouse, nothing
// over it, then the day's first questions and the day itself.
#include <QAbstractButton>
#include <QMessageBox>

#include "desktop_fixture.h"
#include "gui/doc_window.h"
#include "gui/splash_window.h"
#include "gui/view_widget.h"

namespace mw::desktop {
namespace {

class FirstStartTest : public DesktopTest {
 protected:
  // Starts without settings; the welcome message is answered by `answer`, every later question
  // of the first display by Return (its default button).
  void StartAnsweringWith(const std::function<void(QMessageBox *)> &answer) {
    OnModal([this, answer](QWidget *modal) {
      if (auto *box = qobject_cast<QMessageBox *>(modal); box && !welcomed_) {
        welcomed_ = true;
        // Nothing of the program lies over the message.
        if (gui::CSplashWindow *splash = app_ ? app_->SplashWindow() : nullptr; splash && splash->isVisible())
          covered_ = splash->frameGeometry().intersects(box->frameGeometry());
        text_ = box->text();
        answer(box);
        return true;
      }
      Keys(QStringLiteral("Return"));
      return true;
    });
    Start();
  }

  void ExpectTheDayOpens() {
    EXPECT_TRUE(welcomed_);
    EXPECT_FALSE(covered_);
    EXPECT_TRUE(text_.startsWith(QStringLiteral("Welcome"))) << text_.toStdString();
    ASSERT_EQ(Frame().Documents().size(), 1);
    auto *view = qobject_cast<gui::CAthViewWidget *>(Frame().Documents().front()->View());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsInitialized() && !QApplication::activeModalWidget(); },
                                kWaitMs));
  }

  bool welcomed_ = false, covered_ = false;
  QString text_;
};

TEST_F(FirstStartTest, TheWelcomeIsAnsweredByKey) {
  StartAnsweringWith([](QMessageBox *) { Keys(QStringLiteral("space")); });
  ExpectTheDayOpens();
}

TEST_F(FirstStartTest, TheWelcomeIsAnsweredByMouse) {
  StartAnsweringWith([](QMessageBox *box) {
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    Click(ok->mapToGlobal(ok->rect().center()));
  });
  ExpectTheDayOpens();
}

}  // namespace
}  // namespace mw::desktop
