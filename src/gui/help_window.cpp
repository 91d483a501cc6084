/*
 * Shows the built-in help pages in a browser window that is reused. The map file is read once into
 * a topic list, and an index from context number to list position leads a request to its page. A
 * contents page is generated from the same list and serves as the answer to unknown contexts.
 * Links and the Back and Forward buttons move the browser directly, so the current context is
 * worked out again whenever the browser changes its source.
 */
#include "gui/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/string_table.h"
#include "string_ids.h"

namespace mw::gui {

namespace {
// The browser takes resource URLs in this form; QFile reaches the same pages under ":/help/".
const QString kHelpRoot = QStringLiteral("qrc:/help/");
}  // namespace

std::vector<HelpTopic> LoadHelpTopics() {
  std::vector<HelpTopic> topics;
  QFile file(QStringLiteral(":/help/map.txt"));
  // Without the map the list is empty, and each context then leads to a contents page with no
  // entries.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return topics;
  while (!file.atEnd()) {
    QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    QStringList fields = line.split('\t');
    // A line with fewer than three fields is skipped, and fields after the third are ignored.
    if (fields.size() < 3) continue;
    bool ok = false;
    // Base 0 lets the prefix choose the number system: "0x10" is 16, "16" is 16 and "010" is octal
    // 8.
    unsigned context = fields[0].toUInt(&ok, 0);
    if (!ok) continue;
    topics.push_back({context, fields[1], fields[2]});
  }
  return topics;
}

CHelpWindow::CHelpWindow(QWidget *parent) : QDialog(parent), topics_(LoadHelpTopics()) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QString::fromUtf8(LoadString(kIdsAppTitle).data()) + tr(" Help"));
  setModal(false);
  // The index stores positions in topics_, so the list must not be reordered after this. When a
  // context occurs twice, the first line wins, because emplace leaves an existing key alone.
  for (std::size_t i = 0; i < topics_.size(); ++i) byContext_.emplace(topics_[i].context, i);

  auto *contents = new QPushButton(tr("&Contents"), this);
  contents->setObjectName(QStringLiteral("helpContents"));
  back_ = new QPushButton(tr("&Back"), this);
  back_->setObjectName(QStringLiteral("helpBack"));
  forward_ = new QPushButton(tr("&Forward"), this);
  forward_->setObjectName(QStringLiteral("helpForward"));
  auto *close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("helpClose"));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("helpBrowser"));
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);
  resize(620, 520);

  connect(contents, &QPushButton::clicked, this, &CHelpWindow::ShowContents);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
    // Stays 0 for a page that no topic names. Where topics share a page, the loop runs on and the
    // last of them wins, which is why ShowContext sets the number again itself.
    current_ = 0;
    QString page = url.fileName();
    for (const auto &t : topics_)
      if (t.page == page) current_ = t.context;
  });
  // The browser reports changes of its history, so the buttons need their starting state set here.
  back_->setEnabled(false);
  forward_->setEnabled(false);
}

QString CHelpWindow::ContentsHtml() const {
  QString html = QStringLiteral("<html><head><title>%1</title></head><body><h2>%1</h2><ul>")
                     .arg(tr("Contents").toHtmlEscaped());
  // Several commands may share one page: the contents lists each page once, under the page's own
  // title when more than one topic leads to it.
  QHash<QString, int> topicsPerPage;
  for (const auto &t : topics_) ++topicsPerPage[t.page];
  QSet<QString> listed;
  for (const auto &t : topics_) {
    if (listed.contains(t.page)) continue;
    listed.insert(t.page);
    QString title = t.title;
    if (topicsPerPage.value(t.page) > 1) {
      QFile page(QStringLiteral(":/help/") + t.page);
      if (page.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(page.readAll());
        // If the page cannot be opened or has no such element, the title from the map stays.
        const auto m = QRegularExpression(QStringLiteral("<title>([^<]*)</title>")).match(text);
        if (m.hasMatch()) title = m.captured(1);
      }
    }
    // The three texts are filled in by a single call, so a "%1" inside a title is not taken for a
    // placeholder.
    html += QStringLiteral("<li><a href=\"%1%2\">%3</a></li>").arg(kHelpRoot, t.page, title.toHtmlEscaped());
  }
  html += QStringLiteral("</ul></body></html>");
  return html;
}

void CHelpWindow::ShowContext(unsigned context) {
  auto it = byContext_.find(context);
  if (it == byContext_.end()) {
    ShowContents();
    return;
  }
  browser_->setSource(QUrl(kHelpRoot + topics_[it->second].page));
  // Has to follow setSource, whose signal may have set the number of another topic on the same
  // page.
  current_ = context;
  Present();
}

void CHelpWindow::ShowContents() {
  browser_->setHtml(ContentsHtml());
  // Directly given HTML has no page name to look up, so the number is reset here.
  current_ = 0;
  Present();
}

// A window that is already open may be behind others, so it is also raised and given the focus.
void CHelpWindow::Present() {
  show();
  raise();
  activateWindow();
}

}  // namespace mw::gui
