#include "PreviewStarter.h"

#include "UserPrivilege.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPreviewStream.h"

#include <QCoreApplication>

bool g_StartPreview(Zelvio::CPreviewStream* preview, Zelvio::CHandle<Zelvio::CStream>& stream, void* window,
                    QWidget* parent)
{
    if (!preview || stream.Empty())
        return false;
    preview->SetParem(stream);
    if (preview->StartPreviewEx(window)) {
        // Already running since StartPreviewEx; start does nothing then.
        preview->start(QThread::InheritPriority);
        g_WriteUserLog(Zelvio::tagOperationLog::StartPreview, stream);
        return true;
    }
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
        const QString name = qZelvio::ConvertToUnicode(stream->GetStreamData().Name, false);
        presenter->ShowLastErrorInfo(preview, name, QCoreApplication::translate("QObject", "starts preview failed."),
                                     parent);
    }
    return false;
}

bool PTZ_Is3DPosition(Zelvio::CPreviewStream* preview)
{
    if (!preview)
        return false;
    return preview->GetStream()->m_hChannel->m_b3DPosition.load();
}

bool PTZ_IsAutoTurn(Zelvio::CPreviewStream* preview)
{
    if (!preview)
        return false;
    return preview->GetStream()->m_hChannel->m_bAutoTurn.load();
}

namespace qZelvio {

void InstallPreviewRelayNotice()
{
    Zelvio::CPreviewStream::SetRelayNotice([] {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(
                QCoreApplication::translate(
                    "QObject", "Current connection is connected via relay, the connection will be disconnected in 10min."),
                nullptr, false);
    });
}

}  // namespace qZelvio
