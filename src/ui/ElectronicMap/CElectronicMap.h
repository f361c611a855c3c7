#pragma once

#include "Frame/CBaseFrame.h"
#include "Public/Table/EmapInfo.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QModelIndex>
#include <QString>

#include <map>
#include <memory>

class CCameraNode;
class CEMapAddHotspot;
class CEMapAddRegion;
class CEMapAlarm;
class CEMapNode;
class CEMapPreviewMgr;
class CEMapRect;
class CEMapStreamAlarm;
class CHotRegionNode;
class EmapModel;
class QAction;
class QGraphicsScene;
class QMenu;
class QToolButton;

namespace Ui {
class CElectronicMapClass;
}

// The electronic map page: the group tree on the left, the map of the
// chosen group with its camera hotspots and links to other maps on the
// right, zoom and navigation, the two modes and the alarms blinking on the
// map. Everything runs on the GUI thread; alarms come in queued.
class CElectronicMap : public CBaseFrame {
    Q_OBJECT
public:
    enum State {
        State_NoMap = 0,
        State_Group = 1,
        State_MapFileMissing = 2,
        State_Camera = 3,
        State_Hotspot = 4,
        State_MultiHotspot = 5,
        State_HotRegion = 6,
        State_MultiHotRegion = 7,
    };
    static constexpr int kSliderMin = 10;
    static constexpr int kSliderMax = 100;

    explicit CElectronicMap(QWidget* parent = nullptr);
    // Its form waits for the page's first showing or use; its alarm store
    // follows the alarms from the start.
    CElectronicMap(QWidget* parent, FormLater later);
    ~CElectronicMap() override;

    FrameType GetType() override { return qZelvio::struFrameTypeData::EmapView; }
    void OnUpdate() override;
    void OnUpdateBeforeSwitchUser() override;
    void OnClose() override;
    bool IsClose() override;

    // What tests and the items look at.
    Ui::CElectronicMapClass* Form() const;
    int GetState() const { return m_nState; }
    bool IsEditMode() const { return m_bEditMode; }
    double GetZoomRatio() const { return m_dZoomRatio; }
    const QModelIndex& GetCurrentGroupIndex() const { return m_indexCurGroup; }
    CEMapNode* GetMapItem() const;
    CEMapRect* GetNavigationRect() const;
    const QList<CCameraNode*>& GetCameraNodes() const { return m_lstCameraNode; }
    const QList<CHotRegionNode*>& GetHotRegionNodes() const { return m_lstHotRegionNode; }
    int GetHotspotCount() const { return m_nHotspotCount; }
    int GetHotRegionCount() const { return m_nHotRegionCount; }
    int GetCurHotspot() const { return m_nCurHotspot; }
    const std::map<int, QModelIndex>& GetSelectedHotspots() const { return m_mapSelectedHotspot; }
    const std::map<int, unsigned int>& GetSelectedHotRegions() const { return m_mapSelectedHotRegion; }
    QMenu* GetGroupMenu() const;
    CEMapStreamAlarm* GetAlarmStore() const { return m_pEMapStreamAlarm; }
    CEMapAlarm* GetAlarmBridge() const { return m_pEMapAlarm; }
    int GetMapWidth() const { return m_nMapWidth; }
    int GetMapHeight() const { return m_nMapHeight; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void ClickedGroup(const QModelIndex& index);
    void GroupDoubleClicked(const QModelIndex& index);
    void ItemRightClicked(QModelIndex& index);
    void OnMenuTriggered();
    void rowsRemoved(const QModelIndex& parent, int first, int last);
    void OnClickSearch();
    void OnCameraSearch(const QModelIndex& index);
    void on_m_pBtnEditEMap_clicked();
    void on_m_pBtnViewMap_clicked();
    void on_m_pBtnShrink_clicked();
    void OnGotoParentMap();
    void OnGotoLinkMap();
    void GotoSelectMap();
    void HotspotClicked(int index, bool multi);
    void HotRegionClicked(int index, bool multi);
    void SelectHotRegion(unsigned int mapKey);
    void SelectHotRegion(QModelIndex& mapIndex);
    void OnClearAllHotspotAlarm();
    void ClearHotspotAlarm();
    void ClearHotRegionAlarm(unsigned int mapKey);
    void ShowSnapshotWndInfo(QString text);
    void ShowRecordWndInfo(QString text);
    void SetExpanded(const QModelIndex& index, bool expanded);
    void SetBottomBtnDisabled(QToolButton* button, bool disabled);
    void SetSeletedCameraItem(int index);

    // Editing; each needs the right to configure the e-map.
    void on_m_pBtnAddMap_clicked();
    void on_m_pBtnModifyMap_clicked();
    void on_m_pBtnRemoveMap_clicked();
    void on_m_pBtnAddCamera_clicked();
    void on_m_pBtnModifyCamera_clicked();
    void on_m_pRemoveHotspot_clicked();
    void DropHotspot(int groupRow, int cameraRow, int x, int y);
    void OnClickAddHotRegion();
    void OnClickModHotRegion();
    void OnClickDeleteHotRegion();
    // A modify dialog's changes shown on the current item at once.
    void OnHotspotNameChange(const QString& text);
    void OnHotspotColorChange(QColor colour);
    void OnHotspotIconChange(int index);
    void OnHotRegionNameChange(const QString& text);
    void OnHotRegionColorChange(QColor colour);
    void OnHotRegionIconChange(int index);
    // Moved items and the moved map are written back.
    void WriteHotspotPosToDB(int index, double x, double y);
    void WriteHotRegionPosToDB(int index, double x, double y);
    void WriteMapPosToDB(double x, double y);

    // Zoom, panning and the navigation view.
    void MapSizeChanged(int value);
    void ClickResizeMapBtn();
    void ZoomEMap(bool zoomIn);
    void ClickMiddleBtn();
    void ResizeMap();
    void SetMapItemPos(bool notify, double x, double y);
    void SetMapItemPosByProportion(bool notify, double px, double py);
    void MapPosChanged(double x, double y);
    void ControlMap();
    void ShowOrHideOperate();

    // The slider value of one zoom step in or out from v.
    static int ZoomStep(int value, bool zoomIn);
    // Where a modify dialog of the size opens: at the current item's
    // top-right corner on the screen, moved to its left or raised where the
    // screen ends.
    QPoint GetShowPos(int width, int height, bool hotspot);
    static QPoint PlaceBeside(const QPoint& corner, int itemWidth, int itemHeight, const QSize& size,
                              const QRect& desk);
    CEMapPreviewMgr* GetPreviewMgr() const { return m_pEMapPreviewMgr; }

protected:
    void MakeForm() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Init();
    void CreateMenu();
    void LoadMapViewInitState();
    // Shows the groups' tree and follows its removals.
    void AttachGroupsTree(EmapModel* maps);
    QModelIndex GetGroupIndex() const;
    void LinkGroupToCameraItem(const QModelIndex& index);
    void ShowCurrentGroupMap();
    // False when the picture does not read.
    bool LoadMapPicture(tagEmapInfo* info);
    void LoadMapHotSpots(QList<tagHotSpotInfo>& spots);
    void LoadMapHotRegions(QList<tagHotRegionInfo>& regions);
    void SetMapEditable(bool editable);
    void SetItemsSaveEnabled(bool enabled);
    void UpdateBottom(int kind);
    void SetBottomState(State state);
    void SetBottomAllBtnsDisabled(bool disabled);
    void SetGotoParentBtn();
    void GetGroupExpandState(bool& allExpanded, bool& allCollapsed);
    void SetAllExpand(bool expand);
    static bool CheckSearchString(QString filter, QString name);
    bool CheckUserPrivilege();
    // The tree's current index becomes index and the group is chosen.
    void GotoMap(unsigned int mapKey);
    void LayoutMapFrame(int width, int height);
    void ApplyWheel(QEvent* event);
    bool MayEdit();
    void Notice(const QString& text);
    // Where new hotspots and hot regions land: 45 left of and 50 above the
    // view's centre, in map-picture pixels.
    QPoint NewItemPos() const;
    void CloseGroupPreviews();
    // False when the change failed and the map is not shown again; current
    // becomes the camera now chosen.
    bool ApplyHotspotChange(CCameraNode* node, QModelIndex& current, CEMapAddHotspot& dialog);
    void ApplyHotRegionChange(CHotRegionNode* node, unsigned int oldTarget, CEMapAddRegion& dialog);

    std::unique_ptr<Ui::CElectronicMapClass> m_ui;
    EmapModel* m_pEmapModel = nullptr;
    QGraphicsScene* m_pMapScene = nullptr;
    QGraphicsScene* m_pNavigationScene = nullptr;
    CEMapNode* m_pMapItem = nullptr;
    CEMapNode* m_pNavigationItem = nullptr;
    CEMapRect* m_pNavigationRect = nullptr;
    int m_nMapWidth = 0;
    int m_nMapHeight = 0;
    double m_dZoomRatio = 1.0;
    int m_nSliderRange = 0;
    double m_dPosProportionX = 0;
    double m_dPosProportionY = 0;
    int m_nNavigationWidth = 0;
    int m_nNavigationHeight = 0;
    bool m_bEditMode = true;
    bool m_bGroupTreeHidden = false;
    bool m_bNavigationShown = true;
    bool m_bReloadPicture = true;
    QList<CCameraNode*> m_lstCameraNode;
    int m_nHotspotCount = 0;
    int m_nCurHotspot = -1;
    QList<CHotRegionNode*> m_lstHotRegionNode;
    int m_nHotRegionCount = 0;
    int m_nCurHotRegion = 0;
    std::map<int, QModelIndex> m_mapSelectedHotspot;
    std::map<int, unsigned int> m_mapSelectedHotRegion;
    unsigned int m_nParentMapLSH = 0;
    QString m_strMapFilePath;
    QModelIndex m_indexCurGroup;
    CEMapAlarm* m_pEMapAlarm = nullptr;
    CEMapStreamAlarm* m_pEMapStreamAlarm = nullptr;
    CEMapPreviewMgr* m_pEMapPreviewMgr = nullptr;
    QMenu* m_pGroupMenu = nullptr;
    QAction* m_pActionAllExpand = nullptr;
    QAction* m_pActionAllShrink = nullptr;
    int m_nState = State_NoMap;
};
