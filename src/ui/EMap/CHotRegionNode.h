#pragma once

#include "CEMapMarkNode.h"

#include "InfoMgr/EmapMgr/CHotZone.h"
#include "Public/CHandle.h"

#include <QMap>
#include <QString>

#include <vector>

class CEMapStreamAlarm;

// A link to another group's map: a click in map view mode opens that map;
// it blinks while hotspots of the linked map alarm and lists them. In edit
// mode it is selected, dragged, modified and deleted like a hotspot.
class CHotRegionNode : public CEMapMarkNode {
    Q_OBJECT
public:
    CHotRegionNode(QWidget* view, QGraphicsItem* parent);
    void SetHotRegionText(const QString& text) { SetText(text); }
    QString GetHotRegionText() const { return m_strText; }
    void SetHotRegionListNO(int number) { SetNumber(number); }
    int GetHotRegionListNO() const { return m_nListNO; }
    void SetHotRegionIcon(int index) { SetIconIndex(index); }
    int GetHotRegionIcon() const { return m_nIconIndex; }
    QString GetIconPath(int index) { return TakeIconPath(index); }
    QString GetHotRegionIconPath(int index) { return GetIconPath(index); }
    void SetHHotRegion(Zelvio::CHandle<Zelvio::CHotZone>& zone) { m_hHotZone = zone; }
    Zelvio::CHandle<Zelvio::CHotZone> GetHHotRegion() const { return m_hHotZone; }
    // 0 for an empty handle.
    unsigned int GetHotRegionLSH() const;
    unsigned int GetAssociatedEMapLSH() const;
    bool GetHotRegionRect(QPointF& point, int& width, int& height) const { return GetItemRect(point, width, height); }

    void SetAlarmCenterHotRegion(CEMapStreamAlarm* store);
    // A hotspot of the linked map starts or ends alarming. A key already
    // announced is not announced twice, so one stop ends it.
    void SetAlarm(unsigned int key, QString name);
    void StopAlarm(unsigned int key, QString name);
    const std::vector<unsigned int>& GetAlarmOrder() const { return m_vecAlarmOrder; }
    void Clear();

signals:
    void SingleClickHotRegion(int iNO, bool bCtrl);
    void WriteHotRegionPosToDB(int iNO, double dX, double dY);
    void SingleGotoLinkMap();
    void SignalDBClicked();

public slots:
    void ModifyHotRegion();
    void DeleteHotRegion();
    void HotRegionAlarmOnTimer() { Blink(); }
    void OnGotoMap();
    void OnClearHotRegionAlarm();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QMenu* ViewModeMenu() override;
    void ModifyFromMenu() override { ModifyHotRegion(); }
    void DeleteFromMenu() override { DeleteHotRegion(); }

    const char* const* IconTable() const override;
    void EmitClicked(int number, bool ctrl) override { emit SingleClickHotRegion(number, ctrl); }
    void EmitWritePos(int number, double x, double y) override { emit WriteHotRegionPosToDB(number, x, y); }

private:
    // The entries from the end of the alarm order, newest first.
    void RefillFromOrder();
    QString EntryText(const QString& name) const;

    QAction* m_pClearAlarmAction = nullptr;
    Zelvio::CHandle<Zelvio::CHotZone> m_hHotZone;
    CEMapStreamAlarm* m_pAlarmStore = nullptr;
    QMap<unsigned int, QString> m_mapAlarmNames;
    std::vector<unsigned int> m_vecAlarmOrder;
};
