/*
 * Shows one group's map with its hotspots and hot regions as scene items, and keeps the tree, the
 * scene and the bottom buttons in step. Tree clicks, search hits and jumps to linked maps go
 * through ClickedGroup, which sets m_indexCurGroup and lets ShowCurrentGroupMap read the model,
 * load the picture and refill the pooled nodes. Clicks on nodes go the other way and set the
 * tree's current row. UpdateBottom derives the buttons from that row, so the row has to be set
 * first. The widgets are made in MakeForm, apart from the constructor, so accessors call
 * EnsureForm before they hand out a part.
 */
#include "CElectronicMap.h"

#include "ui_CElectronicMap.h"

#include "CEMapPreviewMgr.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "EMap/CCameraNode.h"
#include "EMap/CEMapAlarm.h"
#include "EMap/CEMapAlarmReceiver.h"
#include "EMap/CEMapNode.h"
#include "EMap/CEMapRect.h"
#include "EMap/CEMapStreamAlarm.h"
#include "EMap/CHotRegionNode.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/RegularFile.h"
#include "Public/Table/CEmapItem.h"
#include "Public/Table/EmapModel.h"
#include "Public/Table/ItemType.h"

#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"

#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include <vector>

namespace {

// Disabled, the text is a dark grey: grey on the disabled button's light
// grey does not read.
const char kPlainLook[] =
    "QToolButton{border-image: url(:/images/eMap/Button.png); color: rgb(255, 255, 255);}"
    "QToolButton:disabled{border-image: url(:/images/eMap/ButtonDisabled.png); color: rgb(40, 40, 40);}";
const char kSelectedLook[] =
    "QToolButton{border-image: url(:/images/eMap/ButtonSelected.png); color: rgb(255, 255, 255);}"
    "QToolButton:disabled{border-image: url(:/images/eMap/ButtonDisabled.png); color: rgb(40, 40, 40);}";
const char kTicked[] = ":/images/public/CheckBox/checkbox.png";
const char kUnticked[] = ":/images/public/CheckBox/uncheckbox.png";

// A colour never chosen is stored as all ones: the items then draw their own.
QColor StoredColour(int rgb)
{
    // Otherwise the alpha byte is filled in: 0x336699 becomes 0xff336699. A stored white,
    // 0xffffff, is not -1 and stays a colour of its own.
    return rgb == -1 ? QColor() : QColor(QRgb(unsigned(rgb) | 0xff000000u));
}

int ItemTypeOf(const QModelIndex& index)
{
    return index.data(qZelvio::kItemTypeRole).toInt();
}

}  // namespace

// Delegates to the constructor below and then builds the form at once; with the other constructor
// the form waits for a later EnsureForm.
CElectronicMap::CElectronicMap(QWidget* parent) : CElectronicMap(parent, FormLater())
{
    EnsureForm();
}

CElectronicMap::CElectronicMap(QWidget* parent, FormLater later)
    : CBaseFrame(parent, later), m_ui(std::make_unique<Ui::CElectronicMapClass>())
{
    // Named as its form from the start: its sheet picks it by that name.
    setObjectName(QStringLiteral("CElectronicMapClass"));
    // Both objects belong to the page and are deleted by hand in the destructor, where their order
    // counts.
    m_pEMapAlarm = new CEMapAlarm;
    m_pEMapStreamAlarm = new CEMapStreamAlarm;
    connect(m_pEMapAlarm, &CEMapAlarm::SendAlarmSignal, m_pEMapStreamAlarm, &CEMapStreamAlarm::ProcessAlarm);
    connect(m_pEMapAlarm, &CEMapAlarm::SendCleanAlarmSignal, m_pEMapStreamAlarm,
            &CEMapStreamAlarm::OnCleanHotspotAlarm);
    // Registered after the two connects, so no alarm can come in before it has a receiver.
    m_pEMapAlarm->Register();
    m_pEMapPreviewMgr = new CEMapPreviewMgr(this);
    m_pEMapPreviewMgr->SetEMapWnd(this);
}

// The order counts: the scenes exist before Init puts items into them, Init makes m_pMapItem
// before its signals are connected, and the slider has its limits before the range is read from
// it.
void CElectronicMap::MakeForm()
{
    // Each sheet set before what it styles exists or holds its rows: set
    // after, it would style the whole form again, and lay the tree of every
    // camera out again.
    setStyleSheet(QStringLiteral("QFrame#CElectronicMapClass{background-color: rgb(204, 204, 204);}"));
    m_ui->setupUi(this);
    m_ui->m_pStackedWidget->AdoptPages();
    m_ui->m_pStackedWidget->setCurrentWidget(m_ui->m_pPageAddMap);
    m_ui->m_pGroupsTree->setStyleSheet(QStringLiteral("QFrame{border:none;}"));
    // Moved out of its place in the form into the bottom bar and centred there: with a bar 800
    // wide and a frame 200 wide it stands at x 300.
    m_ui->m_pFrameAlarm->setParent(m_ui->m_pFrameMapBottom);
    m_ui->m_pFrameAlarm->move(m_ui->m_pFrameMapBottom->width() / 2 - m_ui->m_pFrameAlarm->width() / 2, 0);

    m_pMapScene = new QGraphicsScene(m_ui->m_pViewMap);
    m_pNavigationScene = new QGraphicsScene(m_ui->m_pViewNavigationMap);
    m_ui->m_pViewMap->setScene(m_pMapScene);
    m_ui->m_pViewNavigationMap->setScene(m_pNavigationScene);

    // Fills both scenes, so it needs the two lines that made them and has to come before the
    // connects on m_pMapItem.
    Init();
    // The mode buttons wear their looks from the start: the form's own sheet
    // leaves their text black on the dark button, or grey on the dark bar.
    m_ui->m_pBtnViewMap->setStyleSheet(QString::fromLatin1(kSelectedLook));
    m_ui->m_pBtnEditEMap->setStyleSheet(QString::fromLatin1(kPlainLook));

    m_ui->m_pFrameMap->installEventFilter(this);
    m_ui->m_pViewMap->installEventFilter(this);
    // Wheel events go to a graphics view's viewport and not to the view itself, so eventFilter
    // looks for them here.
    m_ui->m_pViewMap->viewport()->installEventFilter(this);
    m_pMapScene->installEventFilter(this);

    m_ui->m_pSliderMapSize->setMinimum(kSliderMin);
    m_ui->m_pSliderMapSize->setMaximum(kSliderMax);
    // Read after both limits are set; before that it would hold the range the form gave the
    // slider.
    m_nSliderRange = m_ui->m_pSliderMapSize->maximum() - m_ui->m_pSliderMapSize->minimum();
    m_nNavigationWidth = m_ui->m_pViewNavigationMap->minimumWidth();
    m_nNavigationHeight = m_ui->m_pViewNavigationMap->minimumHeight();
    // The notice and the offer share one place and show by turns: neither
    // until the group shown tells which (no maps loaded leaves it at none).
    m_ui->m_pLabelWarnInfo->move(m_ui->m_pBtnAddMap->pos());
    m_ui->m_pLabelWarnInfo->hide();
    m_ui->m_pBtnAddMap->hide();

    m_ui->m_pSearchLineEdit->SetMaxLineEditLength(64, this);
    m_ui->m_pSearchLineEdit->SetTooltipToLineEdit(tr("Use multiple keywords separated by spaces."));
    m_ui->m_pSearchLineEdit->SetPlaceholderText(tr("Search hotspot..."));

    connect(m_ui->m_pBtnMiddle, &QPushButton::clicked, this, &CElectronicMap::ClickMiddleBtn);
    for (QPushButton* pan : {static_cast<QPushButton*>(m_ui->m_pBtnMapUp), static_cast<QPushButton*>(m_ui->m_pBtnMapLeft),
                             static_cast<QPushButton*>(m_ui->m_pBtnMapDown),
                             static_cast<QPushButton*>(m_ui->m_pBtnMapRight)})
        connect(pan, &QPushButton::clicked, this, &CElectronicMap::ControlMap);
    connect(m_ui->m_pBtnMapEnlarge, &QPushButton::clicked, this, &CElectronicMap::ClickResizeMapBtn);
    connect(m_ui->m_pBtnMapReduce, &QPushButton::clicked, this, &CElectronicMap::ClickResizeMapBtn);
    connect(m_ui->m_pSliderMapSize, &QSlider::valueChanged, this, &CElectronicMap::MapSizeChanged);
    connect(m_ui->m_pBtnHideShow, &QToolButton::clicked, this, &CElectronicMap::ShowOrHideOperate);
    connect(m_ui->m_pBtnClearAlarm, &QToolButton::clicked, this, &CElectronicMap::OnClearAllHotspotAlarm);
    connect(m_pMapItem, &CEMapNode::PosChanged, this, &CElectronicMap::MapPosChanged);
    connect(m_pMapItem, &CEMapNode::WriteMapPosToDB, this, &CElectronicMap::WriteMapPosToDB);
    connect(m_pMapItem, &CEMapNode::DropSig, this, &CElectronicMap::DropHotspot);
    connect(m_ui->m_pBtnAddHotRegion, &QToolButton::clicked, this, &CElectronicMap::OnClickAddHotRegion);
    connect(m_ui->m_pBtnModifyRegion, &QToolButton::clicked, this, &CElectronicMap::OnClickModHotRegion);
    connect(m_ui->m_pBtnRemoveRegion, &QToolButton::clicked, this, &CElectronicMap::OnClickDeleteHotRegion);
    connect(m_ui->m_BtnParentMap, &QToolButton::clicked, this, &CElectronicMap::OnGotoParentMap);
    connect(m_ui->m_BtnParentViewMap, &QToolButton::clicked, this, &CElectronicMap::OnGotoParentMap);
    connect(m_ui->m_pGroupsTree, &CEMapGroupView::PressedSig, this, &CElectronicMap::ClickedGroup);
    // A tree of every camera: made when the page first shows, unless made
    // already.
    if (auto* maps = qobject_cast<EmapModel*>(CModelManager::Instance()->FindModel(CModelManager::Emap)))
        AttachGroupsTree(maps);
    connect(m_ui->m_pGroupsTree, &QAbstractItemView::doubleClicked, this, &CElectronicMap::GroupDoubleClicked);
    connect(m_ui->m_pSearchLineEdit, &CSearchLineEdit::SignalSearch, this, &CElectronicMap::OnClickSearch);
    connect(m_ui->m_pSearchLineEdit, &CSearchLineEdit::SignalFilterChanged, this, &CElectronicMap::OnClickSearch);
    m_ui->m_pLocationViewWidget->SetView(m_ui->m_pGroupsTree);
    // A second search beside the hotspot search above: it works on the tree itself and hands over
    // the row it found, which OnCameraSearch treats like a click.
    connect(m_ui->m_pLocationViewWidget, &CLocationViewWidget::SignalSearchFinished, this,
            &CElectronicMap::OnCameraSearch);
    CreateMenu();
    connect(m_ui->m_pGroupsTree, &CEMapGroupView::ItemRightClicked, this, &CElectronicMap::ItemRightClicked);
}

CElectronicMap::~CElectronicMap()
{
    // The pop-ups stop their previews while the page still stands.
    m_pEMapPreviewMgr->CloseAllWnd();
    // Out of the alarm centre before anything the receiver feeds goes; the
    // records still queued die with the bridge.
    m_pEMapAlarm->Unregister();
    // Deleting a QObject drops its connections, so the bridge, which goes next, has no receiver
    // left to signal.
    delete m_pEMapStreamAlarm;
    m_pEMapStreamAlarm = nullptr;
    delete m_pEMapAlarm;
    m_pEMapAlarm = nullptr;
}

// Const for the caller, though the first call may build the whole form; hence the cast. The page
// keeps ownership of what it returns.
Ui::CElectronicMapClass* CElectronicMap::Form() const
{
    const_cast<CElectronicMap*>(this)->EnsureForm();
    return m_ui.get();
}

// The item is made in Init as a part of the form, so the member means nothing until EnsureForm has
// run.
CEMapNode* CElectronicMap::GetMapItem() const
{
    const_cast<CElectronicMap*>(this)->EnsureForm();
    return m_pMapItem;
}

CEMapRect* CElectronicMap::GetNavigationRect() const
{
    const_cast<CElectronicMap*>(this)->EnsureForm();
    return m_pNavigationRect;
}

QMenu* CElectronicMap::GetGroupMenu() const
{
    const_cast<CElectronicMap*>(this)->EnsureForm();
    return m_pGroupMenu;
}

// Both map items start with an empty picture, so other methods can use them without a null test.
// ShowCurrentGroupMap takes a null pixmap as the sign that a picture still has to be read.
void CElectronicMap::Init()
{
    QPixmap empty;
    m_pMapItem = new CEMapNode(empty, nullptr);
    m_pMapScene->addItem(m_pMapItem);
    m_pNavigationItem = new CEMapNode(empty, nullptr);
    // The small map stays fixed; only the big one can be dragged.
    m_pNavigationItem->setFlag(QGraphicsItem::ItemIsMovable, false);
    m_pNavigationScene->addItem(m_pNavigationItem);
    const QSize navigation = m_ui->m_pViewNavigationMap->size();
    // Leaves a margin of 2 on each side: a view of 200 by 150 gets a scene rectangle at (2, 2) of
    // 196 by 146.
    m_pNavigationScene->setSceneRect(2, 2, navigation.width() - 4, navigation.height() - 4);
    m_pNavigationRect = new CEMapRect(m_pNavigationItem);
    m_pNavigationRect->SetSlotObject(this);
    for (QGraphicsView* view : {m_ui->m_pViewMap, m_ui->m_pViewNavigationMap}) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// The icons set here are replaced by ItemRightClicked before each popup, and the two actions share
// one slot that tells them apart by sender().
void CElectronicMap::CreateMenu()
{
    m_pGroupMenu = new QMenu(this);
    const QIcon unticked = qZelvio::CachedIcon(QString::fromLatin1(kUnticked));
    m_pActionAllExpand = m_pGroupMenu->addAction(unticked, tr("All Expand"));
    m_pActionAllShrink = m_pGroupMenu->addAction(unticked, tr("All Shrink"));
    connect(m_pActionAllExpand, &QAction::triggered, this, &CElectronicMap::OnMenuTriggered);
    connect(m_pActionAllShrink, &QAction::triggered, this, &CElectronicMap::OnMenuTriggered);
}

// ------------------------------------------------------------ page hooks

void CElectronicMap::AttachGroupsTree(EmapModel* maps)
{
    m_pEmapModel = maps;
    m_ui->m_pGroupsTree->setModel(maps);
    // Connected after setModel: Qt calls slots in the order of their connection, so the view has
    // dealt with the removed rows before this page chooses a new current row.
    connect(maps, &QAbstractItemModel::rowsRemoved, this, &CElectronicMap::rowsRemoved);
}

void CElectronicMap::showEvent(QShowEvent* event)
{
    // MakeForm attaches the model only if it exists by then; this is the second chance, taken at
    // the first show. Without a model the page stays on its empty view.
    if (!m_pEmapModel) {
        if (auto* maps = qobject_cast<EmapModel*>(CModelManager::Instance()->GetModel(CModelManager::Emap)))
            AttachGroupsTree(maps);
    }
    CBaseFrame::showEvent(event);
    LoadMapViewInitState();
    // The pop-ups that hideEvent put away come back with the page, their previews not closed in
    // between.
    m_pEMapPreviewMgr->ShowAllPlayingWnd();
}

void CElectronicMap::hideEvent(QHideEvent* event)
{
    m_pEMapPreviewMgr->HideAllWnd();
    CBaseFrame::hideEvent(event);
}

void CElectronicMap::keyPressEvent(QKeyEvent* event)
{
    // Enter in the search box is used up here; elsewhere the key goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && m_ui->m_pSearchLineEdit->LineEditHasFocus()) {
        OnClickSearch();
        return;
    }
    CBaseFrame::keyPressEvent(event);
}

// The right to edit may have gone since the edit mode was entered, so the page falls back to
// viewing.
void CElectronicMap::OnUpdate()
{
    // A form made later starts in the view mode.
    if (IsFormMade() && !g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::EmapParameterConfiguration))
        on_m_pBtnViewMap_clicked();
}

void CElectronicMap::OnUpdateBeforeSwitchUser()
{
    m_pEMapPreviewMgr->CloseAllWnd();
}

void CElectronicMap::OnClose()
{
    m_pEMapPreviewMgr->CloseAllWnd();
}

bool CElectronicMap::IsClose()
{
    return true;
}

// Acts only while no group is shown, so coming back to the page keeps the user's group. With an
// empty model index(0, 0) is invalid and ShowCurrentGroupMap shows neither the notice nor the
// offer to add a map.
void CElectronicMap::LoadMapViewInitState()
{
    if (m_indexCurGroup.isValid() || !m_pEmapModel)
        return;
    m_indexCurGroup = m_pEmapModel->index(0, 0);
    m_ui->m_pGroupsTree->setCurrentIndex(m_indexCurGroup);
    m_bReloadPicture = true;
    ShowCurrentGroupMap();
    on_m_pBtnViewMap_clicked();
}

// ------------------------------------------------------------ groups

QModelIndex CElectronicMap::GetGroupIndex() const
{
    const QModelIndex current = m_ui->m_pGroupsTree->currentIndex();
    if (!current.isValid())
        return QModelIndex();
    // The tree has two levels: a row with a parent is a map or a camera and belongs to that
    // parent, a row without one is a group itself.
    return current.parent().isValid() ? current.parent() : current;
}

// The group is taken from the tree's current row, not from index, so code that calls this directly
// sets the current row first, as GotoMap and OnClickSearch do. index decides only which hotspot is
// highlighted.
void CElectronicMap::ClickedGroup(const QModelIndex& index)
{
    const QModelIndex group = GetGroupIndex();
    if (!group.isValid() || !group.model())
        return;
    if (group != m_indexCurGroup) {
        // Set before ShowCurrentGroupMap, which reads both members.
        m_indexCurGroup = group;
        m_bReloadPicture = true;
        ShowCurrentGroupMap();
        // Running the mode's button handler again gives the new group's nodes and its lock flag
        // the mode the page is in. The edit handler checks the privilege once more on the way.
        if (m_bEditMode)
            on_m_pBtnEditEMap_clicked();
        else
            on_m_pBtnViewMap_clicked();
    }
    for (CHotRegionNode* region : m_lstHotRegionNode)
        region->SetSelected(false);
    m_mapSelectedHotRegion.clear();
    LinkGroupToCameraItem(index);
    UpdateBottom(0);
}

// Nodes are matched by row alone, which works because the nodes and the row belong to the same
// group. A row that is no camera clears the highlight; a camera without a hotspot leaves it as it
// was.
void CElectronicMap::LinkGroupToCameraItem(const QModelIndex& index)
{
    const bool camera = index.isValid() && ItemTypeOf(index) == qZelvio::ItemStream;
    for (int i = 0; i < m_lstCameraNode.size(); ++i) {
        CCameraNode* node = m_lstCameraNode[i];
        if (camera && node->GetCameraRow() == index.row()) {
            m_nCurHotspot = i;
            for (CCameraNode* other : m_lstCameraNode)
                other->SetSelected(other == node);
        } else if (!camera) {
            node->SetSelected(false);
        }
    }
}

// Ends in one of four ways: an empty page without a group or model, the button to add a map when
// the group has none, the notice when the picture file is missing or unreadable, or the map
// itself.
void CElectronicMap::ShowCurrentGroupMap()
{
    QWidget* addMapPage = m_ui->m_pPageAddMap;
    if (!m_indexCurGroup.isValid() || !m_pEmapModel) {
        m_ui->m_pStackedWidget->setCurrentWidget(addMapPage);
        m_ui->m_pBtnAddMap->hide();
        m_ui->m_pLabelWarnInfo->hide();
        UpdateBottom(0);
        SetGotoParentBtn();
        return;
    }
    tagEmapInfo info;
    QList<tagHotSpotInfo> spots;
    QList<tagHotRegionInfo> regions;
    QModelIndex group = m_indexCurGroup;
    if (!m_pEmapModel->GetMapByGroup(group, &info, spots) || !m_pEmapModel->GetHotRegionByGroup(group, regions)) {
        m_ui->m_pStackedWidget->setCurrentWidget(addMapPage);
        m_ui->m_pBtnAddMap->show();
        m_ui->m_pLabelWarnInfo->hide();
        UpdateBottom(0);
        SetGotoParentBtn();
        return;
    }
    auto showMissing = [&] {
        m_ui->m_pStackedWidget->setCurrentWidget(addMapPage);
        m_ui->m_pLabelWarnInfo->show();
        m_ui->m_pBtnAddMap->hide();
    };
    if (!qZelvio::IsRegularFile(qZelvio::ConvertToUnicode(info.FilePath))) {
        showMissing();
        return;
    }
    m_ui->m_pStackedWidget->setCurrentWidget(m_ui->m_pPageMap);
    // Saving is off while the nodes are filled, so that placing them from stored values is not
    // taken for a move by the user and written back. It comes on again after each load below.
    SetItemsSaveEnabled(false);
    // No picture yet, or one that did not read: read it now.
    if (m_bReloadPicture || m_pMapItem->pixmap().isNull()) {
        m_pMapItem->m_bSaveEnabled = false;
        const bool loaded = LoadMapPicture(&info);
        // Restored before the result is looked at, so a failed load does not leave the item with
        // saving turned off.
        m_pMapItem->m_bSaveEnabled = true;
        if (!loaded) {
            // A file that is no picture (any more) is no map either.
            showMissing();
            return;
        }
    }
    LoadMapHotSpots(spots);
    for (CCameraNode* node : m_lstCameraNode)
        node->SetSaveEnabled(true);
    LoadMapHotRegions(regions);
    for (CHotRegionNode* node : m_lstHotRegionNode)
        node->SetSaveEnabled(true);
    // Nodes made during the loads do not know the mode yet, so it is applied after both.
    SetMapEditable(m_bEditMode);
    UpdateBottom(0);
    SetGotoParentBtn();
}

void CElectronicMap::SetItemsSaveEnabled(bool enabled)
{
    for (CCameraNode* node : m_lstCameraNode)
        node->SetSaveEnabled(enabled);
    for (CHotRegionNode* node : m_lstHotRegionNode)
        node->SetSaveEnabled(enabled);
}

// The nodes are pooled: the list grows to the largest number seen and is not shrunk here, and
// m_nHotspotCount tells how many belong to the map shown. After a map with 5 hotspots and one with
// 3, nodes 3 and 4 stay in the list, cleared. Loops over the current map have to stop at the
// count.
void CElectronicMap::LoadMapHotSpots(QList<tagHotSpotInfo>& spots)
{
    if (!m_lstCameraNode.isEmpty()) {
        for (CCameraNode* node : m_lstCameraNode)
            node->Clear();
        m_nCurHotspot = -1;
    }
    m_nHotspotCount = 0;
    // The list still names the nodes of the last map; it is refilled in the loop, or a cleared
    // node would go on getting alarms.
    m_pEMapStreamAlarm->ClearNotifyList();
    for (int n = 0; n < spots.size(); ++n) {
        tagHotSpotInfo& spot = spots[n];
        // A node is connected once, when it is made. Connecting at each load would run the slots
        // several times for one click.
        if (m_lstCameraNode.size() < n + 1) {
            auto* node = new CCameraNode(m_ui->m_pViewMap, m_pMapItem);
            m_lstCameraNode.append(node);
            node->SetSlotObject(this);
            connect(node, &CCameraNode::SingleClicked, this, &CElectronicMap::HotspotClicked);
            connect(node, &CCameraNode::SignalDBClicked, this, &CElectronicMap::on_m_pBtnModifyCamera_clicked);
            connect(node, &CCameraNode::WriteCameraPosToDB, this, &CElectronicMap::WriteHotspotPosToDB);
            connect(m_pMapItem, &CEMapNode::SizeChanged, node, &CCameraNode::ParentItemSizeChanged);
        }
        CCameraNode* node = m_lstCameraNode[n];
        m_pEMapStreamAlarm->InsertToNotifyList(node);
        node->SetPreviewMgr(m_pEMapPreviewMgr);
        node->SetCameraText(qZelvio::ConvertToUnicode(spot.Name));
        node->PlaceOnMap(spot.XPos, spot.YPos);
        // n is also the node's place in m_lstCameraNode, the index that HotspotClicked and the
        // selection map work with.
        node->SetHotspotListNO(n);
        // The row ties the hotspot to its camera in the tree; LinkGroupToCameraItem,
        // HotspotClicked and UpdateBottom all go by it.
        node->SetCameraRow(spot.Row);
        node->SetHStream(spot.hStream);
        node->SetHHotspot(spot.hHotSpot);
        node->SetBkColor(StoredColour(spot.Color));
        node->SetHotspotIcon(spot.PicIndex);
        node->setVisible(true);
        node->SetAlarmCenterPtr(m_pEMapStreamAlarm);
        ++m_nHotspotCount;
    }
}

// Pools its nodes as LoadMapHotSpots does, with m_nHotRegionCount as the bound. Unlike a hotspot,
// a region gets no tree row; it leads to another map by the key from GetAssociatedEMapLSH.
void CElectronicMap::LoadMapHotRegions(QList<tagHotRegionInfo>& regions)
{
    if (!m_lstHotRegionNode.isEmpty()) {
        for (CHotRegionNode* node : m_lstHotRegionNode)
            node->Clear();
        m_nCurHotRegion = -1;
    }
    m_nHotRegionCount = 0;
    m_pEMapStreamAlarm->ClearHotRegionList();
    for (int n = 0; n < regions.size(); ++n) {
        tagHotRegionInfo& region = regions[n];
        if (m_lstHotRegionNode.size() < n + 1) {
            auto* node = new CHotRegionNode(m_ui->m_pViewMap, m_pMapItem);
            m_lstHotRegionNode.append(node);
            node->SetSlotObject(this);
            connect(node, &CHotRegionNode::SingleClickHotRegion, this, &CElectronicMap::HotRegionClicked);
            connect(node, &CHotRegionNode::SignalDBClicked, this, &CElectronicMap::OnClickModHotRegion);
            connect(node, &CHotRegionNode::WriteHotRegionPosToDB, this, &CElectronicMap::WriteHotRegionPosToDB);
            connect(node, &CHotRegionNode::SingleGotoLinkMap, this, &CElectronicMap::OnGotoLinkMap);
            connect(m_pMapItem, &CEMapNode::SizeChanged, node, &CHotRegionNode::ParentItemSizeChanged);
        }
        CHotRegionNode* node = m_lstHotRegionNode[n];
        m_pEMapStreamAlarm->InsertHotRegionToList(node);
        node->SetHotRegionText(qZelvio::ConvertToUnicode(region.Name));
        node->PlaceOnMap(region.XPos, region.YPos);
        node->SetHotRegionListNO(n);
        node->SetHHotRegion(region.hHotZone);
        node->SetBkColor(StoredColour(region.Color));
        node->SetHotRegionIcon(region.PicIndex);
        node->setVisible(true);
        node->SetAlarmCenterHotRegion(m_pEMapStreamAlarm);
        ++m_nHotRegionCount;
    }
}

// Goes over the whole pool, cleared nodes included, so a node that is used again later already has
// the current mode.
void CElectronicMap::SetMapEditable(bool editable)
{
    for (CCameraNode* node : m_lstCameraNode)
        node->SetEditable(editable);
    for (CHotRegionNode* node : m_lstHotRegionNode)
        node->SetEditable(editable);
}

// ------------------------------------------------------------ modes and state

bool CElectronicMap::CheckUserPrivilege()
{
    return g_VerifyPrivilege(Zelvio::tagPermissionData::EmapParameterConfiguration, this);
}

// Does nothing without the privilege or a group, and the mode stays as it was.
void CElectronicMap::on_m_pBtnEditEMap_clicked()
{
    if (!CheckUserPrivilege() || !m_indexCurGroup.isValid())
        return;
    m_bEditMode = true;
    SetMapEditable(true);
    // Kept in the map's data: GroupDoubleClicked reads IsLockScale to decide whether a double
    // click may open an editor.
    m_pEmapModel->SetIsLockScale(m_indexCurGroup, false);
    UpdateBottom(0);
    // The state from the tree row has to come first, because the region rows of the button table
    // leave the map buttons as they stand.
    if (!m_mapSelectedHotRegion.empty())
        UpdateBottom(1);
    SetGotoParentBtn();
}

// The counterpart of the edit handler, but without a privilege check, so OnUpdate can use it for a
// user who may not edit.
void CElectronicMap::on_m_pBtnViewMap_clicked()
{
    if (!m_indexCurGroup.isValid())
        return;
    m_bEditMode = false;
    SetMapEditable(false);
    m_pEmapModel->SetIsLockScale(m_indexCurGroup, true);
    UpdateBottom(0);
    m_ui->m_BtnParentMap->hide();
}

// kind 0 goes by the tree's current row, 1 means one selected hot region and 2 several. Regions
// have no row in the tree, so the caller has to tell. Later calls override earlier ones: a camera
// row may pass through State_Camera and State_Hotspot before it ends in State_MultiHotspot.
void CElectronicMap::UpdateBottom(int kind)
{
    if (m_ui->m_pStackedWidget->currentWidget() == m_ui->m_pPageAddMap) {
        // isHidden tells whether the label itself was hidden, even while the page is not on the
        // screen; isVisible would be false for both cases then. The label must be set before this
        // call.
        SetBottomState(m_ui->m_pLabelWarnInfo->isHidden() ? State_NoMap : State_MapFileMissing);
        return;
    }
    const QModelIndex current = m_ui->m_pGroupsTree->currentIndex();
    if (!current.isValid()) {
        qDebug("ovb---There may be a Error: No Selected QModelIndex.%s,%d", __FILE__, __LINE__);
        return;
    }
    switch (ItemTypeOf(current)) {
    case qZelvio::ItemGroup:
    case qZelvio::ItemEmap:
        SetBottomState(State_Group);
        break;
    case qZelvio::ItemStream:
        SetBottomState(State_Camera);
        for (CCameraNode* node : m_lstCameraNode) {
            if (node->GetCameraRow() == current.row()) {
                SetBottomState(State_Hotspot);
                // Leaves the loop only; the test for several hotspots below still runs.
                break;
            }
        }
        if (m_mapSelectedHotspot.size() >= 2)
            SetBottomState(State_MultiHotspot);
        break;
    default:
        break;
    }
    if (kind == 2)
        SetBottomState(State_MultiHotRegion);
    else if (kind == 1)
        SetBottomState(State_HotRegion);
}

void CElectronicMap::SetBottomAllBtnsDisabled(bool disabled)
{
    // findChildren also returns objects of classes derived from QToolButton; the comparison picks
    // plain QToolButtons and leaves the others alone.
    for (QToolButton* button : m_ui->m_pFrameMapEditBtns->findChildren<QToolButton*>())
        if (button->metaObject() == &QToolButton::staticMetaObject)
            button->setDisabled(disabled);
}

void CElectronicMap::SetBottomState(State state)
{
    m_nState = state;
    // Map, AddCam, ModCam, RemHs, AddReg, ModReg, RemReg; -1 keeps the button.
    static const int kTable[8][7] = {
        {0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 1, 0, 0},
        {1, 1, 1, 1, 1, 0, 0}, {1, 1, 0, 1, 1, 0, 0}, {-1, 1, 0, 0, 1, 1, 1}, {-1, 1, 0, 0, 1, 0, 1},
    };
    if (state >= 0 && state < 8) {
        const int* row = kTable[state];
        // In the order of the table's columns. The first column drives two buttons, the others
        // leave the second place null.
        QToolButton* const buttons[7][2] = {
            {m_ui->m_pBtnModifyMap, m_ui->m_pBtnRemoveMap}, {m_ui->m_pBtnAddCamera, nullptr},
            {m_ui->m_pBtnModifyCamera, nullptr},           {m_ui->m_pRemoveHotspot, nullptr},
            {m_ui->m_pBtnAddHotRegion, nullptr},           {m_ui->m_pBtnModifyRegion, nullptr},
            {m_ui->m_pBtnRemoveRegion, nullptr},
        };
        for (int i = 0; i < 7; ++i) {
            if (row[i] < 0)
                continue;
            for (QToolButton* button : buttons[i])
                if (button)
                    button->setEnabled(row[i] == 1);
        }
    }
    // Qt keeps the children of a disabled widget disabled. The view mode disables this frame, so
    // without this the buttons enabled above would stay dead.
    if (state == State_MapFileMissing)
        m_ui->m_pFrameMapEditBtns->setEnabled(true);
    // The range test counts on the enum keeping State_Camera to State_MultiHotRegion next to each
    // other.
    if (state == State_Group || (state >= State_Camera && state <= State_MultiHotRegion)) {
        m_ui->m_pBtnViewMap->setEnabled(true);
        m_ui->m_pBtnEditEMap->setEnabled(true);
        m_ui->m_pBtnEditEMap->setStyleSheet(QString::fromLatin1(m_bEditMode ? kSelectedLook : kPlainLook));
        m_ui->m_pBtnViewMap->setStyleSheet(QString::fromLatin1(m_bEditMode ? kPlainLook : kSelectedLook));
        m_ui->m_pFrameMapEditBtns->setEnabled(m_bEditMode);
        m_ui->m_pFrameMapEditBtns->setVisible(m_bEditMode);
        // The alarm frame and the edit buttons show by turns: the first in the view mode, the
        // others in the edit mode.
        m_ui->m_pFrameAlarm->setVisible(!m_bEditMode);
    } else {
        m_ui->m_pBtnViewMap->setEnabled(false);
        m_ui->m_pBtnEditEMap->setEnabled(false);
        m_ui->m_pFrameMapEditBtns->show();
        m_ui->m_pFrameAlarm->hide();
    }
}

void CElectronicMap::SetBottomBtnDisabled(QToolButton* button, bool disabled)
{
    if (button)
        button->setDisabled(disabled);
}

// ------------------------------------------------------------ selection

void CElectronicMap::HotspotClicked(int index, bool multi)
{
    if (index < 0 || index >= m_lstCameraNode.size())
        return;
    // Hotspots and regions are not selected together: a click on one kind empties the other's
    // selection here, and the last loop takes the highlight off.
    m_mapSelectedHotRegion.clear();
    if (!multi)
        m_mapSelectedHotspot.clear();
    for (int j = 0; j < m_nHotspotCount; ++j) {
        CCameraNode* node = m_lstCameraNode[j];
        if (j != index) {
            if (!multi)
                node->SetSelected(false);
            continue;
        }
        const QModelIndex camera = m_pEmapModel->index(node->GetCameraRow(), 0, m_indexCurGroup);
        const bool wasSelected = m_mapSelectedHotspot.count(index) > 0;
        // A plain click selects this node alone. With multi an unselected node is added, and a
        // selected one is taken out in the branch below.
        if (!multi || !wasSelected) {
            m_nCurHotspot = index;
            node->SetSelected(true);
            m_ui->m_pGroupsTree->setCurrentIndex(camera);
            m_mapSelectedHotspot[index] = camera;
            if (!multi)
                node->SetMutil(false);
        } else {
            m_mapSelectedHotspot.erase(index);
            node->SetSelected(false);
            if (!m_mapSelectedHotspot.empty()) {
                // The tree moves to the remaining entry with the highest number, so UpdateBottom
                // still finds a camera row: with 1, 3 and 4 selected, taking out 4 makes 3 the
                // current one.
                const auto last = std::prev(m_mapSelectedHotspot.end());
                m_ui->m_pGroupsTree->setCurrentIndex(last->second);
                m_nCurHotspot = last->first;
            } else {
                m_ui->m_pGroupsTree->selectionModel()->clearSelection();
                // With nothing left the group becomes the current row, since UpdateBottom needs a
                // valid one.
                m_ui->m_pGroupsTree->setCurrentIndex(m_indexCurGroup);
            }
        }
        if (multi) {
            // Worked out again after each change, so the last remaining node loses the mark when
            // the selection falls from two to one.
            const bool several = m_mapSelectedHotspot.size() >= 2;
            for (const auto& entry : m_mapSelectedHotspot)
                m_lstCameraNode[entry.first]->SetMutil(several);
        }
        // Only now, as the tree row and the selection it reads are both settled.
        UpdateBottom(0);
    }
    for (CHotRegionNode* region : m_lstHotRegionNode)
        region->SetSelected(false);
}

void CElectronicMap::HotRegionClicked(int index, bool multi)
{
    if (index < 0 || index >= m_lstHotRegionNode.size())
        return;
    m_mapSelectedHotspot.clear();
    if (!multi)
        m_mapSelectedHotRegion.clear();
    for (int j = 0; j < m_nHotRegionCount; ++j) {
        CHotRegionNode* node = m_lstHotRegionNode[j];
        if (j != index) {
            if (!multi)
                node->SetSelected(false);
            continue;
        }
        const bool wasSelected = m_mapSelectedHotRegion.count(index) > 0;
        if (!multi || !wasSelected) {
            m_nCurHotRegion = index;
            node->SetSelected(true);
            // Stores the key of the map the region leads to, which OnGotoLinkMap reads from the
            // selection.
            m_mapSelectedHotRegion[index] = node->GetAssociatedEMapLSH();
        } else {
            m_mapSelectedHotRegion.erase(index);
            node->SetSelected(false);
            if (!m_mapSelectedHotRegion.empty())
                m_nCurHotRegion = std::prev(m_mapSelectedHotRegion.end())->first;
            else
                m_ui->m_pGroupsTree->selectionModel()->clearSelection();
        }
        const bool several = m_mapSelectedHotRegion.size() >= 2;
        for (const auto& entry : m_mapSelectedHotRegion)
            m_lstHotRegionNode[entry.first]->SetMutil(several);
        // A region has no row of its own, so the tree goes back to the group; UpdateBottom needs a
        // valid current row even for the region states.
        m_ui->m_pGroupsTree->setCurrentIndex(m_indexCurGroup);
        if (!m_mapSelectedHotRegion.empty())
            UpdateBottom(several ? 2 : 1);
        else
            UpdateBottom(0);
    }
    for (CCameraNode* node : m_lstCameraNode)
        node->SetSelected(false);
    m_ui->m_pGroupsTree->setCurrentIndex(m_indexCurGroup);
}

void CElectronicMap::SelectHotRegion(unsigned int mapKey)
{
    // Stops at the count and not at the size of the list, because pooled nodes behind it do not
    // belong to this map. The first region that leads to the map is taken.
    for (int i = 0; i < m_nHotRegionCount; ++i) {
        if (m_lstHotRegionNode[i]->GetAssociatedEMapLSH() == mapKey) {
            HotRegionClicked(i, false);
            return;
        }
    }
}

void CElectronicMap::SelectHotRegion(QModelIndex& mapIndex)
{
    // A key of 0 stands for no map, also when there is no model yet.
    const unsigned int key = m_pEmapModel ? m_pEmapModel->GetMapLSHByIndex(mapIndex) : 0;
    if (key != 0)
        SelectHotRegion(key);
}

// Changes the highlight only and leaves the selection maps alone. An index that matches no node,
// such as -1, clears it everywhere.
void CElectronicMap::SetSeletedCameraItem(int index)
{
    for (int i = 0; i < m_lstCameraNode.size(); ++i)
        m_lstCameraNode[i]->SetSelected(i == index);
}

// ------------------------------------------------------------ parent and linked maps

void CElectronicMap::SetGotoParentBtn()
{
    bool found = false;
    if (m_indexCurGroup.isValid() && m_pEmapModel) {
        // A group's map, if it has one, is its first child; the type test sorts out a group whose
        // first child is a camera.
        QModelIndex mapRow = m_pEmapModel->index(0, 0, m_indexCurGroup);
        unsigned int key = 0;
        QModelIndex group = m_indexCurGroup;
        if (mapRow.isValid() && ItemTypeOf(mapRow) == qZelvio::ItemEmap
            && m_pEmapModel->HasHotRegion(group, mapRow, key)) {
            // HasHotRegion has filled key with the parent map's key, kept here for
            // OnGotoParentMap.
            m_nParentMapLSH = key;
            found = true;
        }
    }
    m_ui->m_BtnParentMap->setEnabled(found);
    m_ui->m_BtnParentViewMap->setEnabled(found);
}

// Sets the tree's current row before ClickedGroup, which takes the group from there. A key that
// the model no longer knows changes nothing.
void CElectronicMap::GotoMap(unsigned int mapKey)
{
    const QModelIndex mapRow = m_pEmapModel->GetMapModelIndex(mapKey);
    if (!mapRow.isValid())
        return;
    m_ui->m_pGroupsTree->setCurrentIndex(mapRow);
    ClickedGroup(mapRow);
}

void CElectronicMap::OnGotoParentMap()
{
    if (m_nParentMapLSH == 0) {
        m_ui->m_BtnParentMap->setEnabled(false);
        return;
    }
    GotoMap(m_nParentMapLSH);
}

void CElectronicMap::OnGotoLinkMap()
{
    if (m_mapSelectedHotRegion.empty())
        return;
    // With several regions selected the first entry of the selection decides.
    GotoMap(m_mapSelectedHotRegion.begin()->second);
}

void CElectronicMap::GotoSelectMap()
{
    OnGotoLinkMap();
}

// ------------------------------------------------------------ search

bool CElectronicMap::CheckSearchString(QString filter, QString name)
{
    // The parts may stand in any order but must match in case: "gate north" finds "north gate 2"
    // and not "Gate north". Two spaces in a row give an empty part, which any name contains.
    for (const QString& part : filter.split(QLatin1Char(' ')))
        if (!name.contains(part, Qt::CaseSensitive))
            return false;
    return true;
}

void CElectronicMap::OnClickSearch()
{
    const QString filter = m_ui->m_pSearchLineEdit->GetCurrentFilterText();
    if (filter.isEmpty() || !m_pEmapModel || m_pEmapModel->rowCount() == 0) {
        m_ui->m_pSearchLineEdit->SetFocusToLineEdit();
        return;
    }
    CEMapGroupView* tree = m_ui->m_pGroupsTree;
    // The walk begins below the current row, so pressing search again goes on to the next hit.
    const QModelIndex start = tree->currentIndex().isValid() ? tree->currentIndex() : m_pEmapModel->index(0, 0);
    auto next = [&](const QModelIndex& p) {
        const QModelIndex below = tree->indexBelow(p);
        // Past the last row it starts again at the top.
        return below.isValid() ? below : m_pEmapModel->index(0, 0);
    };
    // One full pass at most, also when the start row lies in a collapsed
    // group and the walk never meets it.
    int visible = 0;
    for (QModelIndex row = m_pEmapModel->index(0, 0); row.isValid(); row = tree->indexBelow(row))
        ++visible;
    QModelIndex p = start;
    // With 10 rows and the start at row 4, the walk visits 5 to 9 and then 0 to 4. The start row
    // is tested last, so a single hit is found again when it is already the current row.
    for (int step = 0; step <= visible; ++step) {
        p = next(p);
        if (m_pEmapModel->HasHotspotByStreamIndex(p)) {
            const QString name = m_pEmapModel->GetHotspotNameByIndex(p);
            if (CheckSearchString(filter, name)) {
                tree->setCurrentIndex(p);
                // Loads the hit's group first; before that the nodes compared below would still
                // belong to the old group.
                ClickedGroup(p);
                for (int j = 0; j < m_nHotspotCount; ++j)
                    if (m_lstCameraNode[j]->GetCameraText() == name)
                        HotspotClicked(j, false);
                return;
            }
        }
        if (p == start)
            break;
    }
    // Without a hit the shown group is clicked again, which drops a region selection, and the
    // cursor goes back to the search box.
    ClickedGroup(m_indexCurGroup);
    m_ui->m_pSearchLineEdit->SetFocusToLineEdit();
}

void CElectronicMap::OnCameraSearch(const QModelIndex& index)
{
    ClickedGroup(index);
}

// ------------------------------------------------------------ tree

void CElectronicMap::ItemRightClicked(QModelIndex& index)
{
    // The menu is for group rows only, those without a parent.
    if (!index.isValid() || index.parent().isValid())
        return;
    bool allExpanded = true;
    bool allCollapsed = true;
    GetGroupExpandState(allExpanded, allCollapsed);
    const QIcon ticked = qZelvio::CachedIcon(QString::fromLatin1(kTicked));
    const QIcon unticked = qZelvio::CachedIcon(QString::fromLatin1(kUnticked));
    m_pActionAllExpand->setIcon(allExpanded ? ticked : unticked);
    // With no group in the tree both flags stay true; the extra test then ticks only the first
    // entry and not both.
    m_pActionAllShrink->setIcon(!allExpanded && allCollapsed ? ticked : unticked);
    m_pGroupMenu->popup(QCursor::pos());
}

// Each flag starts true and falls at the first group that contradicts it, so a mixed tree gives
// false for both. Groups without a row in the tree are passed over.
void CElectronicMap::GetGroupExpandState(bool& allExpanded, bool& allCollapsed)
{
    allExpanded = true;
    allCollapsed = true;
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> groups;
    Zelvio::CGroupMgr::Instance()->GetAllGroups(groups);
    for (const auto& group : groups) {
        const QModelIndex row = m_pEmapModel->GetGroupIndex(group);
        if (!row.isValid())
            continue;
        if (m_ui->m_pGroupsTree->isExpanded(row))
            allCollapsed = false;
        else
            allExpanded = false;
    }
}

void CElectronicMap::OnMenuTriggered()
{
    if (sender() == m_pActionAllExpand)
        SetAllExpand(true);
    else if (sender() == m_pActionAllShrink)
        SetAllExpand(false);
}

void CElectronicMap::SetAllExpand(bool expand)
{
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> groups;
    Zelvio::CGroupMgr::Instance()->GetAllGroups(groups);
    for (const auto& group : groups)
        SetExpanded(m_pEmapModel->GetGroupIndex(group), expand);
}

// A group without a row in the tree gives an invalid index, which is ignored.
void CElectronicMap::SetExpanded(const QModelIndex& index, bool expanded)
{
    if (index.isValid())
        m_ui->m_pGroupsTree->setExpanded(index, expanded);
}

void CElectronicMap::on_m_pBtnShrink_clicked()
{
    if (m_bGroupTreeHidden) {
        m_ui->m_pFrameGroupTree->show();
        m_ui->m_pBtnShrink->setStyleSheet(
            QStringLiteral("border-image: url(:/images/public/separate/SepHide.png); border:none;"));
    } else {
        m_ui->m_pFrameGroupTree->hide();
        m_ui->m_pBtnShrink->setStyleSheet(
            QStringLiteral("border-image: url(:/images/public/separate/SepShow.png); border:none;"));
    }
    m_bGroupTreeHidden = !m_bGroupTreeHidden;
}

// A double click edits only while the map's scale is unlocked, which the edit mode does and the
// view mode undoes. A camera opens its hotspot if it has one and otherwise gets a new one; a map
// row opens the map itself.
void CElectronicMap::GroupDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid() || !m_pEmapModel)
        return;
    const int type = ItemTypeOf(index);
    if (type == qZelvio::ItemStream) {
        const auto group = m_pEmapModel->GetGroup(index.parent().row());
        const auto map = group.Empty() ? Zelvio::CHandle<Zelvio::CEmap>() : Zelvio::CEmapMgr::Instance()->FindEmap(group);
        if (map.Empty() || map->GetEmapData().IsLockScale)
            return;
        QModelIndex camera = index;
        if (m_pEmapModel->HasHotspotByStreamIndex(camera))
            on_m_pBtnModifyCamera_clicked();
        else
            on_m_pBtnAddCamera_clicked();
    } else if (type == qZelvio::ItemEmap) {
        // The cast relies on the type test above, which lets only map rows through.
        auto* item = static_cast<CEmapItem*>(m_pEmapModel->itemFromIndex(index));
        const auto map = item ? item->GetEMap() : Zelvio::CHandle<Zelvio::CEmap>();
        if (!map.Empty() && !map->GetEmapData().IsLockScale)
            on_m_pBtnModifyMap_clicked();
    }
}

void CElectronicMap::rowsRemoved(const QModelIndex& parent, int first, int last)
{
    // A valid parent means that a map or a camera went from inside a group: the groups keep their
    // rows, so the nodes are filled again and the picture is kept.
    if (parent.isValid()) {
        m_bReloadPicture = false;
        ShowCurrentGroupMap();
        return;
    }
    // The shown group stays shown while it remains; its row moves up by the
    // rows removed above it.
    int row = m_indexCurGroup.isValid() ? m_indexCurGroup.row() : 0;
    // With row 5 shown, removing rows 1 to 2 gives 5 - 2 = 3. Removing rows 4 to 6 takes the shown
    // group itself, and the first group follows.
    if (row > last)
        row -= last - first + 1;
    else if (row >= first)
        row = 0;
    m_indexCurGroup = m_pEmapModel->index(row, 0);
    m_ui->m_pGroupsTree->setCurrentIndex(m_indexCurGroup);
    m_bReloadPicture = true;
    ShowCurrentGroupMap();
    m_indexCurGroup = QModelIndex();
}

// ------------------------------------------------------------ alarms and notices

void CElectronicMap::OnClearAllHotspotAlarm()
{
    for (CCameraNode* node : m_lstCameraNode)
        node->ClearAlarm();
}

void CElectronicMap::ClearHotspotAlarm()
{
    // m_nCurHotspot is -1 while no hotspot is current, hence the lower bound.
    if (m_nCurHotspot >= 0 && m_nCurHotspot < m_lstCameraNode.size())
        m_lstCameraNode[m_nCurHotspot]->ClearAlarm();
}

void CElectronicMap::ClearHotRegionAlarm(unsigned int mapKey)
{
    Zelvio::CHandle<Zelvio::CGroup> group = m_pEmapModel->GetGroupByMapLSH(mapKey);
    m_pEMapStreamAlarm->ClearAlarm(group);
}

void CElectronicMap::ShowSnapshotWndInfo(QString text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowSnapshotAtScreenRightBottom(text, this);
}

void CElectronicMap::ShowRecordWndInfo(QString text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

// ------------------------------------------------------------ events

bool CElectronicMap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->m_pFrameMap && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        LayoutMapFrame(size.width(), size.height());
        // Only watched: the frame still has to handle its own resize.
        return false;
    }
    if (watched == m_ui->m_pViewMap->viewport() && event->type() == QEvent::Wheel) {
        ApplyWheel(event);
        // Consumed, or the graphics view would scroll by the same turn of the wheel.
        return true;
    }
    if (watched == m_pMapScene && event->type() == QEvent::GraphicsSceneMouseDoubleClick && m_bEditMode) {
        auto* click = static_cast<QGraphicsSceneMouseEvent*>(event);
        // Double clicks with another button or with Ctrl are used up here, so neither the map nor
        // a node on it opens its editor.
        if (click->button() != Qt::LeftButton || click->modifiers() == Qt::ControlModifier)
            return true;
        // True only when nothing lies above the map at that point. Over a hotspot or region the
        // event goes on, and the item gets its own double click.
        if (m_pMapScene->itemAt(click->scenePos(), QTransform()) == m_pMapItem) {
            // The group is made current first, so the map's editor opens with no camera row
            // chosen.
            m_ui->m_pGroupsTree->setCurrentIndex(m_indexCurGroup);
            ClickedGroup(m_indexCurGroup);
            on_m_pBtnModifyMap_clicked();
            return true;
        }
    }
    return CBaseFrame::eventFilter(watched, event);
}
