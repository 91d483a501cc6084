/*
 * Builds a frameless splash window from string-table texts and a pixel-doubled icon with a painted
 * shadow. The CSplashWindow constructor creates the labels, lays them out beside a CEnlargedIcon
 * and fixes the size, so CentreOnScreen can place the window before it is shown.
 */
#include "gui/splash_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/string_table.h"
#include "string_ids.h"

namespace mw::gui {

namespace {
constexpr int kIconSize = 32, kShadow = 4;

// The fallback string is loaded only when the first one is empty; a fallback of 0 means there is
// none, and the result may then be empty.
QString Text(unsigned id, unsigned fallback = 0) {
  std::string_view s = LoadString(id);
  if (s.empty() && fallback) s = LoadString(fallback);
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

CEnlargedIcon::CEnlargedIcon(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("splashIcon"));
  setFixedSize(sizeHint());
}

// 72 by 72: the 64 pixels of the doubled icon plus 8 for border, gap and shadow.
QSize CEnlargedIcon::sizeHint() const {
  return {2 * kIconSize + 8, 2 * kIconSize + 8};
}

void CEnlargedIcon::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const int w = width(), h = height();
  p.setPen(Qt::black);
  p.setBrush(palette().window());
  // The pen adds a pixel to each side, so at width 72 the box covers columns 0 to 67 and the
  // shadow takes 68 to 71.
  p.drawRect(0, 0, w - 5, h - 5);
  p.fillRect(w - kShadow, kShadow, kShadow, h - kShadow, Qt::darkGray);
  p.fillRect(kShadow, h - kShadow, w - kShadow, kShadow, Qt::darkGray);
  QPixmap icon(QStringLiteral(":/images/app-32.png"));
  if (icon.isNull()) return;
  // Doubled pixel for pixel, as the small icon was drawn for it.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // At the fixed size this target is 64 by 64, exactly twice the icon; another size would scale it
  // unevenly.
  p.drawPixmap(QRect(2, 2, w - 8, h - 8), icon);
}

CSplashWindow::CSplashWindow(QWidget *owner)
    : QFrame(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("splashWindow"));
  // Showing the splash leaves the keyboard focus with the window that has it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);

  auto *title = new QLabel(Text(kIdsProductTitle, kIdsAppTitle), this);
  title->setObjectName(QStringLiteral("splashTitle"));
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  title->setFont(big);
  auto *maker = new QLabel(Text(kIdsMakerLine), this);
  maker->setObjectName(QStringLiteral("splashMaker"));
  auto *notice = new QLabel(Text(kIdsSplashNotice), this);
  notice->setObjectName(QStringLiteral("splashNotice"));
  notice->setWordWrap(true);
  // Keeps the wrapped notice from being laid out as a narrow, tall column.
  notice->setMinimumWidth(300);

  auto *text = new QVBoxLayout;
  text->addWidget(title);
  text->addWidget(maker);
  text->addSpacing(10);
  text->addWidget(notice);
  text->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(18, 18, 18, 18);
  layout->setSpacing(18);
  layout->addWidget(new CEnlargedIcon(this), 0, Qt::AlignTop);
  layout->addLayout(text, 1);
  adjustSize();
}

// Uses the owner's screen, or the primary one without an owner; with no screen the window stays
// where it is.
void CSplashWindow::CentreOnScreen() {
  QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect r = frameGeometry();
  r.moveCenter(screen->availableGeometry().center());
  move(r.topLeft());
}

}  // namespace mw::gui
