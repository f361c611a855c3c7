#include "CNVRChannel.h"

#include "ui_CNVRChannel.h"

#include "NVRClientCameras.h"

#include "CBusinessInterfaceMgr.h"
#include "NVRConfig/NVRRights.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/GroupComboModel.h"
#include "Public/Table/ItemType.h"

#include <sodium.h>

namespace {

CGroupModel* Groups()
{
    return CModelManager::Exists()
        ? qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group))
        : nullptr;
}

}  // namespace

CNVRChannel::CNVRChannel(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 400, 430);
    SetTitle(tr("Add Channels"));
    m_pGroups = new GroupComboModel(false);
    m_pGroups->setParent(this);
    m_pGroups->LoadGroupModel(Groups());
    m_pUi->m_pcombGroup->setModel(m_pGroups);
    connect(m_pUi->m_pcombGroup, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CNVRChannel::GroupComboSelected);
    m_pUi->m_ptableWidgetStream->SetHeaderLabels({ tr("All") });
    m_pUi->m_ptableWidgetStream->SetHeaderCheckState(0, false);
    TakeOverConfirm(&CNVRChannel::SlotSettings);
}

CNVRChannel::~CNVRChannel()
{
    sodium_memzero(&m_struIPParaCfgV40, sizeof m_struIPParaCfgV40);
}

bool CNVRChannel::MayOffer(unsigned int cameraKey)
{
    return NVRRights::May(Zelvio::tagPermissionData::Preview, cameraKey);
}

void CNVRChannel::GroupComboSelected(int)
{
    ShowChannel();
}

void CNVRChannel::ShowChannel()
{
    m_iCurrentGroup = m_pUi->m_pcombGroup->currentIndex();
    CGroupModel* groups = Groups();
    AddCamerasToTable(groups, groups ? groups->index(m_iCurrentGroup, 0) : QModelIndex());
}

void CNVRChannel::AddCamerasToTable(QAbstractItemModel* groupModel, const QModelIndex& groupIndex)
{
    auto* groups = qobject_cast<CGroupModel*>(groupModel);
    if (!groups || !groupIndex.isValid())
        return;
    CTableView* table = m_pUi->m_ptableWidgetStream;
    table->Clear();
    for (int row = 0; row < groups->rowCount(groupIndex); ++row) {
        const QModelIndex child = groups->index(row, 0, groupIndex);
        if (child.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemStream)
            continue;
        NVRClientCamera camera;
        if (!camera.Read(groups->GetStream(m_iCurrentGroup, row)) || camera.zeroChannel
            || !MayOffer(camera.streamKey) || NVRChannelEntries::AlreadyOn(m_struIPParaCfgV40, camera.camera))
            continue;
        const int item = table->AddBottomLevelItem();
        table->SetText(item, 0, child.data().toString());
        table->SetCheckState(item, 0, false);
        table->SetUserDefineData(item, 0, row);
    }
}

QList<int> CNVRChannel::GetSelectedCameraRows() const
{
    QList<int> rows;
    CTableView* table = m_pUi->m_ptableWidgetStream;
    for (int item = 0; item < table->GetRowCount(); ++item) {
        if (table->SetIndex(item, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked)
            rows.append(table->GetUserDefineData(item, 0).toInt());
    }
    return rows;
}

void CNVRChannel::OnBtnSelectAllClick()
{
    CTableView* table = m_pUi->m_ptableWidgetStream;
    for (int item = 0; item < table->GetRowCount(); ++item)
        table->SetCheckState(item, 0, true);
}

void CNVRChannel::SlotSettings()
{
    const QList<int> rows = GetSelectedCameraRows();
    if (rows.size() > NVRChannelEntries::FreeCount(m_struIPParaCfgV40)) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(
                tr("Digital Channels number already achieved maximum."), this, false);
        return;
    }
    CGroupModel* groups = Groups();
    for (int row : rows) {
        NVRClientCamera camera;
        // The right again: the table may be older than a change of it.
        if (!groups || !camera.Read(groups->GetStream(m_iCurrentGroup, row)) || camera.zeroChannel
            || !MayOffer(camera.streamKey))
            continue;
        const int entry = NVRChannelEntries::Add(m_struIPParaCfgV40, camera.camera);
        if (entry >= 0)
            m_chosen.append(entry);
    }
    accept();
}
