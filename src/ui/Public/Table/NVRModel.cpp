#include "NVRModel.h"

#include "ModelCells.h"
#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Utility.h"

#include <QTreeView>

using Zelvio::CHandleException;
using Zelvio::CNVR;
using Zelvio::tagNVRData;

using qZelvio::ReadOnlyCell;

NVRModel::NVRModel(QTreeView* parent) : QStandardItemModel(parent)
{
    qZelvio::SetListHeaders(this, QStringList{tr("Nick Name"), tr("IP"), tr("NVR Serial")});
    std::vector<HNVR> nvrs;
    Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->GetAllNVRs(nvrs);
    for (const HNVR& nvr : nvrs)
        AddNVR(nvr);
}

NVRModel::~NVRModel()
{
    for (auto& watch : m_watches)
        watch->Silence();
    m_watches.clear();
    m_retired.clear();
}

bool NVRModel::ReadData(const HNVR& nvr, tagNVRData& data)
{
    try {
        auto object = nvr.CurrentLink();
        ZORP_Guard guard(object->m_mutex);
        data = object->m_struNVR;
        return true;
    } catch (const CHandleException&) {
        return false;
    }
}

void NVRModel::Notice(const HNVR& nvr)
{
    int state = 0;
    try {
        state = int(nvr->GetState());
    } catch (const CHandleException&) {
        return;
    }
    if (state != CNVR::STATE_LOGIN && state != CNVR::STATE_LOGOUT)
        return;
    // Queued also from the GUI thread: the NVR notifies under its own lock.
    QMetaObject::invokeMethod(this, [this, nvr, state] { OnNVRState(nvr, state); }, Qt::QueuedConnection);
}

void NVRModel::OnNVRState(const HNVR& nvr, int state)
{
    const int row = GetNVRRowIndex(nvr);
    if (row < 0)
        return;
    if (state == CNVR::STATE_LOGIN)
        ModifyNVR(nvr);
    QStandardItem* cell = item(row, 0);
    cell->setData(!cell->data(Qt::UserRole).toBool(), Qt::UserRole);
}

void NVRModel::SetTexts(int row, const tagNVRData& data)
{
    const QString address = qZelvio::ConvertToUnicode(data.Address, false);
    item(row, 0)->setText(qZelvio::ConvertToUnicode(data.Name, false));
    item(row, 1)->setText(address);
    item(row, 1)->setData(qZelvio::ParseIp4(address) ? qZelvio::IPToFullString(address) : address, kSortRole);
    item(row, 2)->setText(qZelvio::ConvertToUnicode(data.Identifier, false));
}

bool NVRModel::AddNVR(const HNVR& nvr)
{
    if (nvr.Empty() || GetNVRRowIndex(nvr) >= 0)
        return false;
    m_watches.push_back(std::make_unique<Watch>(nvr, [this](const HNVR& n) { Notice(n); }));
    m_nvrs.push_back(nvr);
    appendRow(QList<QStandardItem*>() << ReadOnlyCell() << ReadOnlyCell() << ReadOnlyCell());
    tagNVRData data;
    ReadData(nvr, data);
    SetTexts(rowCount() - 1, data);
    return true;
}

bool NVRModel::ModifyNVR(const HNVR& nvr)
{
    const int row = GetNVRRowIndex(nvr);
    tagNVRData data;
    if (row < 0 || !ReadData(nvr, data))
        return false;
    SetTexts(row, data);
    return true;
}

bool NVRModel::RemoveNVR(int row)
{
    if (row < 0 || row >= int(m_nvrs.size()))
        return false;
    const HNVR nvr = m_nvrs[size_t(row)];
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        if ((*it)->Get() == nvr) {
            (*it)->Silence();
            if (m_retired.empty())
                QMetaObject::invokeMethod(this, [this] { m_retired.clear(); }, Qt::QueuedConnection);
            m_retired.push_back(std::move(*it));
            m_watches.erase(it);
            break;
        }
    }
    Zelvio::CSingleton<Zelvio::CAlarmMgr>::Instance()->DelGuard(nvr);
    Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->Delete(nvr);
    m_nvrs.erase(m_nvrs.begin() + row);
    return removeRows(row, 1);
}

int NVRModel::GetNVRRowIndex(const HNVR& nvr) const
{
    if (!nvr.GetLinkObservable())
        return -1;
    for (size_t i = 0; i < m_nvrs.size(); ++i)
        if (m_nvrs[i] == nvr)
            return int(i);
    return -1;
}

NVRModel::HNVR NVRModel::GetNVR(int row) const
{
    if (row < 0 || row >= int(m_nvrs.size()))
        return HNVR();
    return m_nvrs[size_t(row)];
}

NVRModel::HNVR NVRModel::GetNVR(const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return HNVR();
    return GetNVR(index.row());
}

bool NVRModel::GetNVRInfo(int row, tagNVRInfo* info) const
{
    tagNVRData data;
    if (!info || row < 0 || row >= int(m_nvrs.size()) || !ReadData(m_nvrs[size_t(row)], data))
        return false;
    Zelvio::CopyText(info->NickName, data.Name);
    Zelvio::CopyText(info->UserName, data.UserName);
    Zelvio::CopyText(info->Password, data.UserPwd);
    Zelvio::CopyText(info->Address, data.Address);
    info->Port = data.Port;
    Zelvio::CopyText(info->Serial, data.Identifier);
    return true;
}
