// The e-map page's editing side: the writing back of moved items. The
// dialogs of adding, modifying and removing come with the editing work;
// until then their slots do nothing.
#include "CElectronicMap.h"

#include "EMap/CCameraNode.h"
#include "EMap/CHotRegionNode.h"
#include "Public/Table/EmapModel.h"

#include <QDebug>

void CElectronicMap::on_m_pBtnAddMap_clicked() {}
void CElectronicMap::on_m_pBtnModifyMap_clicked() {}
void CElectronicMap::on_m_pBtnRemoveMap_clicked() {}
void CElectronicMap::on_m_pBtnAddCamera_clicked() {}
void CElectronicMap::on_m_pBtnModifyCamera_clicked() {}
void CElectronicMap::on_m_pRemoveHotspot_clicked() {}
void CElectronicMap::DropHotspot(int, int, int, int) {}
void CElectronicMap::OnClickAddHotRegion() {}
void CElectronicMap::OnClickModHotRegion() {}
void CElectronicMap::OnClickDeleteHotRegion() {}

void CElectronicMap::WriteHotspotPosToDB(int index, double x, double y)
{
    if (index < 0 || index >= m_lstCameraNode.size() || !m_pEmapModel) {
        qDebug("ovb---Error: WriteHotspotToDB: %d. %s,%d", index, __FILE__, __LINE__);
        return;
    }
    QModelIndex camera = m_pEmapModel->index(m_lstCameraNode[index]->GetCameraRow(), 0, GetGroupIndex());
    m_pEmapModel->SetHotspotPos(camera, int(x), int(y));
}

void CElectronicMap::WriteHotRegionPosToDB(int index, double x, double y)
{
    if (index < 0 || index >= m_lstHotRegionNode.size() || !m_pEmapModel) {
        qDebug("ovb---Error: WriteHotspotToDB: %d. %s,%d", index, __FILE__, __LINE__);
        return;
    }
    m_pEmapModel->SetHotRegionPos(m_indexCurGroup, m_lstHotRegionNode[index]->GetHotRegionLSH(), int(x), int(y));
}

void CElectronicMap::WriteMapPosToDB(double x, double y)
{
    QModelIndex group = GetGroupIndex();
    if (!group.isValid() || !m_pEmapModel) {
        qDebug("ovb---Error: GetGroupIndex(). %s,%d", __FILE__, __LINE__);
        return;
    }
    m_pEmapModel->SetEMapPos(group, int(x), int(y));
}
