#include "platform/qt/SingleInstance.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QThread>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include "platform/Paths.h"
#include "platform/qt/QtStrings.h"

namespace {

constexpr int kConnectTimeout = 2000;  // ms a later start waits for the running one
constexpr int kReplaceWait = 10000;    // ms a start waits for its program file's replacement
constexpr int kReplaceStep = 50;

}  // namespace

TSingleInstance::TSingleInstance(const std::string& name)
    : FSocketPath(GetTempFolder() + name),
      FLock(std::make_unique<QLockFile>(ToQString(FSocketPath + ".lock")))
{
    // Only a lock whose process has ended is stale, however long the editor runs.
    FLock->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::Owned() const { return FLock->isLocked(); }

bool TSingleInstance::Acquire()
{
    if (Owned())
        return true;
    if (!FLock->tryLock(0))
        return false;
    // Holding the lock, a socket file left behind is surely stale. Without the socket the
    // editor still runs; only a later start cannot bring it to the front.
    const QString path = ToQString(FSocketPath);
    QLocalServer::removeServer(path);
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(path))
        return true;
    connect(FServer.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = FServer->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
        emit ActivationRequested();
    });
    return true;
}

bool TSingleInstance::ActivateRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(ToQString(FSocketPath));
    if (!socket.waitForConnected(kConnectTimeout))
        return false;
    socket.disconnectFromServer();
    return true;
}

// Not blocking: a FIFO in the program's place must not make the lock wait for a writer.
TProgramFileLock::TProgramFileLock(const std::string& path)
    : FFd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{}

TProgramFileLock::~TProgramFileLock()
{
    if (FFd >= 0)
        close(FFd);
}

bool TProgramFileLock::LockShared()
{
    if (FFd < 0)
        return false;
    for (int waited = 0;; waited += kReplaceStep) {
        if (flock(FFd, LOCK_SH | LOCK_NB) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kReplaceWait)
            return false;
        QThread::msleep(kReplaceStep);
    }
}

bool TProgramFileLock::TryLockExclusive() { return FFd >= 0 && flock(FFd, LOCK_EX | LOCK_NB) == 0; }
