#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running client per user: the first instance holds a lock file and
// listens on a local socket of the application id; a later one finds the lock
// taken and can hand the first one a message.
class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& appId, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // True when another live process holds the id.
    bool isRunning();
    // Sends a text to the running instance; false when none takes it.
    bool sendMessage(const QString& message, int timeoutMs = 1000);

    QString LockFilePath() const { return m_strLockPath; }

signals:
    void messageReceived(const QString& message);

private:
    void Listen();

    QString m_strSocketName;
    QString m_strLockPath;
    std::unique_ptr<QLockFile> m_lock;
    bool m_bChecked = false;
    bool m_bRunning = false;
    QLocalServer* m_pServer = nullptr;
};
