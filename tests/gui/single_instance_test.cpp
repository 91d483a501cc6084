// One running program per user: a later start hands its day file to the running one over a local
// socket in a directory only the user can open.
#include "gui/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>

#include "app/program_state.h"
#include "data/diet_document.h"
#include "gui/application.h"
#include "gui/doc_window.h"
#include "gui/main_frame.h"
#include "platform/scripted_ui.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace mw::gui {
namespace {

using Options = SingleInstance::Options;

// The later start blocks while it waits for its answer, so it runs on a thread of its own while this
// one serves the socket.
template <class F>
auto OnOtherThread(F f) {
  // A blocking get() straight away would stop this thread's event loop, and the socket served here
  // could then never answer the other side.
  auto future = std::async(std::launch::async, std::move(f));
  // qWaitFor runs the event loop between checks, and wait_for with zero seconds only looks at the
  // future without blocking.
  const bool done = QTest::qWaitFor(
      [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000);
  // Not an ASSERT, because the function returns a value. After a timeout the failure is recorded,
  // but get() still waits for f to end.
  EXPECT_TRUE(done) << "the other side never finished";
  return future.get();
}

bool HandOff(const Options &options, std::vector<std::string> args) {
  // The lambda copies its arguments, and the later start is built inside it, so the object lives
  // on the thread that uses it.
  return OnOtherThread([options, args] {
    SingleInstance later(options);
    return later.TryHandOff(args);
  });
}

// Sends raw bytes and returns the first byte of the answer, or 0 when the connection closed without one.
char SendRaw(const QString &socketPath, QByteArray bytes) {
  // The socket is created on the thread that waits on it, with its own copies of the path and the
  // bytes.
  return OnOtherThread([socketPath, bytes] {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // '?' differs from 'A', 'R' and 0, so a failed connection cannot pass for an answer that a
    // test expects.
    if (!socket.waitForConnected(2000)) return '?';
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    // waitForReadyRead fails both when the peer disconnects and when two seconds pass, so 0 also
    // covers a server that stays silent.
    while (socket.bytesAvailable() < 1)
      if (!socket.waitForReadyRead(2000)) return '\0';
    char c = 0;
    socket.getChar(&c);
    return c;
  });
}

// Puts the body's length in front as four big-endian bytes: "E" becomes 00 00 00 01 45, and an
// empty body becomes four zero bytes.
QByteArray Framed(const QByteArray &body) {
  QByteArray header(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(body.size()), header.data());
  return header + body;
}

// The hand-off's answer comes first and the signal after it, often while the test waited for the answer.
bool Fired(QSignalSpy &spy) {
  // spy.wait() only sees a signal that arrives after the call, so one that has already been
  // recorded must be looked for first.
  return !spy.isEmpty() || spy.wait(2000);
}

// lstat reports on a link itself and not on its target. If it fails, the mode stays 0, which is
// neither a directory nor a socket.
mode_t ModeOf(const QString &path) {
  struct stat st = {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_mode;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  // Each test gets a fresh runtime directory, so it cannot meet the socket of a program the user
  // really has running, or one from another test.
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    options_.runtimeDir = runtime_.path();
    options_.timeoutMs = 1000;
  }
  // The expected names are spelled out here and not asked of SingleInstance, so that a changed
  // socket path shows up as a failure.
  QString SocketDir() const { return runtime_.path() + "/mealwright"; }
  QString SocketPath() const { return SocketDir() + "/instance"; }

  // Removed with its contents when the fixture goes, which is after the SingleInstance objects
  // local to a test body.
  QTemporaryDir runtime_;
  Options options_;
};

TEST_F(SingleInstanceTest, ListensInADirectoryOnlyItsUserCanOpen) {
  SingleInstance running(options_);
  ASSERT_TRUE(running.Listen());
  EXPECT_EQ(running.SocketPath(false), SocketPath());
  const mode_t dir = ModeOf(SocketDir());
  EXPECT_TRUE(S_ISDIR(dir));
  // The mask leaves only the permission bits, since st_mode holds the file type as well.
  EXPECT_EQ(dir & 0777, 0700u);
  EXPECT_TRUE(S_ISSOCK(ModeOf(SocketPath())));
}

TEST_F(SingleInstanceTest, ALaterStartHandsItsRequestToTheRunningOne) {
  SingleInstance running(options_);
  ASSERT_TRUE(running.Listen());
  QTemporaryDir work;
  // Restores the working directory even when an ASSERT leaves the test early. Being declared after
  // work, it is destroyed first, so the process has left that directory before it is removed.
  struct WorkingDir {
    QString old = QDir::currentPath();
    ~WorkingDir() { QDir::setCurrent(old); }
  } restore;
  // The working directory belongs to the whole process, so the later start on the other thread
  // sees this one too.
  QDir::setCurrent(work.path());

  struct Case {
    std::vector<std::string> args;
    bool handedOff;
    QString opened;  // relative to the later start's working directory; empty: none
    bool shell;
  };
  const Case cases[] = {
      {{"day.ffa"}, true, "day.ffa", false},
      {{"my", "day.ffa"}, true, "my day.ffa", false},  // a name with a blank, as the old command line had
      {{work.path().toStdString() + "/abs.ffa"}, true, "abs.ffa", false},
      {{"-e"}, true, {}, true},
      {{"/E"}, true, {}, true},
      {{}, false, {}, false},  // a plain start makes its own window
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    // New spies for each case start the counts at zero, so signals of an earlier case do not add
    // to them.
    QSignalSpy opened(&running, &SingleInstance::openRequested);
    QSignalSpy shell(&running, &SingleInstance::shellRequested);
    EXPECT_EQ(HandOff(options_, c.args), c.handedOff);
    // What was handed off arrives as a signal; what was not sends nothing.
    if (!c.opened.isEmpty()) {
      EXPECT_TRUE(opened.count() > 0 || opened.wait(5000));
    }
    if (c.shell) {
      EXPECT_TRUE(shell.count() > 0 || shell.wait(5000));
    }
    if (c.opened.isEmpty()) {
      EXPECT_EQ(opened.count(), 0);
    } else {
      ASSERT_EQ(opened.count(), 1);
      // filePath() puts a relative name below the working directory: "my" and "day.ffa" must
      // arrive as the single path work/my day.ffa. For the absolute argument the same expression
      // gives back the path that was passed in.
      EXPECT_EQ(opened.at(0).at(0).toString(), QDir(work.path()).filePath(c.opened));
    }
    EXPECT_EQ(shell.count(), c.shell ? 1 : 0);
  }
}

TEST_F(SingleInstanceTest, NoRunningProgramMeansNoHandOff) {
  // Nothing has called Listen() in this runtime directory, so even requests that could be handed
  // off must report false.
  EXPECT_FALSE(HandOff(options_, {"day.ffa"}));
  EXPECT_FALSE(HandOff(options_, {"-e"}));
}

TEST_F(SingleInstanceTest, ASecondListenerDoesNotTakeOverTheSocket) {
  SingleInstance first(options_);
  ASSERT_TRUE(first.Listen());
  SingleInstance second(options_);
  EXPECT_FALSE(second.Listen());
  // Refusing the second listener is not enough: the signal must still reach the first, which shows
  // that its socket was left in place.
  QSignalSpy shell(&first, &SingleInstance::shellRequested);
  EXPECT_TRUE(HandOff(options_, {"-e"}));
  EXPECT_TRUE(Fired(shell));
}

TEST_F(SingleInstanceTest, ASocketLeftByAProgramThatEndedIsReplaced) {
  ASSERT_TRUE(QDir().mkdir(SocketDir()));
  // mkdir is subject to the umask, so the mode is set explicitly.
  ASSERT_EQ(::chmod(QFile::encodeName(SocketDir()).constData(), 0700), 0);
  // A socket file that no one listens on any more.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // Zeroing the address also supplies the NUL that ends the path copied in below.
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(SocketPath());
  std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  // bind() creates the socket file. listen() is not called, and closing the descriptor leaves the
  // file behind, so later connections are refused.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
  ::close(fd);
  ASSERT_TRUE(S_ISSOCK(ModeOf(SocketPath())));
  // The mere presence of the file must not count as a running program.
  EXPECT_FALSE(HandOff(options_, {"-e"}));

  SingleInstance running(options_);
  // Listen() has to get past the leftover file, and the hand-off below proves that the name now
  // leads to a live listener.
  ASSERT_TRUE(running.Listen());
  QSignalSpy shell(&running, &SingleInstance::shellRequested);
  EXPECT_TRUE(HandOff(options_, {"-e"}));
  EXPECT_TRUE(Fired(shell));
}

TEST_F(SingleInstanceTest, MalformedRequestsAreRefused) {
  options_.timeoutMs = 300;  // the server drops a client that stops halfway this soon
  SingleInstance running(options_);
  ASSERT_TRUE(running.Listen());
  QSignalSpy opened(&running, &SingleInstance::openRequested);
  QSignalSpy shell(&running, &SingleInstance::shellRequested);

  // With its kind and slash the body is kMaxMessage + 2 bytes long. It is otherwise a well-formed
  // open request, so only the length can be the reason for refusal.
  QByteArray tooLong = Framed("O/" + QByteArray(SingleInstance::kMaxMessage, 'a'));
  QByteArray hugeHeader(4, '\0');
  // Only the four header bytes are sent, so the expected 'R' has to come from the announced
  // length, without waiting for a body.
  qToBigEndian<quint32>(0x7fffffff, hugeHeader.data());
  struct Case {
    const char *what;
    QByteArray bytes;
    // 'R' is a refusal; 0 means the connection ended without an answer, as expected for input that
    // stops halfway.
    char answer;
  };
  // The name with a NUL needs its explicit length, or the array would end at that NUL. The last
  // case keeps 8 of 17 bytes: the header, which announces 13, and only "O/tm" of the body.
  const Case cases[] = {
      {"empty body", Framed({}), 'R'},
      {"body over the limit", tooLong, 'R'},
      {"length over the limit, no body", hugeHeader, 'R'},
      {"unknown kind", Framed("X/tmp/day.ffa"), 'R'},
      {"relative name", Framed("Oday.ffa"), 'R'},
      {"open without a name", Framed("O"), 'R'},
      {"name with a NUL", Framed(QByteArray("O/tmp/a\0b.ffa", 14)), 'R'},
      {"shell request with a name", Framed("E/tmp/day.ffa"), 'R'},
      {"diary day that is no date", Framed("D2026-02-30"), 'R'},
      {"diary day with a path", Framed("D/tmp/2026-12-25"), 'R'},
      {"two requests at once", Framed("E") + Framed("E"), 'R'},
      {"header cut short", QByteArray("\0\0", 2), '\0'},
      {"body cut short", Framed("O/tmp/day.ffa").left(8), '\0'},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendRaw(SocketPath(), c.bytes), c.answer);
  }
  // Delivers what is still queued, so that a signal sent by mistake is counted before the checks.
  QApplication::processEvents();
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(shell.count(), 0);

  // Still serving.
  EXPECT_EQ(SendRaw(SocketPath(), Framed("O/tmp/day.ffa")), 'A');
  ASSERT_TRUE(Fired(opened));
  EXPECT_EQ(opened.at(0).at(0).toString(), "/tmp/day.ffa");
}

TEST_F(SingleInstanceTest, ADirectoryThatCannotBeTrustedIsNotUsed) {
  // A link in place of the directory, even to a private directory of ours.
  QTemporaryDir elsewhere;
  // The link's target has the right owner and mode, so the link itself is the only ground for
  // refusing it.
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0700), 0);
  ASSERT_TRUE(QFile::link(elsewhere.path(), SocketDir()));
  SingleInstance linked(options_);
  EXPECT_TRUE(linked.SocketDirectory(true).isEmpty());
  EXPECT_FALSE(linked.Listen());
  // Nothing may have been created through the link either.
  EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + "/instance"));
  // Removes the link and not its target, which frees the name for a real directory.
  ASSERT_TRUE(QFile::remove(SocketDir()));

  // A directory of ours that others could open is closed to them.
  ASSERT_TRUE(QDir().mkdir(SocketDir()));
  ASSERT_EQ(::chmod(QFile::encodeName(SocketDir()).constData(), 0755), 0);
  SingleInstance open(options_);
  EXPECT_TRUE(open.Listen());
  // Too wide a mode on a directory of our own is repaired from 0755 to 0700, whereas a link or
  // another user's directory is refused.
  EXPECT_EQ(ModeOf(SocketDir()) & 0777, 0700u);

  if (::geteuid() == 0) {  // only root can hand a directory to another user
    QTemporaryDir other;
    const QString dir = other.path() + "/mealwright";
    ASSERT_TRUE(QDir().mkdir(dir));
    ASSERT_EQ(::chown(QFile::encodeName(dir).constData(), 65534, 65534), 0);
    SingleInstance foreign(Options{other.path(), 1000});
    EXPECT_TRUE(foreign.SocketDirectory(true).isEmpty());
    EXPECT_FALSE(foreign.Listen());
  }
}

// Another user listens on the socket's name, planted while the directory was open to others. The
// listener runs in a child process as that user and reports every byte it is sent.
class ForeignListener {
 public:
  static constexpr uid_t kOtherUser = 65534;

  explicit ForeignListener(const QString &socketPath) {
    // The child writes one byte to ready once it listens, and copies what clients send into
    // report_. If a pipe cannot be made, pid_ stays -1 and Listening() is false.
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(report_) != 0) return;
    const QByteArray path = QFile::encodeName(socketPath);
    pid_ = ::fork();
    // The child makes plain system calls and leaves through _exit, so the test program's exit
    // handlers do not run a second time in it.
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(report_[0]);
      // The group goes first: once the user id is given up, the process may no longer change its
      // group. The socket file made afterwards belongs to the other user.
      if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(2);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr = {};
      addr.sun_family = AF_UNIX;
      std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
      if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0)
        ::_exit(3);
      // Sent only after listen() has succeeded, so the parent cannot try to connect too early.
      if (::write(ready[1], "r", 1) != 1) ::_exit(4);
      for (;;) {
        const int peer = ::accept(fd, nullptr, nullptr);
        if (peer < 0) continue;
        char buf[256];
        const ssize_t n = ::read(peer, buf, sizeof buf);
        if (n > 0 && ::write(report_[1], buf, static_cast<std::size_t>(n)) < 0) ::_exit(5);
        // The same byte a real program answers on success, so a later start that relied on it
        // would report a hand-off.
        if (::write(peer, "A", 1) < 0) ::_exit(6);
        ::close(peer);
      }
    }
    ::close(ready[1]);
    ::close(report_[1]);
    char c = 0;
    // The parent has closed its own write end, so if the child exits early this read returns 0
    // instead of blocking.
    listening_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~ForeignListener() {
    // The check matters: kill() with -1 would signal every process that this user may signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(report_[0]);
  }
  bool Listening() const { return listening_; }
  // What it was sent, once it has gone.
  QByteArray Received() {
    // Ending the child closes the last write end of the report pipe, without which the read loop
    // below would never see the end. Bytes already written stay readable.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      // Keeps the destructor from signalling a process id that has been reaped and may be in use
      // again.
      pid_ = -1;
    }
    QByteArray all;
    char buf[256];
    for (ssize_t n; (n = ::read(report_[0], buf, sizeof buf)) > 0;) all.append(buf, n);
    return all;
  }

 private:
  pid_t pid_ = -1;
  int report_[2] = {-1, -1};
  bool listening_ = false;
};

TEST_F(SingleInstanceTest, AListenerOfAnotherUserIsToldNothingAndReplaced) {
  // Changing the user id and giving files away need root, so other users skip the test instead of
  // failing it.
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to listen as another user";
  // The directory was left open to everyone, as another version or a careless setup might.
  ASSERT_EQ(::chmod(QFile::encodeName(runtime_.path()).constData(), 0755), 0);
  ASSERT_TRUE(QDir().mkdir(SocketDir()));
  ASSERT_EQ(::chmod(QFile::encodeName(SocketDir()).constData(), 0777), 0);
  for (bool fileMadeOurs : {false, true}) {
    SCOPED_TRACE(fileMadeOurs ? "socket file handed to the user" : "socket file of the other user");
    // Clears the socket left by the previous round; in the first round there is nothing to remove,
    // and the result is ignored.
    QFile::remove(SocketPath());
    // Listen() closed the directory to 0700 in the previous round, so it is opened again for the
    // other user to bind in it.
    ASSERT_EQ(::chmod(QFile::encodeName(SocketDir()).constData(), 0777), 0);
    ForeignListener foreign(SocketPath());
    ASSERT_TRUE(foreign.Listening());
    // Only the program listening can then tell whose it is.
    if (fileMadeOurs) {
      ASSERT_EQ(::lchown(QFile::encodeName(SocketPath()).constData(), 0, 0), 0);
    }

    // The foreign listener answers 'A' to whoever connects, so false here means that its answer
    // was not taken as a hand-off.
    EXPECT_FALSE(HandOff(options_, {"/home/me/private.ffa"})) << "the later start opens its own window";
    SingleInstance running(options_);
    EXPECT_TRUE(running.Listen()) << "the running program takes the socket's name back";
    EXPECT_EQ(ModeOf(SocketDir()) & 0777, 0700u);
    QSignalSpy shell(&running, &SingleInstance::shellRequested);
    EXPECT_TRUE(HandOff(options_, {"-e"}));
    EXPECT_TRUE(Fired(shell));
    // Checked last, so it covers both hand-offs of the round, the private path as well as "-e".
    EXPECT_EQ(foreign.Received(), QByteArray()) << "not one byte went to the other user";
  }
}

// ---------------------------------------------------------------- with the program's frame

class SingleInstanceFrameTest : public SingleInstanceTest {
 protected:
  // The profile must be stored before the application starts, and the frame must exist before the
  // instance is connected to it.
  void SetUp() override {
    SingleInstanceTest::SetUp();
    ASSERT_TRUE(work_.isValid());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
    // A returning user's profile, so that a day's first display asks nothing.
    CSettingsStore store(work_.filePath("ATH.INI").toStdString());
    test::StoreProfile(store);
    CommandLine cl;
    cl.settingsFile = work_.filePath("ATH.INI").toStdString();
    cl.windowArgs = {"-e"};  // started by the desktop: no day
    AppOptions options;
    options.screenHeight = 768;
    options.ui = &ui_;
    app_ = std::make_unique<CAthApp>(cl, options);
    ASSERT_TRUE(app_->InitInstance());
    instance_ = std::make_unique<SingleInstance>(options_);
    ASSERT_TRUE(ServeOpenRequests(*instance_, *app_->MainFrame()));
  }
  void TearDown() override {
    // Reverse order of setup: the instance serves the frame, so it goes before the application
    // that owns the frame. The working directory is left before work_ is removed.
    instance_.reset();
    app_.reset();
    QApplication::processEvents();
    QDir::setCurrent(oldDir_);
  }
  // Returns the absolute path, which tests compare with the open windows. The file is closed, and
  // so fully written, when f goes out of scope.
  QString WriteDay(const QString &name) {
    CDay day;
    day.Meal(kBreakfast).Add(CFood(0, 244));
    QFile f(work_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = DayDocumentBytes(day);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return f.fileName();
  }
  QStringList OpenFiles() const {
    QStringList files;
    for (CDocWindow *doc : app_->MainFrame()->Documents()) files << doc->FilePath();
    return files;
  }

  QTemporaryDir work_;
  QString oldDir_;
  // The application keeps a pointer to this, so it is declared before app_ and outlives it.
  ScriptedUi ui_;
  std::unique_ptr<CAthApp> app_;
  std::unique_ptr<SingleInstance> instance_;
};

TEST_F(SingleInstanceFrameTest, TheRunningProgramOpensAHandedDay) {
  ASSERT_TRUE(OpenFiles().isEmpty());
  const QString path = WriteDay("monday.ffa");
  EXPECT_TRUE(HandOff(options_, {"monday.ffa"}));
  // The answer to the hand-off does not wait for the window, so the list of open files is polled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return OpenFiles() == QStringList{path}; }, 3000)) << OpenFiles().size();

  // The same day again only comes to the front.
  QSignalSpy again(instance_.get(), &SingleInstance::openRequested);
  EXPECT_TRUE(HandOff(options_, {path.toStdString()}));
  EXPECT_TRUE(again.count() > 0 || again.wait(5000));
  EXPECT_EQ(OpenFiles(), QStringList{path});
}

TEST_F(SingleInstanceFrameTest, ADayHandedUnderAModalDialogOpensWhenItCloses) {
  const QString path = WriteDay("tuesday.ffa");
  QDialog modal(app_->MainFrame());
  modal.setWindowModality(Qt::ApplicationModal);
  // show() returns at once, unlike exec(), so the test can go on while the dialog blocks the
  // program.
  modal.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &modal);

  QSignalSpy requested(instance_.get(), &SingleInstance::openRequested);
  EXPECT_TRUE(HandOff(options_, {"tuesday.ffa"}));
  EXPECT_TRUE(requested.count() > 0 || requested.wait(5000));
  // The signal has already arrived, so the request is known and being held back, not merely late.
  EXPECT_TRUE(OpenFiles().isEmpty()) << "not while the dialog is open";
  modal.close();
  // No second hand-off is made: closing the dialog alone must let the held day open.
  EXPECT_TRUE(QTest::qWaitFor([&] { return OpenFiles() == QStringList{path}; }, 3000));
}

TEST_F(SingleInstanceFrameTest, TheRunningProgramOpensAHandedDiaryDay) {
  const QString path = WriteDay("2026-12-24.ffa");
  StartupRequest request = StartupRequestFor(ParseCommandLine({"--date", "2026-12-24"}), LocalToday());
  EXPECT_TRUE(OnOtherThread([this, request] { return SingleInstance(options_).TryHandOff(request); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return OpenFiles() == QStringList{path}; }, 3000)) << OpenFiles().size();
  // A day without a file opens in the running program's diary folder, empty.
  request.diaryDay = {2026, 12, 25};
  EXPECT_TRUE(OnOtherThread([this, request] { return SingleInstance(options_).TryHandOff(request); }));
  const QString empty = work_.filePath("2026-12-25.ffa");
  EXPECT_TRUE(QTest::qWaitFor([&] { return OpenFiles() == QStringList({path, empty}); }, 3000));
  // Opening a day that has no file must not create one.
  EXPECT_FALSE(QFile::exists(empty));
}

}  // namespace
}  // namespace mw::gui
