#pragma once

#include <QStringList>
#include <QThread>

#include <atomic>

// Copies the files of a save-as one after the other; asked to stop, it
// finishes the file under way and reports the rest as failed.
class CCopyFileThread : public QThread {
    Q_OBJECT
public:
    // The runtime library's paths hold at most this many bytes.
    static constexpr int kMaxPathBytes = 259;

    explicit CCopyFileThread(QObject* parent = nullptr);
    ~CCopyFileThread() override;

    // Kept only when both lists are of the same length.
    void SetFileInfo(QStringList sources, QStringList targets, bool overwrite);
    bool CopyAllFiles(QStringList sources, QStringList targets, QStringList& failed, bool overwrite);

signals:
    void SendSaveFinish(bool bSuccess, QStringList listFailedFiles);

public slots:
    void OnStopCopyFileThread();

protected:
    void run() override;

private:
    QStringList m_sources;
    QStringList m_targets;
    bool m_bOverwrite = false;
    std::atomic<bool> m_bStop{false};
};
