#include "CSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// The id is free text: the names on disk are a hash of it and the user.
QString InstanceKey(const QString& appId)
{
    const QByteArray seed = appId.toUtf8() + '-' + QByteArray::number(qulonglong(getuid()));
    return QStringLiteral("zelvio-")
        + QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(16));
}

QString LockFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

}  // namespace

CSingleInstance::CSingleInstance(const QString& appId, QObject* parent)
    : QObject(parent),
      m_strSocketName(InstanceKey(appId)),
      m_strLockPath(LockFolder() + QLatin1Char('/') + InstanceKey(appId) + QStringLiteral(".lock"))
{
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::isRunning()
{
    if (m_bChecked)
        return m_bRunning;
    m_bChecked = true;
    m_lock = std::make_unique<QLockFile>(m_strLockPath);
    // A lock left by a process that died is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            m_bRunning = true;
            return true;
        }
        // A folder we cannot write: nothing to share, run alone.
        return false;
    }
    Listen();
    return false;
}

void CSingleInstance::Listen()
{
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name is a dead instance's.
    QLocalServer::removeServer(m_strSocketName);
    if (!m_pServer->listen(m_strSocketName))
        return;
    connect(m_pServer, &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
                while (socket->canReadLine())
                    emit messageReceived(QString::fromUtf8(socket->readLine()).trimmed());
            });
        }
    });
}

bool CSingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    if (!isRunning())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_strSocketName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray line = message.toUtf8();
    line.replace('\n', ' ');
    socket.write(line + '\n');
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
