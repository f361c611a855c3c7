/*
 * Draws a link to another map and keeps the alarm state that link shows. SetAlarmCenterHotRegion
 * loads that state from the alarm store, after which SetAlarm and StopAlarm change it one hotspot
 * at a time. Names are kept by key in a map and arrival order in a vector; the two must hold the
 * same keys, since the menu entries are rebuilt by walking the order and looking up each name.
 * User actions are passed on to the page or emitted as signals.
 */
#include "CHotRegionNode.h"

#include "CEMapStreamAlarm.h"

#include "ElectronicMap/CElectronicMap.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

#include <algorithm>

namespace {

const char* const kHotRegionIcons[] = {
    ":/images/eMap/map-link.png",    ":/images/eMap/map_edit.png",   ":/images/eMap/map_add.png",
    ":/images/eMap/map_delete.png",  ":/images/eMap/modify_map.png", ":/images/eMap/Remove_Map.png",
};

}  // namespace

CHotRegionNode::CHotRegionNode(QWidget* view, QGraphicsItem* parent)
    : CEMapMarkNode(view, parent, QCoreApplication::translate("CHotRegionNode", "HotRegion") + QStringLiteral(" 01"),
                    QString::fromLatin1(kHotRegionIcons[0]))
{
}

const char* const* CHotRegionNode::IconTable() const
{
    return kHotRegionIcons;
}

unsigned int CHotRegionNode::GetHotRegionLSH() const
{
    // The handle is tested before it is dereferenced, so a node with no zone set, or one after
    // Clear(), yields 0.
    return m_hHotZone.Empty() ? 0 : m_hHotZone->GetHotZoneData().LSH;
}

unsigned int CHotRegionNode::GetAssociatedEMapLSH() const
{
    return m_hHotZone.Empty() ? 0 : m_hHotZone->GetHotZoneData().AssociatedEMapLSH;
}

QString CHotRegionNode::EntryText(const QString& name) const
{
    return name + QStringLiteral("  ") + QCoreApplication::translate("CHotRegionNode", "Alarm");
}

void CHotRegionNode::SetAlarmCenterHotRegion(CEMapStreamAlarm* store)
{
    m_pAlarmStore = store;
    if (!store)
        return;
    m_mapAlarmNames.clear();
    store->GetAlarmInfoHotRegion(GetAssociatedEMapLSH(), m_mapAlarmNames);
    // The store gives no arrival times, so the order starts as the map's ascending keys. Alarms
    // beyond kAlarmEntries stay in the order without an entry, and can surface when a later
    // StopAlarm refills the list.
    m_vecAlarmOrder.assign(m_mapAlarmNames.keyBegin(), m_mapAlarmNames.keyEnd());
    auto name = m_mapAlarmNames.constBegin();
    for (int i = 0; i < kAlarmEntries; ++i) {
        if (name != m_mapAlarmNames.constEnd()) {
            SetEntry(i, EntryText(name.value()), name.key());
            ++name;
        } else {
            SetEntry(i, QString(15, QLatin1Char(' ')), -1);
        }
    }
    if (m_mapAlarmNames.isEmpty()) {
        SetAlarmFlag(false);
        StopBlinking();
    } else {
        SetAlarmFlag(true);
        StartBlinking();
    }
    update();
}

void CHotRegionNode::RefillFromOrder()
{
    const int size = int(m_vecAlarmOrder.size());
    for (int i = 0; i < kAlarmEntries; ++i) {
        if (i < size) {
            // Counts back from the end of the order: with keys 3, 7, 5 in order of arrival, size
            // is 3, so entry 0 shows 5, entry 1 shows 7 and entry 2 shows 3.
            const unsigned int key = m_vecAlarmOrder[size - 1 - i];
            SetEntry(i, EntryText(m_mapAlarmNames.value(key)), key);
        } else {
            SetEntry(i, QString(), -1);
        }
    }
}

void CHotRegionNode::SetAlarm(unsigned int key, QString name)
{
    // A repeated key returns before anything changes, so it keeps its first name and its place in
    // the order.
    if (std::find(m_vecAlarmOrder.begin(), m_vecAlarmOrder.end(), key) != m_vecAlarmOrder.end())
        return;
    m_mapAlarmNames[key] = name;
    m_vecAlarmOrder.push_back(key);
    RefillFromOrder();
    SetAlarmFlag(true);
    StartBlinking();
    update();
}

void CHotRegionNode::StopAlarm(unsigned int key, QString)
{
    auto found = std::find(m_vecAlarmOrder.begin(), m_vecAlarmOrder.end(), key);
    // An unknown key is tolerated: erase is skipped, because erasing end() is undefined, and the
    // map's remove does nothing.
    if (found != m_vecAlarmOrder.end())
        m_vecAlarmOrder.erase(found);
    m_mapAlarmNames.remove(key);
    RefillFromOrder();
    // Blinking ends and the menu closes only with the last alarm; while others remain, the menu
    // just loses one entry.
    if (m_mapAlarmNames.isEmpty()) {
        SetAlarmFlag(false);
        StopBlinking();
        GetAlarmMenu()->hide();
    }
    update();
}

void CHotRegionNode::Clear()
{
    Hide();
    m_hHotZone = Zelvio::CHandle<Zelvio::CHotZone>();
    for (int i = 0; i < kAlarmEntries; ++i)
        SetEntry(i, QString(), 0);
}

void CHotRegionNode::ModifyHotRegion()
{
    if (m_pPage)
        m_pPage->OnClickModHotRegion();
}

void CHotRegionNode::DeleteHotRegion()
{
    if (m_pPage)
        m_pPage->OnClickDeleteHotRegion();
}

void CHotRegionNode::OnGotoMap()
{
    if (m_pPage)
        m_pPage->OnGotoLinkMap();
}

void CHotRegionNode::OnClearHotRegionAlarm()
{
    if (!m_pPage)
        return;
    m_pPage->ClearHotRegionAlarm(GetAssociatedEMapLSH());
    SetAlarmFlag(false);
}

void CHotRegionNode::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The order of the tests matters: PopUpAlarmMenuOnRelease is called only for a left release
    // outside edit mode, and when it returns true the release does not also open the linked map.
    if (event->button() == Qt::LeftButton && !IsEditable() && !PopUpAlarmMenuOnRelease(event)
        && boundingRect().contains(event->pos()))
        emit SingleGotoLinkMap();
    if (TakeDoubleClickRelease(event))
        emit SignalDBClicked();
    CEMapMarkNode::mouseReleaseEvent(event);
}

QMenu* CHotRegionNode::ViewModeMenu()
{
    if (!m_pViewMenu) {
        m_pViewMenu = new QMenu;
        m_pViewMenu->addAction(QCoreApplication::translate("CHotRegionNode", "Go to map"), this,
                               &CHotRegionNode::OnGotoMap);
        m_pClearAlarmAction = m_pViewMenu->addAction(QCoreApplication::translate("CHotRegionNode", "Clear Alarm"),
                                                     this, &CHotRegionNode::OnClearHotRegionAlarm);
    }
    // The menu is built once but this state is refreshed at each call, as alarms come and go
    // between openings.
    m_pClearAlarmAction->setEnabled(HasAlarm());
    return m_pViewMenu;
}
