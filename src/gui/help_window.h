#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <vector>

class QTextBrowser;
class QPushButton;

namespace mw::gui {

// One help topic: the page of a context number and its title for the contents.
struct HelpTopic {
  unsigned context = 0;
  QString page;  // file name below :/help/
  QString title;
};

// The topics of help/map.txt, in the file's order: lines "<context>\t<page>\t<title>", "#" comments.
std::vector<HelpTopic> LoadHelpTopics();

// The help viewer: one window for the whole program over the compiled-in pages, opened at the page
// of a context number. A context without a page of its own shows the contents.
class CHelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit CHelpWindow(QWidget *parent = nullptr);

  void ShowContext(unsigned context);
  void ShowContents();
  // The context whose page is shown, 0 for the contents.
  unsigned CurrentContext() const { return current_; }
  QTextBrowser *Browser() const { return browser_; }
  const std::vector<HelpTopic> &Topics() const { return topics_; }
  // The HTML of the contents page.
  QString ContentsHtml() const;

 private:
  void Present();

  std::vector<HelpTopic> topics_;
  std::map<unsigned, std::size_t> byContext_;
  QTextBrowser *browser_;
  QPushButton *back_, *forward_;
  unsigned current_ = 0;
};

}  // namespace mw::gui
