/*
 * Ties a map mark to a camera stream, its hotspot and its alarm lines. The protected overrides are
 * the hooks by which the shared mark code in CEMapMarkNode gets the camera's icons and menu and
 * emits the camera's own signals. Preview manager and alarm store are set from outside, and the
 * node works without either.
 */
#pragma once

#include "CEMapMarkNode.h"
#include "EmapAlarmInfo.h"

#include "InfoMgr/EmapMgr/CHotSpot.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QList>
#include <QPoint>

class CEMapPreviewMgr;
class CEMapStreamAlarm;

// A camera placed on the map: live video on a double click in map view
// mode, its last alarm lines while it blinks; selected, dragged, modified
// and deleted in edit mode.
class CCameraNode : public CEMapMarkNode {
    Q_OBJECT
public:
    CCameraNode(QWidget* view, QGraphicsItem* parent);
    void SetCameraText(const QString& text) { SetText(text); }
    QString GetCameraText() const { return m_strText; }
    void SetHotspotListNO(int number) { SetNumber(number); }
    int GetHotspotListNO() const { return m_nListNO; }
    // The row is only stored here; -1 means none and is what Clear restores.
    void SetCameraRow(int row) { m_nCameraRow = row; }
    int GetCameraRow() const { return m_nCameraRow; }
    void SetHotspotIcon(int index) { SetIconIndex(index); }
    int GetHotspotIcon() const { return m_nIconIndex; }
    QString GetIconPath(int index) { return TakeIconPath(index); }
    void SetHStream(Zelvio::CHandle<Zelvio::CStream> stream) { m_hStream = stream; }
    Zelvio::CHandle<Zelvio::CStream> GetHStream() const { return m_hStream; }
    void SetHHotspot(Zelvio::CHandle<Zelvio::CHotSpot>& spot) { m_hHotspot = spot; }
    Zelvio::CHandle<Zelvio::CHotSpot> GetHHotspot() const { return m_hHotspot; }
    bool GetHotspotRect(QPointF& point, int& width, int& height) const { return GetItemRect(point, width, height); }

    void SetPreviewMgr(CEMapPreviewMgr* manager);
    CEMapPreviewMgr* GetPreviewMgr() const { return m_pPreviewMgr; }
    void SetAlarmCenterPtr(CEMapStreamAlarm* store);
    // The store's lines of the camera, oldest first.
    void SetAlarmInfo(QList<QString>& lines);
    // Puts one newer line on top and moves the others down, without touching the flag or the
    // blinking.
    void InsertAlarmInfo(QString& line);
    void ClearAlarm();
    // Ready for another map.
    void Clear();

signals:
    void SingleClicked(int iNO, bool bCtrl);
    void WriteCameraPosToDB(int iNO, double dX, double dY);
    void ShowVideoSignal(QGraphicsItem* pItem, QPoint ptShow);
    void ClearSignal();
    void SignalDBClicked();

public slots:
    // Does nothing without a preview manager or when the node's screen position cannot be found.
    void ShowVideo();
    void ShowAlarm();
    // The record is taken by value because InsertAlarmInfo needs a string it may modify.
    void ProcessAlarm(EMAP_AlARM_INFO struAlarmInfo);
    void AlarmOnTimer() { Blink(); }
    void OnClearAlarm();
    void ModifyHotSpot();
    void DeleteHotSpot();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QMenu* ViewModeMenu() override;
    // The menu entries take the same way as the page's own buttons, since both slots call the
    // page's click handlers.
    void ModifyFromMenu() override { ModifyHotSpot(); }
    void DeleteFromMenu() override { DeleteHotSpot(); }

    const char* const* IconTable() const override;
    void EmitClicked(int number, bool ctrl) override { emit SingleClicked(number, ctrl); }
    void EmitWritePos(int number, double x, double y) override { emit WriteCameraPosToDB(number, x, y); }

private:
    // Entry i shows line size - 1 - i; filler for the missing ones.
    void FillEntries(const QList<QString>& lines, const QString& filler);

    // Both actions are null until ViewModeMenu has built the menu.
    QAction* m_pShowAlarmAction = nullptr;
    QAction* m_pClearAlarmAction = nullptr;
    int m_nCameraRow = -1;
    // Not owned. While it is null, ShowVideo emits nothing and ShowAlarm opens no menu.
    CEMapPreviewMgr* m_pPreviewMgr = nullptr;
    // An empty handle means no camera is assigned, and ProcessAlarm then ignores every alarm.
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    Zelvio::CHandle<Zelvio::CHotSpot> m_hHotspot;
    // Not owned and not reset by Clear, so the store must outlive the node's use of it or be
    // replaced by null through SetAlarmCenterPtr.
    CEMapStreamAlarm* m_pAlarmStore = nullptr;
};
