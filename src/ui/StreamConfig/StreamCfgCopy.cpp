#include "StreamCfgCopy.h"

#include "ui_StreamCfgCopy.h"

#include "BusinessRelated/UserPrivilege.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CTableView.h"

#include "InfoMgr/DeviceMgr/CChannel.h"

StreamCfgCopy::StreamCfgCopy(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 402, 412);
    m_pUi->m_ptableWidgetStream->SetHeaderLabels({ tr("All") });
    m_pUi->m_ptableWidgetStream->SetHeaderCheckState(0, false);
    TakeOverConfirm(&StreamCfgCopy::SlotSettings);
}

StreamCfgCopy::~StreamCfgCopy() = default;

void StreamCfgCopy::AddCamerasToTable(QAbstractItemModel* model, const QModelIndex& group, int currentRow, int kind)
{
    auto* groups = qobject_cast<CGroupModel*>(model);
    if (!groups || !group.isValid() || group.column() != 0 || !group.model() || currentRow < 0)
        return;
    m_iKind = kind;
    CTableView* table = m_pUi->m_ptableWidgetStream;
    table->Clear();
    for (int row = 0; row < groups->rowCount(group); ++row) {
        const QModelIndex index = groups->index(row, 0, group);
        if (!index.isValid())
            break;
        qZelvio::ItemType type {};
        if (!groups->GetItemType(index, type) || type != qZelvio::ItemType(1) || row == currentRow)
            continue;
        Zelvio::CHandle<Zelvio::CStream> camera = groups->GetStream(group.row(), row);
        if (camera.Empty() || camera->m_hChannel.Empty())
            continue;
        if (camera->m_hChannel->m_struChannel.ChannelType == 2 && kind != 4)
            continue;
        // Only cameras the user may configure are offered.
        if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::CameraConfiguration, camera))
            continue;
        const int added = table->AddBottomLevelItem();
        table->SetText(added, 0, index.data().toString());
        table->SetCheckState(added, 0, false);
        table->SetUserDefineData(added, 0, row, kRowRole);
        table->SetUserDefineData(added, 0, camera->GetStreamData().LSH, kKeyRole);
    }
}

QList<int> StreamCfgCopy::GetSelectedCameraRows() const
{
    QList<int> rows;
    const CTableView* table = m_pUi->m_ptableWidgetStream;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        if (table->GetUserDefineData(row, 0, Qt::CheckStateRole).toBool())
            rows << int(table->GetUserDefineData(row, 0, kRowRole).toUInt());
    }
    return rows;
}

std::vector<unsigned int> StreamCfgCopy::GetSelectedCameraKeys() const
{
    std::vector<unsigned int> keys;
    const CTableView* table = m_pUi->m_ptableWidgetStream;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        if (table->GetUserDefineData(row, 0, Qt::CheckStateRole).toBool())
            keys.push_back(table->GetUserDefineData(row, 0, kKeyRole).toUInt());
    }
    return keys;
}

void StreamCfgCopy::SlotSettings()
{
    accept();
}
