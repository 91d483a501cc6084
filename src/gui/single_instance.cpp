#include "gui/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QtEndian>
#include <cerrno>

#include "app/main_frame_model.h"
#include "gui/main_frame.h"

namespace mw::gui {
namespace {

constexpr int kHeaderSize = 4;

// The user at the other end of a connected local socket; false when the system cannot say.
bool PeerIsUs(qintptr descriptor) {
  struct ucred cred = {};
  socklen_t length = sizeof cred;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  return length == sizeof cred && cred.uid == ::geteuid();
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
void OpenWhenNoModal(QPointer<CMainFrame> frame, const QString &path) {
  if (!frame) return;
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(250, frame, [frame, path] { OpenWhenNoModal(frame, path); });
    return;
  }
  if (!path.isEmpty()) frame->OpenDocumentFile(path);
  BringToFront(frame);
}

}  // namespace

SingleInstance::SingleInstance(QObject *parent) : SingleInstance(Options{}, parent) {}

SingleInstance::SingleInstance(Options options, QObject *parent)
    : QObject(parent), options_(std::move(options)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();  // removes the socket file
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
  const StartupRequest request = StartupRequestFor(windowArgs);
  QByteArray body;
  switch (request.action) {
    case StartupRequest::Action::kNewDocument:
      return false;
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
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(options_.timeoutMs)) return false;
  QByteArray message(kHeaderSize, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(body.size()), message.data());
  message += body;
  if (socket.write(message) != message.size()) return false;
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(options_.timeoutMs)) return false;
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(options_.timeoutMs)) return false;
  char reply = 0;
  return socket.getChar(&reply) && reply == kAccepted;
}

bool SingleInstance::Probe(const QString &path) const {
  QLocalSocket socket;
  socket.connectToServer(path);
  const bool answered = socket.waitForConnected(options_.timeoutMs);
  socket.abort();
  return answered;
}

bool SingleInstance::Listen() {
  if (IsListening()) return true;
  const QString dir = SocketDirectory(true);
  if (dir.isEmpty()) return false;
  const QString path = dir + QStringLiteral("/instance");
  // Two programs starting together must not both find no one and both listen.
  QLockFile lock(dir + QStringLiteral("/instance.lock"));
  if (!lock.tryLock(options_.timeoutMs)) return false;
  if (QFileInfo::exists(path)) {
    if (Probe(path)) return false;
    QLocalServer::removeServer(path);
  }
  auto *server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    delete server;
    return false;
  }
  connect(server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
  server_ = server;
  return true;
}

bool SingleInstance::IsListening() const {
  return server_ && server_->isListening();
}

void SingleInstance::OnNewConnection() {
  while (QLocalSocket *peer = server_->nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!PeerIsUs(peer->socketDescriptor())) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    // A client that does not finish its request in time is dropped.
    QTimer::singleShot(options_.timeoutMs, peer, [peer] {
      peer->abort();
      peer->deleteLater();
    });
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] { OnReadyRead(peer); });
    if (peer->bytesAvailable() > 0) OnReadyRead(peer);
  }
}

void SingleInstance::OnReadyRead(QLocalSocket *peer) {
  const qint64 available = peer->bytesAvailable();
  if (available < kHeaderSize) return;
  const QByteArray header = peer->peek(kHeaderSize);
  const quint32 length = qFromBigEndian<quint32>(header.constData());
  if (length == 0 || length > static_cast<quint32>(kMaxMessage)) return Answer(peer, kRefused);
  const qint64 total = kHeaderSize + static_cast<qint64>(length);
  if (available < total) return;
  if (available > total) return Answer(peer, kRefused);  // one request per connection
  peer->read(kHeaderSize);
  const QByteArray body = peer->read(length);

  const char kind = body.front();
  const QByteArray name = body.mid(1);
  if (kind == kShell && name.isEmpty()) {
    Answer(peer, kAccepted);
    QMetaObject::invokeMethod(
        this, [this] { emit shellRequested(); }, Qt::QueuedConnection);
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

void SingleInstance::Answer(QLocalSocket *peer, char reply) {
  disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
  peer->write(&reply, 1);
  peer->disconnectFromServer();  // after the answer has been written
}

bool ServeOpenRequests(SingleInstance &instance, CMainFrame &frame) {
  QPointer<CMainFrame> target(&frame);
  QObject::connect(&instance, &SingleInstance::openRequested, &frame,
                   [target](const QString &path) { OpenWhenNoModal(target, path); });
  QObject::connect(&instance, &SingleInstance::shellRequested, &frame,
                   [target] { OpenWhenNoModal(target, QString()); });
  return instance.Listen();
}

}  // namespace mw::gui
