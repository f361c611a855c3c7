// The e-map page's editing side: maps, hotspots and hot regions added,
// changed and removed through the tree model, cameras dropped on the map,
// the live preview of a modification, and the writing back of moved items.
#include "CElectronicMap.h"

#include "ui_CElectronicMap.h"

#include "CEMapAddHotspot.h"
#include "CEMapAddMap.h"
#include "CEMapAddRegion.h"
#include "CEMapPreviewMgr.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "EMap/CCameraNode.h"
#include "EMap/CEMapNode.h"
#include "EMap/CHotRegionNode.h"
#include "Public/GuiHelper.h"
#include "Public/Table/EmapModel.h"

#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "Public/CHandleException.h"
#include "Log/LogService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace {

// Looks the text up in the "QObject" translation context, which is not the one tr() uses in this
// class. A string moved from one call to the other needs its translation in the other context as
// well.
QString General(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

}  // namespace

// The gate for editing. The slots that change maps, hotspots or regions call it before they open a
// dialog or touch the model. The preview slots and the position write-back do not ask, so a new
// editing slot has to call it itself.
bool CElectronicMap::MayEdit()
{
    return g_VerifyPrivilege(Zelvio::tagPermissionData::EmapParameterConfiguration, this);
}

// Without a presenter instance the text is dropped silently, so a caller cannot count on the user
// having seen it.
void CElectronicMap::Notice(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

// Turns the middle of the view into unscaled map coordinates, the form in which new items are
// created. With a view of 800x600, the map item at (-200, -100) and a ratio of 0.5, x is (400 +
// 200) / 0.5 - 45 = 1155 and y is (300 + 100) / 0.5 - 50 = 750. The two offsets come off after the
// division, so they are in map units too.
QPoint CElectronicMap::NewItemPos() const
{
    const QGraphicsView* view = m_ui->m_pViewMap;
    // A ratio of zero or less would break the divisions below, so 1.0 stands in for it.
    const double ratio = m_dZoomRatio > 0 ? m_dZoomRatio : 1.0;
    const int x = int((view->width() / 2 - m_pMapItem->x()) / ratio - 45);
    const int y = int((view->height() / 2 - m_pMapItem->y()) / ratio - 50);
    return QPoint(x, y);
}

// ------------------------------------------------------------ maps

void CElectronicMap::on_m_pBtnAddMap_clicked()
{
    // The privilege is asked first, so the check runs even when no group is current.
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    CEMapAddMap dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QModelIndex group = m_indexCurGroup;
    m_pEmapModel->addMap(group, dialog.GetMapFilePath(), dialog.GetMapName());
    m_bEditMode = true;
    // Has to be set before ShowCurrentGroupMap. It is true where the map itself was added, changed
    // or removed, and false where only items on the same picture changed.
    m_bReloadPicture = true;
    ShowCurrentGroupMap();
    SetExpanded(group, true);
}

void CElectronicMap::on_m_pBtnModifyMap_clicked()
{
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    QModelIndex group = m_indexCurGroup;
    tagEmapInfo info;
    // A group without a map has nothing to modify and ends here, before a dialog opens.
    if (!m_pEmapModel->GetMapByGroup(group, &info))
        return;
    CEMapAddMap dialog(this);
    dialog.SetMapName(qZelvio::ConvertToUnicode(info.Name));
    dialog.SetMapFilePath(qZelvio::ConvertToUnicode(info.FilePath));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pEmapModel->ModifyMap(group, dialog.GetMapFilePath(), dialog.GetMapName());
    m_bReloadPicture = true;
    ShowCurrentGroupMap();
}

void CElectronicMap::on_m_pBtnRemoveMap_clicked()
{
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    // Only an answer of 1 counts as consent; with any other result the map stays.
    if (CWarningDlg::CheckMessageInfo(
            tr("Warning"),
            tr("It will delete the hotspots and hotregions on this map.Are you sure you want to delete this map?"),
            this)
        != 1)
        return;
    // Previews are found through the streams of the hotspot nodes, so they are closed while the
    // nodes of the map being removed are still in the list.
    CloseGroupPreviews();
    m_pEmapModel->delMap(m_indexCurGroup);
    m_bReloadPicture = true;
    ShowCurrentGroupMap();
}

void CElectronicMap::CloseGroupPreviews()
{
    // The walk is bounded by the separate count, not by the size of the list. The two must be kept
    // in step, as a count above the size would index past the end.
    for (int i = 0; i < m_nHotspotCount; ++i)
        m_pEMapPreviewMgr->CloseRemovedCamera(m_lstCameraNode[i]->GetHStream());
}

// ------------------------------------------------------------ hotspots

void CElectronicMap::on_m_pBtnAddCamera_clicked()
{
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    QModelIndex group = m_indexCurGroup;
    // Tells a group with no cameras at all from one whose cameras all have hotspots already. The
    // second case shows up only when the dialog's table is filled below.
    if (!m_pEmapModel->HasChannel(group)) {
        Notice(General("There is no camera."));
        return;
    }
    CEMapAddHotspot dialog(this);
    dialog.SetTitle(tr("Add Hotspot"));
    // The group is passed in both places because no single camera is being edited. The modify slot
    // passes the tree's current row as the last argument instead.
    if (!dialog.AddCamerasToTable(m_pEmapModel, group, group)) {
        Notice(General("There is no camera, or all cameras connected with the hotspots."));
        return;
    }
    // Hands the dialog the names already on the map. Nodes whose camera row is -1 have no row in
    // the tree and are left out.
    for (CCameraNode* node : m_lstCameraNode)
        if (node->GetCameraRow() != -1)
            dialog.m_vecHotspotName.push_back(node->GetCameraText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Worked out once, after the dialog has closed, so all hotspots added in one go land on the
    // same point and are dragged apart afterwards.
    const QPoint at = NewItemPos();
    QModelIndex last;
    for (auto it = dialog.m_mapAddHotspot.begin(); it != dialog.m_mapAddHotspot.end(); ++it) {
        QModelIndex camera = it->index;
        // A failed create is logged and the loop goes on, so one bad camera does not stop the
        // others.
        if (!m_pEmapModel->CreateHotspot(camera, it->name, at.x(), at.y(), it->colour, it->icon))
            ZLOG(DBG, "[ovb][CElectronicMap::on_m_pBtnAddCamera_clicked]Create fail!");
        last = camera;
    }
    m_bReloadPicture = false;
    ShowCurrentGroupMap();
    // The index is still invalid when the dialog was accepted with no entry; the tree's selection
    // is then left alone.
    if (last.isValid()) {
        m_ui->m_pGroupsTree->setCurrentIndex(last);
        ClickedGroup(last);
    }
    UpdateBottom(0);
}

void CElectronicMap::on_m_pBtnModifyCamera_clicked()
{
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    QModelIndex group = m_indexCurGroup;
    if (!m_pEmapModel->HasChannel(group))
        return;
    CEMapAddHotspot dialog(this);
    dialog.SetTitle(tr("Modify Hotspot"));
    // The hotspot is named twice here: by this tree row, which the model works on, and by
    // m_nCurHotspot, which picks the node on the map. Both must mean the same hotspot, or one
    // would be shown changing while another is replaced.
    QModelIndex current = m_ui->m_pGroupsTree->currentIndex();
    if (!dialog.AddCamerasToTable(m_pEmapModel, group, current)) {
        Notice(General("There is no camera, or all cameras connected with the hotspots."));
        return;
    }
    if (m_nCurHotspot < 0 || m_nCurHotspot >= m_nHotspotCount)
        return;
    CCameraNode* node = m_lstCameraNode[m_nCurHotspot];
    // Colour, icon and text are kept from before the dialog opens. The preview slots overwrite
    // them on the node itself, so these copies are the only way back to the old look.
    const QColor colour = node->GetBkColor();
    const int icon = node->GetHotspotIcon();
    const QString text = node->GetCameraText();
    node->SavePos();
    dialog.SetColorAndIcon(colour, icon);
    dialog.ModifyHotspotName(m_pEmapModel, current, text);
    // The hotspot's own name is left out, so the list holds the names of the other hotspots only
    // and an unchanged name does not meet itself there.
    for (int i = 0; i < m_nHotspotCount; ++i)
        if (i != m_nCurHotspot && m_lstCameraNode[i]->GetCameraRow() != -1)
            dialog.m_vecHotspotName.push_back(m_lstCameraNode[i]->GetCameraText());
    dialog.move(GetShowPos(dialog.width(), dialog.height(), true));
    // On cancel nothing has been written to the model. Putting the three saved values back on the
    // node is enough to undo the preview, and no reload is needed.
    if (dialog.exec() != QDialog::Accepted) {
        node->SetBkColor(colour);
        node->SetHotspotIcon(icon);
        node->SetCameraText(text);
        node->update();
        return;
    }
    // The index goes in by reference and comes back as the chosen camera when the hotspot was
    // moved. The tree selection further down relies on that.
    if (!ApplyHotspotChange(node, current, dialog)) {
        // The old hotspot stays as it was stored; so does its look.
        node->SetBkColor(colour);
        node->SetHotspotIcon(icon);
        node->SetCameraText(text);
        node->update();
        return;
    }
    m_bReloadPicture = false;
    ShowCurrentGroupMap();
    // The hotspot may have moved to another camera: that row is current now.
    m_ui->m_pGroupsTree->setCurrentIndex(current);
    ClickedGroup(current);
}

// Edits the hotspot in place when the camera stays the same; otherwise creates one on the chosen
// camera and deletes the old one. False comes back only when that create or delete fails, and
// tells the caller to restore the node's look. The other ways out, including nothing to change and
// a handle exception, return true and lead to a reload of the map.
bool CElectronicMap::ApplyHotspotChange(CCameraNode* node, QModelIndex& current, CEMapAddHotspot& dialog)
{
    const QString name = dialog.GetHotspotName();
    const QColor colour = dialog.GetHotspotColor();
    const int icon = dialog.GetHotspotIcon();
    Zelvio::CHandle<Zelvio::CHotSpot> spot = node->GetHHotspot();
    Zelvio::CHandle<Zelvio::CStream> oldCamera = node->GetHStream();
    if (spot.Empty() || dialog.m_mapAddHotspot.isEmpty())
        return true;
    // Only the first entry is used: a modification puts the hotspot on one camera.
    QModelIndex chosen = dialog.m_mapAddHotspot.first().index;
    try {
        node->ClearAlarm();
        // Asked before anything is replaced, while the node still stands for the old camera. The
        // answer decides later whether an open preview has to follow the change.
        const bool previewed = m_pEMapPreviewMgr->IsHotspotPreview(node);
        if (chosen == current) {
            spot->SetName(qZelvio::ConvertFromUnicodeQString(name, false));
            // rgb() packs the colour with full alpha, so transparency is not kept: QColor(146,
            // 189, 86) becomes 0xFF92BD56.
            spot->SetColor(colour.rgb());
            spot->SetPicIndex(icon);
            if (previewed)
                m_pEMapPreviewMgr->UpdatePreviewTitle(oldCamera, name);
            g_WriteUserLog_Emap(Zelvio::tagOperationLog::ModifyHotspot, oldCamera);
            return true;
        }
        Zelvio::CHandle<Zelvio::CStream> newCamera;
        // The new stream is fetched before anything is created, so a row that yields no stream
        // leaves the old hotspot as it is.
        if (!m_pEmapModel->GetStreamByIndex(chosen, newCamera))
            return true;
        // The position is read from the old hotspot while it still exists, so the replacement
        // appears in the same place.
        const int x = spot->GetHotSpotData().XPos;
        const int y = spot->GetHotSpotData().YPos;
        // The new hotspot first: a failed create must not lose the old one.
        if (!m_pEmapModel->CreateHotspot(chosen, name, x, y, colour, icon)) {
            qDebug("ovb---CreateHotspot.%s,%d", __FILE__, __LINE__);
            return false;
        }
        if (!m_pEmapModel->DeleteHotspot(current)) {
            qDebug("ovb---DeleteHotspot.%s,%d", __FILE__, __LINE__);
            return false;
        }
        // The preview moves to the new stream only after both the create and the delete have
        // succeeded.
        if (previewed)
            m_pEMapPreviewMgr->UpdatePreivewStream(oldCamera, newCamera, name);
        g_WriteUserLog_Emap(Zelvio::tagOperationLog::ModifyHotspot, oldCamera);
    } catch (const Zelvio::CHandleException&) {
        return true;
    }
    // Reached only after a completed move to another camera. On the earlier returns the caller's
    // index is unchanged.
    current = chosen;
    return true;
}

void CElectronicMap::on_m_pRemoveHotspot_clicked()
{
    if (!MayEdit())
        return;
    if (CWarningDlg::CheckMessageInfo(tr("Warning"), tr("Are you sure you want to delete this hotspot?"), this) != 1)
        return;
    // Deletes one hotspot and then closes its preview. The stream has to be fetched first, because
    // the row is looked up while its hotspot still exists; a failed deletion leaves the preview
    // open. A row without a stream can still be deleted, there is just no preview to close.
    auto remove = [this](QModelIndex camera) {
        Zelvio::CHandle<Zelvio::CStream> stream;
        const bool known = m_pEmapModel->GetStreamByIndex(camera, stream);
        if (!m_pEmapModel->DeleteHotspot(camera)) {
            qDebug("ovb---DeleteHotspot.%s,%d", __FILE__, __LINE__);
            return false;
        }
        if (known)
            m_pEMapPreviewMgr->CloseRemovedCamera(stream);
        return true;
    };
    // Hotspots selected on the map come first. The tree's current row is used only when that
    // selection is empty.
    if (!m_mapSelectedHotspot.empty()) {
        // Taken first: each deletion reloads the tree rows the map names.
        std::vector<QPersistentModelIndex> cameras;
        for (const auto& entry : m_mapSelectedHotspot)
            cameras.emplace_back(entry.second);
        // The results are not looked at here: if one deletion fails, the rest are still tried and
        // the map is reloaded. In the single case below, a failure returns before the reload.
        for (const QPersistentModelIndex& camera : cameras)
            remove(camera);
    } else if (!remove(m_ui->m_pGroupsTree->currentIndex())) {
        return;
    }
    m_mapSelectedHotspot.clear();
    m_bReloadPicture = false;
    ShowCurrentGroupMap();
}

void CElectronicMap::DropHotspot(int groupRow, int cameraRow, int x, int y)
{
    // A camera of another group would load on no map at the next start.
    if (!m_indexCurGroup.isValid() || groupRow != m_indexCurGroup.row() || !MayEdit())
        return;
    const QModelIndex group = m_pEmapModel->index(groupRow, 0);
    if (!group.isValid())
        return;
    QModelIndex camera = m_pEmapModel->index(cameraRow, 0, group);
    const QString name = camera.data(Qt::DisplayRole).toString();
    // A drop opens no dialog, so the hotspot takes the tree row's text as its name, a fixed green
    // and icon 0. The modify slot can change them later.
    if (!m_pEmapModel->CreateHotspot(camera, name, x, y, QColor(146, 189, 86), 0))
        qDebug("ovb---CreateHotspot.%s,%d", __FILE__, __LINE__);
    m_bReloadPicture = false;
    ShowCurrentGroupMap();
    // The create call gives back no node index, so after the reload the new hotspot is found again
    // by its text.
    for (int j = 0; j < m_nHotspotCount; ++j)
        if (m_lstCameraNode[j]->GetCameraText() == name)
            HotspotClicked(j, false);
}

// ------------------------------------------------------------ hot regions

void CElectronicMap::OnClickAddHotRegion()
{
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    QModelIndex group = m_indexCurGroup;
    bool otherMap = false;
    // Looks for a map in some group other than the current one, since a region links to another
    // map. The search stops at the first hit. With maps in rows 0 and 2 and row 0 current, row 0
    // is passed over and row 2 ends the loop.
    for (int row = 0; row < m_pEmapModel->GetGroupCount() && !otherMap; ++row) {
        QModelIndex other = m_pEmapModel->index(row, 0);
        otherMap = row != group.row() && m_pEmapModel->HasMap(other);
    }
    if (!otherMap) {
        Notice(General("There is no map."));
        return;
    }
    CEMapAddRegion dialog(this);
    dialog.SetTitle(tr("Add HotRegion"));
    // The empty name means that no region is being modified; the modify slot passes the name of
    // the linked map here.
    if (!dialog.AddMapsToTable(m_pEmapModel, group, QString())) {
        Notice(General("There is no map, or all maps connected with the hotregions."));
        return;
    }
    // A cancelled dialog skips only the creation; the reload below runs either way.
    if (dialog.exec() == QDialog::Accepted) {
        const QPoint at = NewItemPos();
        for (auto it = dialog.m_mapAddHotregion.begin(); it != dialog.m_mapAddHotregion.end(); ++it) {
            QModelIndex target = it->index;
            if (!m_pEmapModel->CreateHotRegion(group, target, it->name, at.x(), at.y(), it->colour, it->icon))
                ZLOG(DBG, "[ol][CElectronicMap::OnClickAddHotRegion]Create fail!");
        }
    }
    m_bReloadPicture = false;
    ShowCurrentGroupMap();
}

void CElectronicMap::OnClickModHotRegion()
{
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    QModelIndex group = m_indexCurGroup;
    CEMapAddRegion dialog(this);
    dialog.SetTitle(tr("Modify HotRegion"));
    if (m_nCurHotRegion < 0 || m_nCurHotRegion >= m_nHotRegionCount)
        return;
    CHotRegionNode* node = m_lstHotRegionNode[m_nCurHotRegion];
    // This number identifies the map the region leads to. It is kept because the node may be
    // replaced by the reload, and the region is looked up by it again afterwards.
    const unsigned int oldTarget = node->GetAssociatedEMapLSH();
    const Zelvio::CHandle<Zelvio::CEmap> linked = Zelvio::CEmapMgr::Instance()->FindEmap(oldTarget);
    // A region whose target map can no longer be found is not modified, because the dialog needs
    // that map's name.
    if (linked.Empty())
        return;
    QString mapName;
    // Reading data through a handle can throw although the handle was not empty a moment ago, so
    // the check above does not replace this catch.
    try {
        mapName = qZelvio::ConvertToUnicode(linked->GetEmapData().Name, false);
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    if (!dialog.AddMapsToTable(m_pEmapModel, group, mapName)) {
        Notice(General("There is no map, or all maps connected with the hotregions."));
        return;
    }
    const QColor colour = node->GetBkColor();
    const int icon = node->GetHotRegionIcon();
    const QString text = node->GetHotRegionText();
    node->SavePos();
    dialog.SetColorAndIcon(colour, icon);
    dialog.SetModifyHotRegion(mapName, text);
    dialog.move(GetShowPos(dialog.width(), dialog.height(), false));
    // The preview slots have changed only the node, so a cancel is undone by giving it back the
    // three saved values.
    if (dialog.exec() != QDialog::Accepted) {
        node->SetBkColor(colour);
        node->SetHotRegionIcon(icon);
        node->SetHotRegionText(text);
        node->update();
        return;
    }
    ApplyHotRegionChange(node, oldTarget, dialog);
    m_bReloadPicture = false;
    ShowCurrentGroupMap();
    for (int i = 0; i < m_nHotRegionCount; ++i) {
        // A region that kept its link is found by the same target and selected again; the first
        // match is enough.
        if (m_lstHotRegionNode[i]->GetAssociatedEMapLSH() == oldTarget) {
            HotRegionClicked(i, false);
            break;
        }
    }
}

// Writes the dialog's values to the region and, if another map was chosen, replaces it by a new
// region that leads there. It reports no result: the caller reloads the map in any case, so the
// page shows what was really stored.
void CElectronicMap::ApplyHotRegionChange(CHotRegionNode* node, unsigned int oldTarget, CEMapAddRegion& dialog)
{
    QModelIndex group = m_indexCurGroup;
    const QString name = dialog.GetHotRegionName();
    const QColor colour = dialog.GetHotRegionColor();
    const int icon = dialog.GetHotRegionIcon();
    Zelvio::CHandle<Zelvio::CHotZone> zone = node->GetHHotRegion();
    const QModelIndex oldMap = m_pEmapModel->GetMapModelIndex(oldTarget);
    if (zone.Empty() || dialog.m_mapAddHotregion.isEmpty())
        return;
    try {
        // The existing region takes the name, colour and icon first, whichever map was chosen.
        // When the target stays the same, this is already the entire change.
        zone->SetName(qZelvio::ConvertFromUnicodeQString(name, false));
        zone->SetColor(colour.rgb());
        zone->SetPicIndex(icon);
        QModelIndex chosen = dialog.m_mapAddHotregion.first().index;
        if (chosen != oldMap) {
            // Taken from the old region so that its replacement stands in the same place.
            const int x = zone->GetHotZoneData().XPos;
            const int y = zone->GetHotZoneData().YPos;
            // The new link first: a failed create must not lose the old one.
            if (!m_pEmapModel->CreateHotRegion(group, chosen, name, x, y, colour, icon))
                qDebug("ovb---CreateHotRegion.%s,%d", __FILE__, __LINE__);
            else if (!m_pEmapModel->DeleteHotRegion(group, zone))
                qDebug("ovb---DeleteHotRegion.%s,%d", __FILE__, __LINE__);
        }
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    // The log entry names the group of the map the region led to before the change, also when it
    // now leads elsewhere.
    Zelvio::CHandle<Zelvio::CGroup> target = m_pEmapModel->GetGroupByMapLSH(oldTarget);
    g_WriteUserLog_Emap(Zelvio::tagOperationLog::ModifyHotZone, target);
}

void CElectronicMap::OnClickDeleteHotRegion()
{
    if (!MayEdit() || !m_indexCurGroup.isValid())
        return;
    if (CWarningDlg::CheckMessageInfo(tr("Warning"), tr("Are you sure you want to delete the hotregions?"), this)
        != 1)
        return;
    // The shown group's own map: names of groups may repeat.
    const Zelvio::CHandle<Zelvio::CGroup> group = m_pEmapModel->GetGroup(m_indexCurGroup.row());
    const Zelvio::CHandle<Zelvio::CEmap> map =
        group.Empty() ? Zelvio::CHandle<Zelvio::CEmap>() : Zelvio::CEmapMgr::Instance()->FindEmap(group);
    if (!map.Empty()) {
        // The selection holds target map numbers, not regions, so each is matched against the
        // regions on this map. The list is fetched again for each entry because the deletion
        // before it may have changed it. At most one region is removed per entry.
        for (const auto& entry : m_mapSelectedHotRegion) {
            std::vector<Zelvio::CHandle<Zelvio::CHotZone>> zones;
            map->GetAllHotZones(zones);
            for (const auto& zone : zones) {
                try {
                    if (zone->GetHotZoneData().AssociatedEMapLSH != entry.second)
                        continue;
                } catch (const Zelvio::CHandleException&) {
                    // A region whose data can no longer be read is passed over, and the search
                    // goes on with the next one.
                    continue;
                }
                if (!m_pEmapModel->DeleteHotRegion(m_indexCurGroup, zone))
                    qDebug("ovb---DeleteHotRegion.%s,%d", __FILE__, __LINE__);
                break;
            }
        }
    }
    m_mapSelectedHotRegion.clear();
    m_bReloadPicture = false;
    ShowCurrentGroupMap();
}

// ------------------------------------------------------------ live preview of a modification

void CElectronicMap::OnHotspotNameChange(const QString& text)
{
    // This and the next five slots change only the node on the map, never the model, which is why
    // the modify slots can undo them on cancel. The index is checked because there may be no
    // current item.
    if (m_nCurHotspot < 0 || m_nCurHotspot >= m_lstCameraNode.size())
        return;
    m_lstCameraNode[m_nCurHotspot]->SetCameraText(text);
    m_lstCameraNode[m_nCurHotspot]->update();
}

void CElectronicMap::OnHotspotColorChange(QColor colour)
{
    if (m_nCurHotspot < 0 || m_nCurHotspot >= m_lstCameraNode.size())
        return;
    m_lstCameraNode[m_nCurHotspot]->SetBkColor(colour);
    m_lstCameraNode[m_nCurHotspot]->update();
}

void CElectronicMap::OnHotspotIconChange(int index)
{
    if (m_nCurHotspot < 0 || m_nCurHotspot >= m_lstCameraNode.size())
        return;
    m_lstCameraNode[m_nCurHotspot]->SetHotspotIcon(index);
    m_lstCameraNode[m_nCurHotspot]->update();
}

void CElectronicMap::OnHotRegionNameChange(const QString& text)
{
    // The region slots work like the hotspot ones but on their own index and list, so a region
    // preview cannot touch a hotspot.
    if (m_nCurHotRegion < 0 || m_nCurHotRegion >= m_lstHotRegionNode.size())
        return;
    m_lstHotRegionNode[m_nCurHotRegion]->SetHotRegionText(text);
    m_lstHotRegionNode[m_nCurHotRegion]->update();
}

void CElectronicMap::OnHotRegionColorChange(QColor colour)
{
    if (m_nCurHotRegion < 0 || m_nCurHotRegion >= m_lstHotRegionNode.size())
        return;
    m_lstHotRegionNode[m_nCurHotRegion]->SetBkColor(colour);
    m_lstHotRegionNode[m_nCurHotRegion]->update();
}

void CElectronicMap::OnHotRegionIconChange(int index)
{
    if (m_nCurHotRegion < 0 || m_nCurHotRegion >= m_lstHotRegionNode.size())
        return;
    m_lstHotRegionNode[m_nCurHotRegion]->SetHotRegionIcon(index);
    m_lstHotRegionNode[m_nCurHotRegion]->update();
}

// ------------------------------------------------------------ where a modify dialog opens

QPoint CElectronicMap::GetShowPos(int width, int height, bool hotspot)
{
    // Stays at (0, 0) when no item is found, so the screen is then chosen by the origin.
    QPointF corner;
    int itemWidth = 0;
    int itemHeight = 0;
    bool found = false;
    if (hotspot && m_nCurHotspot >= 0 && m_nCurHotspot < m_lstCameraNode.size())
        found = m_lstCameraNode[m_nCurHotspot]->GetHotspotRect(corner, itemWidth, itemHeight);
    else if (!hotspot && m_nCurHotRegion >= 0 && m_nCurHotRegion < m_lstHotRegionNode.size())
        found = m_lstHotRegionNode[m_nCurHotRegion]->GetHotRegionRect(corner, itemWidth, itemHeight);
    QScreen* screen = QGuiApplication::screenAt(corner.toPoint());
    // screenAt gives null when no screen contains the point, for instance when the item lies off
    // the desktop. The primary screen is used then, and a fixed size if there is none either.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    // Without an item the dialog is centred: 400x300 on a 1920x1080 screen at the origin opens at
    // (959 - 200, 539 - 150) = (759, 389).
    if (!found)
        return desk.center() - QPoint(width / 2, height / 2);
    return PlaceBeside(corner.toPoint(), itemWidth, itemHeight, QSize(width, height), desk);
}

// Opens the dialog at the corner and flips it per axis when it would not fit. On a 1920x1080 desk
// at the origin, with a 400x300 dialog, a 90x60 item and the corner at (1700, 900), x passes 1520
// and becomes 1700 - 90 - 400 = 1210, and y passes 780 and becomes 900 + 60 - 300 = 660. The
// dialog then ends where the item begins and shares its lower edge.
QPoint CElectronicMap::PlaceBeside(const QPoint& corner, int itemWidth, int itemHeight, const QSize& size,
                                   const QRect& desk)
{
    QPoint at = corner;
    if (at.x() > desk.width() - size.width())
        at.setX(at.x() - itemWidth - size.width());
    if (at.y() > desk.height() - size.height())
        at.setY(at.y() + itemHeight - size.height());
    return at;
}

// ------------------------------------------------------------ writing back moved items

void CElectronicMap::WriteHotspotPosToDB(int index, double x, double y)
{
    if (index < 0 || index >= m_lstCameraNode.size() || !m_pEmapModel) {
        qDebug("ovb---Error: WriteHotspotToDB: %d. %s,%d", index, __FILE__, __LINE__);
        return;
    }
    // The model knows a hotspot by its camera's row under the group, so the node's index on the
    // map has to be translated first.
    QModelIndex camera = m_pEmapModel->index(m_lstCameraNode[index]->GetCameraRow(), 0, GetGroupIndex());
    // int() cuts toward zero: 12.9 is stored as 12 and -3.7 as -3.
    m_pEmapModel->SetHotspotPos(camera, int(x), int(y));
}

void CElectronicMap::WriteHotRegionPosToDB(int index, double x, double y)
{
    if (index < 0 || index >= m_lstHotRegionNode.size() || !m_pEmapModel) {
        qDebug("ovb---Error: WriteHotspotToDB: %d. %s,%d", index, __FILE__, __LINE__);
        return;
    }
    // Unlike hotspots, regions are passed by their own number, together with the group whose map
    // they stand on.
    m_pEmapModel->SetHotRegionPos(m_indexCurGroup, m_lstHotRegionNode[index]->GetHotRegionLSH(), int(x), int(y));
}

void CElectronicMap::WriteMapPosToDB(double x, double y)
{
    // A moved map is stored under its group, so there is nothing to write to when no group index
    // is valid.
    QModelIndex group = GetGroupIndex();
    if (!group.isValid() || !m_pEmapModel) {
        qDebug("ovb---Error: GetGroupIndex(). %s,%d", __FILE__, __LINE__);
        return;
    }
    m_pEmapModel->SetEMapPos(group, int(x), int(y));
}
