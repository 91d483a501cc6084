#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "app/main_frame_model.h"

class QSocketNotifier;

namespace mw::gui {

class CMainFrame;

// One running program per user: a later start with a day file (or -e) hands its request over a local
// socket to the program already running and ends. The socket lives in a directory only its user can
// open, and a connection from another user is dropped before anything it sends is read. The socket is
// a plain Unix-domain socket watched by the event loop, so that a start needs no network library. A
// later start talks only to a socket file of its user's with a program of its user's listening on it,
// so that a listener another user planted while the directory was open to others learns nothing; the
// running program replaces such a socket.
//
// A request is a 4-byte big-endian length and that many bytes: 'O' and an absolute file name, 'D' and
// a date "YYYY-MM-DD" (that day of the running program's diary), or 'E' alone (a request without a
// file). The answer is one byte, 'A' accepted or 'R' refused.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxMessage = 4096;  // the longest request body
  static constexpr char kOpen = 'O', kDiary = 'D', kShell = 'E', kAccepted = 'A', kRefused = 'R';

  struct Options {
    // The directory the socket's own directory is made in; empty: $XDG_RUNTIME_DIR when it is set,
    // else the socket goes in /tmp/mealwright-<uid>.
    QString runtimeDir;
    int timeoutMs = 3000;  // for each wait of a hand-off, and for a client to send its request
  };

  explicit SingleInstance(QObject *parent = nullptr);
  explicit SingleInstance(Options options, QObject *parent = nullptr);
  ~SingleInstance() override;
  SingleInstance(const SingleInstance &) = delete;
  SingleInstance &operator=(const SingleInstance &) = delete;

  // The directory that holds the socket, made (0700) when create is true and it is missing. Empty
  // when it cannot be made or cannot be trusted: not a directory of its own (a symbolic link), or
  // owned by another user. A directory of ours open to others is closed to them first.
  QString SocketDirectory(bool create) const;
  // The socket's path in that directory; empty with it.
  QString SocketPath(bool create) const;

  // As a later start: hands the window's arguments (a day file, made absolute, or -e) to the running
  // program. True when it accepted them; false when no program answers, it refused, or the arguments
  // ask for neither (a start with no arguments makes its own window).
  bool TryHandOff(const std::vector<std::string> &windowArgs);
  // The same for what the whole command line asks for, a diary day included.
  bool TryHandOff(const StartupRequest &request);

  // As the running program: listens for requests. A socket that no one answers on is left over from a
  // program that ended, and is replaced, and so is one of another user. False when another program is
  // listening or the directory cannot be trusted.
  bool Listen();
  bool IsListening() const;

  // Sends a request body and waits for the answer; false on no answer. For the hand-off and tests.
  bool SendRequest(const QByteArray &body);

 signals:
  void openRequested(const QString &path);
  void diaryDayRequested(const QString &isoDate);
  void shellRequested();

 private:
  class Peer;
  void OnNewConnection();
  void OnReadable(Peer *peer);
  void Answer(Peer *peer, char reply);
  bool Probe(const QString &path) const;

  Options options_;
  int listenFd_ = -1;
  QString listenPath_;
  QSocketNotifier *listenNotifier_ = nullptr;
};

// Serves open requests for the frame: listens, then opens each requested day (after any modal dialog
// has closed) and brings the frame to the front. Returns what Listen() returned.
bool ServeOpenRequests(SingleInstance &instance, CMainFrame &frame);

}  // namespace mw::gui
