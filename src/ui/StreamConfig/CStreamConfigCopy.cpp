// Choosing cameras to copy a page's settings to, and the copy that every
// copying page's save runs after it wrote the current camera.
#include "CStreamConfig.h"

#include "Form/Ui_CStreamConfigClass.h"
#include "StreamCfgCopy.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"

#include <QCoreApplication>

int CStreamConfig::PageOfCopyKind(int kind)
{
    static const int pages[kCopyKinds] = { PageQuality, PageSchedule, PageDisplay, PagePTZ, PageConnection };
    return kind >= 0 && kind < kCopyKinds ? pages[kind] : 0;
}

void CStreamConfig::ClickedCopytoBtn()
{
    const QObject* const buttons[kCopyKinds] = { m_pUi->m_pbtnQalityCopy, m_pUi->m_pbtnScheduleCopy,
                                                 m_pUi->m_pbtnDisplayCopy, m_pUi->m_pbtnPTZCopy,
                                                 m_pUi->m_pbtnConnectionCopy };
    int kind = -1;
    for (int candidate = 0; candidate < kCopyKinds; ++candidate) {
        if (sender() == buttons[candidate])
            kind = candidate;
    }
    if (kind < 0)
        return;
    StreamCfgCopy dialog(this);
    dialog.SetTitle(tr("Copy to"));
    CopyChoiceState& choice = m_copyChoices[size_t(kind)];
    choice.keys.clear();
    if (CGroupModel* model = GroupModel())
        dialog.AddCamerasToTable(model, model->index(m_iGroupRow, 0), m_iStreamRow, kind);
    if (dialog.exec() != 1)
        return;
    choice.pending = true;
    choice.keys = dialog.GetSelectedCameraKeys();
}

void CStreamConfig::DropCopyChoices()
{
    for (CopyChoiceState& choice : m_copyChoices)
        choice = CopyChoiceState();
}

bool CStreamConfig::CurrentTarget(StreamConfigTarget& current)
{
    const HStream camera = m_hStream;
    if (camera.Empty() || camera->m_hChannel.Empty())
        return false;
    const bool asItIs = m_bChannelType3 && m_iCurrentPage == PageConnection;
    if (!camera->m_hChannel->IsEnabled() && !asItIs)
        return false;
    const int userId = GetUserID(camera);
    if (userId < 0 && !asItIs)
        return false;
    current = { camera, userId, m_iChannel };
    return true;
}

void CStreamConfig::CopyToChosen(int kind, CStreamConfigPage& page, QString& failed)
{
    if (kind < 0 || kind >= kCopyKinds || !m_copyChoices[size_t(kind)].pending)
        return;
    const std::vector<unsigned int> keys = m_copyChoices[size_t(kind)].keys;
    const CStreamConfigPage::SaveRules rules = page.Rules();
    for (unsigned int key : keys) {
        Zelvio::CHandle<Zelvio::CGroup> group;
        HStream camera;
        if (!Zelvio::CGroupMgr::Instance()->FindGroupAndStream(group, camera, key) || camera.Empty()
            || camera->m_hChannel.Empty())
            continue;
        // The right may have gone since the choice.
        if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::CameraConfiguration, camera)) {
            SetFailedStreamInfo(failed, camera);
            continue;
        }
        StreamConfigTarget chosen { camera, -1, GetChannelID(camera) };
        // Connection settings live in the client: no device is asked.
        if (kind != CopyConnection) {
            const int current = m_iUserID;
            chosen.userId = GetUserID(camera);
            m_iUserID = current;
            if (chosen.userId < 0 || chosen.channel < 0) {
                SetFailedStreamInfo(failed, camera);
                continue;
            }
        }
        if (!page.CopyTo(chosen)) {
            SetFailedStreamInfo(failed, camera);
            continue;
        }
        if (rules.logText)
            SaveStreamConfigOperLog(camera, rules.logType, QCoreApplication::translate("CStreamConfig", rules.logText));
    }
    m_copyChoices[size_t(kind)] = CopyChoiceState();
}

void CStreamConfig::ReportSave(const QString& failed, const char* failureText)
{
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (!presenter)
        return;
    if (failed.isEmpty()) {
        presenter->ShowInformationAtScreenRightBottom(tr("Save successful."), this, false);
        return;
    }
    const QString text = QCoreApplication::translate("CStreamConfig", failureText ? failureText : "Save failed! Failed Camera:");
    presenter->ShowInfoAtRightBottomANDAddEvent(text + failed, this, false);
}
