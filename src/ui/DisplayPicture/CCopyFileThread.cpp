#include "CCopyFileThread.h"

#include "Public/GuiHelper.h"

#include <zorp/Zorp.h>

#include <QFileInfo>

CCopyFileThread::CCopyFileThread(QObject* parent) : QThread(parent) {}

CCopyFileThread::~CCopyFileThread()
{
    wait();
}

void CCopyFileThread::SetFileInfo(QStringList sources, QStringList targets, bool overwrite)
{
    if (sources.size() != targets.size()) {
        m_sources.clear();
        m_targets.clear();
        return;
    }
    m_sources = sources;
    m_targets = targets;
    m_bOverwrite = overwrite;
}

void CCopyFileThread::OnStopCopyFileThread()
{
    m_bStop = true;
}

void CCopyFileThread::run()
{
    QStringList failed;
    const bool result = CopyAllFiles(m_sources, m_targets, failed, m_bOverwrite);
    emit SendSaveFinish(result, failed);
}

bool CCopyFileThread::CopyAllFiles(QStringList sources, QStringList targets, QStringList& failed, bool overwrite)
{
    failed.clear();
    if (sources.size() != targets.size())
        return false;
    for (int i = 0; i < sources.size(); ++i) {
        if (m_bStop) {
            failed += sources.mid(i);
            break;
        }
        if (!QFileInfo::exists(sources[i])) {
            failed << sources[i];
            continue;
        }
        const QByteArray source = qZelvio::ConvertFromUnicodeByteArray(sources[i], false);
        const QByteArray target = qZelvio::ConvertFromUnicodeByteArray(targets[i], false);
        // A longer path would not reach the library whole.
        if (source.size() > kMaxPathBytes || target.size() > kMaxPathBytes
            || ZORP_CopyFile(source.constData(), target.constData(), overwrite ? 0 : 1) < 0)
            failed << sources[i];
    }
    return failed.isEmpty();
}
