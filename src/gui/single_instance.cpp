#include "gui/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <functional>

#include "app/main_frame_model.h"
#include "gui/main_frame.h"

namespace mw::gui {
namespace {

constexpr int kHeaderSize = 4;

// The user at the other end of a connected local socket; false when the system cannot say.
bool PeerIsUs(int descriptor) {
  struct ucred cred = {};
  socklen_t length = sizeof cred;
  if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  return length == sizeof cred && cred.uid == ::geteuid();
}

bool SocketAddress(const QString &path, sockaddr_un &addr) {
  const QByteArray native = QFile::encodeName(path);
  addr = {};
  addr.sun_family = AF_UNIX;
  if (native.isEmpty() || static_cast<std::size_t>(native.size()) >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
  return true;
}

// A socket file the user made: one another user made while the directory was open to others could be
// that user's listener.
bool OwnSocketFile(const QByteArray &native) {
  struct stat st = {};
  return ::lstat(native.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

// A socket connected to the one at path, each later send and receive on it limited to timeoutMs;
// -1 when no one listens there. Only a socket file of the user's, with a program of the user's
// listening on it, is taken: nothing is sent to another user's listener, since a request names the
// user's files.
int ConnectTo(const QString &path, int timeoutMs) {
  sockaddr_un addr;
  if (!SocketAddress(path, addr) || !OwnSocketFile(QFile::encodeName(path))) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  timeval limit = {};
  limit.tv_sec = timeoutMs / 1000;
  limit.tv_usec = (timeoutMs % 1000) * 1000;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0 || !PeerIsUs(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QString DefaultRuntimeDir() {
  const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (xdg.startsWith(u'/') && QFileInfo(xdg).isDir()) return xdg;
  return {};
}

void BringToFront(CMainFrame *frame) {
  frame->setWindowState((frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  frame->show();
  frame->raise();
  frame->activateWindow();
}

// A day opened under a modal dialog would change the view that dialog works on: wait for it to close.
void WhenNoModal(QPointer<CMainFrame> frame, std::function<void(CMainFrame &)> open) {
  if (!frame) return;
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(250, frame, [frame, open] { WhenNoModal(frame, open); });
    return;
  }
  if (open) open(*frame);
  BringToFront(frame);
}

}  // namespace

// One connection of a later start: its socket, what it has sent so far, and the event loop's watch
// on it. Deleting it closes the connection.
class SingleInstance::Peer : public QObject {
 public:
  Peer(int socket, QObject *parent)
      : QObject(parent), fd(socket), notifier(new QSocketNotifier(socket, QSocketNotifier::Read)) {}
  ~Peer() override {
    delete notifier;
    ::close(fd);
  }
  Peer(const Peer &) = delete;
  Peer &operator=(const Peer &) = delete;

  const int fd;
  QSocketNotifier *const notifier;
  QByteArray received;
};

SingleInstance::SingleInstance(QObject *parent) : SingleInstance(Options{}, parent) {}

SingleInstance::SingleInstance(Options options, QObject *parent)
    : QObject(parent), options_(std::move(options)) {}

SingleInstance::~SingleInstance() {
  if (listenFd_ < 0) return;
  delete listenNotifier_;
  ::close(listenFd_);
  ::unlink(QFile::encodeName(listenPath_).constData());
}

QString SingleInstance::SocketDirectory(bool create) const {
  QString base = options_.runtimeDir.isEmpty() ? DefaultRuntimeDir() : options_.runtimeDir;
  const QString dir = base.isEmpty() ? QStringLiteral("/tmp/mealwright-%1").arg(::geteuid())
                                     : base + QStringLiteral("/mealwright");
  const QByteArray native = QFile::encodeName(dir);
  if (create && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
  // Checked through the opened directory itself, so that a link swapped in between cannot mislead.
  const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st = {};
  bool trusted = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  if (trusted && (st.st_mode & 0777) != 0700) trusted = ::fchmod(fd, 0700) == 0;
  ::close(fd);
  return trusted ? dir : QString();
}

QString SingleInstance::SocketPath(bool create) const {
  const QString dir = SocketDirectory(create);
  return dir.isEmpty() ? QString() : dir + QStringLiteral("/instance");
}

bool SingleInstance::TryHandOff(const std::vector<std::string> &windowArgs) {
  return TryHandOff(StartupRequestFor(windowArgs));
}

bool SingleInstance::TryHandOff(const StartupRequest &request) {
  QByteArray body;
  switch (request.action) {
    case StartupRequest::Action::kNewDocument:
      return false;
    case StartupRequest::Action::kOpenDiaryDay:
      if (!request.diaryDay.IsValid()) return false;
      body.append(kDiary);
      body.append(QByteArray::fromStdString(request.diaryDay.Iso()));
      break;
    case StartupRequest::Action::kShellRequest:
      body.append(kShell);
      break;
    case StartupRequest::Action::kOpenFile: {
      const QString name = QFile::decodeName(QByteArray::fromStdString(request.path));
      body.append(kOpen);
      body.append(QFile::encodeName(QFileInfo(name).absoluteFilePath()));
      break;
    }
  }
  if (body.size() > kMaxMessage) return false;
  return SendRequest(body);
}

bool SingleInstance::SendRequest(const QByteArray &body) {
  const QString path = SocketPath(false);
  if (path.isEmpty()) return false;
  const int fd = ConnectTo(path, options_.timeoutMs);
  if (fd < 0) return false;
  QByteArray message(kHeaderSize, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(body.size()), message.data());
  message += body;
  bool sent = true;
  for (qsizetype done = 0; sent && done < message.size();) {
    const ssize_t n =
        ::send(fd, message.constData() + done, static_cast<std::size_t>(message.size() - done), MSG_NOSIGNAL);
    if (n > 0)
      done += n;
    else if (n < 0 && errno != EINTR)
      sent = false;
  }
  char reply = 0;
  ssize_t got = -1;
  if (sent) do
      got = ::recv(fd, &reply, 1, 0);
    while (got < 0 && errno == EINTR);
  ::close(fd);
  return got == 1 && reply == kAccepted;
}

bool SingleInstance::Probe(const QString &path) const {
  const int fd = ConnectTo(path, options_.timeoutMs);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool SingleInstance::Listen() {
  if (IsListening()) return true;
  const QString dir = SocketDirectory(true);
  if (dir.isEmpty()) return false;
  const QString path = dir + QStringLiteral("/instance");
  // Two programs starting together must not both find no one and both listen.
  QLockFile lock(dir + QStringLiteral("/instance.lock"));
  if (!lock.tryLock(options_.timeoutMs)) return false;
  const QByteArray native = QFile::encodeName(path);
  // Only a program of the user's keeps the socket; anything else in its place is removed.
  struct stat st = {};
  if (::lstat(native.constData(), &st) == 0) {
    if (Probe(path)) return false;
    ::unlink(native.constData());
  }
  sockaddr_un addr;
  if (!SocketAddress(path, addr)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0 ||
      ::chmod(native.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    ::close(fd);
    ::unlink(native.constData());
    return false;
  }
  listenFd_ = fd;
  listenPath_ = path;
  listenNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(listenNotifier_, &QSocketNotifier::activated, this, &SingleInstance::OnNewConnection);
  return true;
}

bool SingleInstance::IsListening() const {
  return listenFd_ >= 0;
}

void SingleInstance::OnNewConnection() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none left
    }
    auto *peer = new Peer(fd, this);
    if (!PeerIsUs(fd)) {
      delete peer;
      continue;
    }
    // A client that does not finish its request in time is dropped.
    QTimer::singleShot(options_.timeoutMs, peer, [peer] { peer->deleteLater(); });
    connect(peer->notifier, &QSocketNotifier::activated, this, [this, peer] { OnReadable(peer); });
  }
}

void SingleInstance::OnReadable(Peer *peer) {
  // Enough to see a whole request and whether anything follows it.
  constexpr qsizetype kEnough = 2 * kHeaderSize + kMaxMessage;
  bool ended = false;
  while (peer->received.size() < kEnough) {
    char buf[4096];
    const ssize_t n = ::recv(peer->fd, buf, sizeof buf, 0);
    if (n > 0) {
      peer->received.append(buf, n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
      break;
    }
  }
  const QByteArray &in = peer->received;
  // An incomplete request is waited for until the client closes or its time is up.
  auto incomplete = [peer, ended] {
    if (ended) {
      peer->notifier->setEnabled(false);
      peer->deleteLater();
    }
  };
  if (in.size() < kHeaderSize) return incomplete();
  const quint32 length = qFromBigEndian<quint32>(in.constData());
  if (length == 0 || length > static_cast<quint32>(kMaxMessage)) return Answer(peer, kRefused);
  const qsizetype total = kHeaderSize + static_cast<qsizetype>(length);
  if (in.size() < total) return incomplete();
  if (in.size() > total) return Answer(peer, kRefused);  // one request per connection
  const QByteArray body = in.mid(kHeaderSize, length);

  const char kind = body.front();
  const QByteArray name = body.mid(1);
  if (kind == kShell && name.isEmpty()) {
    Answer(peer, kAccepted);
    QMetaObject::invokeMethod(
        this, [this] { emit shellRequested(); }, Qt::QueuedConnection);
  } else if (kind == kDiary && CalendarDate::FromIso(name.toStdString())) {
    Answer(peer, kAccepted);
    const QString iso = QString::fromLatin1(name);
    QMetaObject::invokeMethod(
        this, [this, iso] { emit diaryDayRequested(iso); }, Qt::QueuedConnection);
  } else if (kind == kOpen && name.startsWith('/') && !name.contains('\0')) {
    // Answered first, so that the later start can end while the day opens here.
    Answer(peer, kAccepted);
    const QString path = QFile::decodeName(name);
    QMetaObject::invokeMethod(
        this, [this, path] { emit openRequested(path); }, Qt::QueuedConnection);
  } else {
    Answer(peer, kRefused);
  }
}

void SingleInstance::Answer(Peer *peer, char reply) {
  peer->notifier->setEnabled(false);
  ssize_t n;
  do n = ::send(peer->fd, &reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  while (n < 0 && errno == EINTR);
  peer->deleteLater();  // closes the connection after the answer
}

bool ServeOpenRequests(SingleInstance &instance, CMainFrame &frame) {
  QPointer<CMainFrame> target(&frame);
  QObject::connect(&instance, &SingleInstance::openRequested, &frame, [target](const QString &path) {
    WhenNoModal(target, [path](CMainFrame &f) { f.OpenDocumentFile(path); });
  });
  QObject::connect(&instance, &SingleInstance::diaryDayRequested, &frame, [target](const QString &iso) {
    const CalendarDate day = CalendarDate::FromIso(iso.toStdString()).value_or(CalendarDate{});
    WhenNoModal(target, [day](CMainFrame &f) { f.OpenDiaryDay(day); });
  });
  QObject::connect(&instance, &SingleInstance::shellRequested, &frame, [target] { WhenNoModal(target, {}); });
  return instance.Listen();
}

}  // namespace mw::gui
