/*
 * Draws a map mark at a fixed pixel size and keeps its centre on the parent picture through drags
 * and zooms. Positions are in the parent's units but the size is in pixels, so half the size is
 * divided by the parent's scale wherever the centre matters. Moves pass through itemChange, which
 * clamps the position, records the centre as a fraction of the picture and restarts the save
 * timer, whose timeout hands the position to the subclass. The subclass also sets the alarm state,
 * and a second timer swaps the alarm picture.
 */
#include "CEMapMarkNode.h"

#include "ElectronicMap/CElectronicMap.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const char kAlarmPicture[] = ":/images/ControlPanel/AlarmEvent.png";
const char kAlarmBlinkPicture[] = ":/images/ControlPanel/AlarmEventBlink.png";
const QColor kDefaultColour(146, 189, 86);

// Pictures are read once and shared by every mark.
QPixmap CachedPixmap(const QString& path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

}  // namespace

CEMapMarkNode::CEMapMarkNode(QWidget* view, QGraphicsItem* parent, const QString& text, const QString& iconPath)
    : QGraphicsObject(parent),
      m_pView(view),
      m_strText(text),
      m_pSaveTimer(new QTimer(this)),
      m_pBlinkTimer(new QTimer(this)),
      m_color(kDefaultColour),
      m_strIconPath(iconPath)
{
    setToolTip(text);
    // ItemIgnoresTransformations keeps the pixel size while the map is scaled. Without
    // ItemSendsGeometryChanges, itemChange would not be told of moves.
    setFlags(ItemIsMovable | ItemSendsGeometryChanges | ItemIgnoresTransformations);
    setCacheMode(DeviceCoordinateCache);
    m_pSaveTimer->setSingleShot(true);
    connect(m_pSaveTimer, &QTimer::timeout, this, &CEMapMarkNode::SavePos);
    connect(m_pBlinkTimer, &QTimer::timeout, this, &CEMapMarkNode::Blink);
    EnsureAlarmMenu();
    SetEntry(0, QString(15, QLatin1Char(' ')));
}

CEMapMarkNode::~CEMapMarkNode()
{
    delete m_pAlarmMenu;
    delete m_pViewMenu;
    delete m_pEditMenu;
    delete m_pMultiMenu;
}

void CEMapMarkNode::SetText(const QString& text)
{
    m_strText = text;
    setToolTip(text);
}

QString CEMapMarkNode::TakeIconPath(int index)
{
    SetIconIndex(index);
    return m_strIconPath;
}

void CEMapMarkNode::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!m_pView)
        return;
    QMenu* menu = nullptr;
    if (!m_bEditable) {
        menu = ViewModeMenu();
    } else if (m_bSelected && m_bMulti) {
        if (!m_pMultiMenu) {
            m_pMultiMenu = new QMenu;
            m_pMultiMenu->addAction(tr("Delete"), this, [this] { DeleteFromMenu(); });
        }
        menu = m_pMultiMenu;
    } else if (m_bSelected) {
        if (!m_pEditMenu) {
            m_pEditMenu = new QMenu;
            m_pEditMenu->addAction(tr("Modify"), this, [this] { ModifyFromMenu(); });
            m_pEditMenu->addAction(tr("Delete"), this, [this] { DeleteFromMenu(); });
        }
        menu = m_pEditMenu;
    }
    if (menu)
        menu->popup(event->screenPos());
}

QRectF CEMapMarkNode::boundingRect() const
{
    return QRectF(0, 0, m_nWidth, m_nHeight);
}

QPainterPath CEMapMarkNode::shape() const
{
    // With 90 by 80 and a band of 20, the mark can be hit in the name band from y 60 down, in the
    // icon column x 22 to 67, y 5 to 60, and, with an alarm, in the 22 by 20 corner starting at x
    // 67. Clicks in the gaps go to what lies below.
    const int w = m_nWidth, h = m_nHeight, t = m_nTextHeight;
    QPainterPath path;
    path.addRect(0, h - t, w, t);
    path.addRect(w / 4, t / 4, w / 2, h - t - t / 4);
    if (m_bAlarm)
        path.addRect(3 * w / 4, 0, w / 4, h / 4);
    path.setFillRule(Qt::WindingFill);
    return path;
}

void CEMapMarkNode::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int w = m_nWidth, h = m_nHeight, t = m_nTextHeight;
    if (!m_bEditable && m_bAlarm) {
        const QPixmap alarm = CachedPixmap(QString::fromLatin1(m_bBlinkPhase ? kAlarmBlinkPicture : kAlarmPicture));
        if (!alarm.isNull())
            painter->drawPixmap(3 * w / 4 - 7, h / 4 - 19,
                                alarm.scaled(26, 22, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    const QColor colour = m_color.isValid() ? m_color : kDefaultColour;
    if (m_bSelected) {
        const QPoint marks[] = {{w / 4, h / 4}, {3 * w / 4 - 4, h / 4}, {3 * w / 4 - 4, h - t - 4}, {w / 4, h - t - 4}};
        for (const QPoint& mark : marks)
            painter->fillRect(QRect(mark, QSize(4, 4)), colour);
    }
    const QPixmap icon = CachedPixmap(m_strIconPath);
    if (!icon.isNull()) {
        const int pw = icon.width(), ph = icon.height();
        // Centred between the top quarter and the name band, then shifted by 1 and -2: a 32 by 32
        // icon lands at x 45 - 16 + 1 = 30 and y 20 + 20 - 16 - 2 = 22.
        painter->drawPixmap(w / 2 - pw / 2 + 1, h / 4 + (h - t - h / 4) / 2 - ph / 2 - 2, icon);
    }
    const QString shown = ShownText(painter->font());
    painter->setFont(TextFont(painter->font()));
    const QRect textRect = TextBand();
    // The name lies on any map picture: a rim of the opposite lightness keeps
    // its chosen colour readable (green on a green park, black on a dark plan).
    painter->setPen(qGray(colour.rgb()) > 110 ? QColor(20, 20, 20) : QColor(250, 250, 250));
    // Eight copies shifted by one pixel form the rim, and the name goes on last to cover their
    // middle. The default colour has a grey value of 158, above 110, so its rim is dark.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                painter->drawText(textRect.translated(dx, dy), Qt::AlignCenter, shown);
    painter->setPen(colour);
    painter->drawText(textRect, Qt::AlignCenter, shown);
}

QFont CEMapMarkNode::TextFont(QFont base)
{
    base.setWeight(QFont::Bold);
    base.setPointSize(11);
    return base;
}

QString CEMapMarkNode::ShownText(const QFont& base) const
{
    return QFontMetrics(TextFont(base)).elidedText(m_strText, Qt::ElideRight, m_nWidth);
}

QRectF CEMapMarkNode::TextRect(const QFont& base) const
{
    return QFontMetrics(TextFont(base)).boundingRect(TextBand(), Qt::AlignCenter, ShownText(base));
}

void CEMapMarkNode::SetSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void CEMapMarkNode::SetEditable(bool editable)
{
    m_bEditable = editable;
    update();
}

bool CEMapMarkNode::SetSlotObject(QObject* page)
{
    m_pPage = qobject_cast<CElectronicMap*>(page);
    return true;
}

bool CEMapMarkNode::IsBlinking() const
{
    return m_pBlinkTimer->isActive();
}

QStringList CEMapMarkNode::AlarmEntryTexts() const
{
    QStringList texts;
    for (QAction* action : m_pAlarmMenu->actions())
        texts << action->text();
    return texts;
}

bool CEMapMarkNode::GetScreenPos(QPointF& point) const
{
    auto* view = qobject_cast<QGraphicsView*>(m_pView);
    if (!parentItem() || !view)
        return false;
    // pos() is in the parent's coordinates. The width is added in scene units, which match screen
    // pixels as long as the zoom sits on the map item and the view itself is unscaled.
    QPointF scenePoint = parentItem()->mapToScene(pos());
    scenePoint.rx() += m_nWidth;
    point = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    return true;
}

bool CEMapMarkNode::GetItemRect(QPointF& point, int& width, int& height) const
{
    if (!parentItem())
        return false;
    if (m_pView)
        GetScreenPos(point);
    width = m_nWidth;
    height = m_nHeight;
    return true;
}

bool CEMapMarkNode::ClickInAlarmArea(const QPointF& point) const
{
    const int x = int(point.x()), y = int(point.y());
    const int left = 3 * m_nWidth / 4;
    // That is x 67 to 88 and y 0 to 19 in the item's coordinates, the corner that shape() adds for
    // an alarm.
    return x >= left && x <= left + m_nWidth / 4 - 1 && y >= 0 && y <= m_nHeight / 4 - 1;
}

QString CEMapMarkNode::IconPathOf(int index) const
{
    // Each kind's table needs at least six entries. IconTable is pure virtual and cannot be called
    // from this class's constructor, which takes the first path as an argument instead.
    const char* const* table = IconTable();
    return QString::fromLatin1(table[index >= 0 && index < 6 ? index : 0]);
}

void CEMapMarkNode::SetIconIndex(int index)
{
    m_nIconIndex = index;
    m_strIconPath = IconPathOf(index);
}

void CEMapMarkNode::SetNumber(int number)
{
    if (number >= 0)
        m_nListNO = number;
}

void CEMapMarkNode::SavePos()
{
    // Stopping the timer keeps a direct call from being followed by a second save of the same
    // move. With saving off the position is dropped, not kept for later.
    m_pSaveTimer->stop();
    if (m_bSaveEnabled)
        EmitWritePos(m_nListNO, pos().x(), pos().y());
}

void CEMapMarkNode::ParentItemSizeChanged(double dZoomRatio)
{
    if (!parentItem() || dZoomRatio <= 0)
        return;
    const QRectF map = parentItem()->boundingRect();
    // The stored fraction is the reference for a zoom, so it must not be recomputed from the
    // position set here. With a map 1000 wide, a fraction of 0.5 and a ratio of 2, x becomes 500 -
    // 22.5 = 477.5; the mark then covers 45 map units and its centre stays at 500.
    m_bTrackRelative = false;
    setPos(-m_nWidth / (2 * dZoomRatio) + map.width() * m_dRelativeX,
           -m_nHeight / (2 * dZoomRatio) + map.height() * m_dRelativeY);
    m_bTrackRelative = true;
}

QPointF CEMapMarkNode::OnMap(const QPointF& p) const
{
    // Callers check that there is a parent. On a map 1000 wide at scale 2, half a mark is 22.5
    // units, so x may run from -22.5 to 977.5: the mark can hang over the edge, its centre cannot.
    const double s = parentItem()->scale() > 0 ? parentItem()->scale() : 1.0;
    const QRectF map = parentItem()->boundingRect();
    const double halfW = m_nWidth / (2 * s), halfH = m_nHeight / (2 * s);
    return QPointF(std::min(std::max(p.x(), -halfW), map.width() - halfW),
                   std::min(std::max(p.y(), -halfH), map.height() - halfH));
}

void CEMapMarkNode::TrackRelative()
{
    if (!parentItem())
        return;
    const double s = parentItem()->scale() > 0 ? parentItem()->scale() : 1.0;
    const QRectF map = parentItem()->boundingRect();
    if (map.width() > 0 && map.height() > 0) {
        m_dRelativeX = (m_nWidth / (2 * s) + pos().x()) / map.width();
        m_dRelativeY = (m_nHeight / (2 * s) + pos().y()) / map.height();
    }
}

void CEMapMarkNode::PlaceOnMap(double x, double y)
{
    const QPointF stored(x, y);
    const QPointF place = parentItem() ? OnMap(stored) : stored;
    // setPos does nothing for an unchanged position and itemChange would not run, so in that case
    // the fraction and the save are handled below.
    if (place != pos()) {
        setPos(place);
        return;
    }
    TrackRelative();
    // Kept on the map, it is stored there as a move onto the edge is.
    if (place != stored)
        m_pSaveTimer->start(kSaveDelayMs);
}

QVariant CEMapMarkNode::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && parentItem())
        return OnMap(value.toPointF());
    if (change == ItemPositionHasChanged) {
        if (m_bTrackRelative)
            TrackRelative();
        // Restarting the timer at each move leaves one save, 500 ms after the last of them; the
        // moves of a zoom count too.
        m_pSaveTimer->start(kSaveDelayMs);
    }
    return QGraphicsObject::itemChange(change, value);
}

void CEMapMarkNode::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Only Ctrl by itself marks a multiple selection: Ctrl with Shift, or Ctrl in view mode, is
    // reported as a plain click.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        EmitClicked(m_nListNO, m_bEditable && event->modifiers() == Qt::ControlModifier);
    QGraphicsObject::mousePressEvent(event);
}

void CEMapMarkNode::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The movable flag stays set in view mode, so holding back the event is what keeps the mark in
    // place.
    if (m_bEditable)
        QGraphicsObject::mouseMoveEvent(event);
}

void CEMapMarkNode::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Only noted here; TakeDoubleClickRelease answers for it at the release. The base handler
    // passes a double click on to mousePressEvent, so EmitClicked runs for it as well.
    m_bDoubleClickPending = m_bEditable;
    QGraphicsObject::mouseDoubleClickEvent(event);
}

bool CEMapMarkNode::PopUpAlarmMenuOnRelease(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_bEditable || !m_bAlarm || !ClickInAlarmArea(event->pos()))
        return false;
    PopUpAlarmMenu();
    return true;
}

void CEMapMarkNode::PopUpAlarmMenu()
{
    QPointF at;
    if (GetScreenPos(at))
        m_pAlarmMenu->popup(at.toPoint());
}

bool CEMapMarkNode::TakeDoubleClickRelease(QGraphicsSceneMouseEvent* event)
{
    if (!m_bDoubleClickPending)
        return false;
    // Cleared before Ctrl is tested, so a release with Ctrl uses up the double click without
    // reporting it.
    m_bDoubleClickPending = false;
    return event->modifiers() != Qt::ControlModifier;
}

void CEMapMarkNode::StartBlinking()
{
    // A running timer is left alone: restarting it at each new alarm would put off the next blink.
    if (!m_pBlinkTimer->isActive())
        m_pBlinkTimer->start(kBlinkMs);
}

void CEMapMarkNode::StopBlinking()
{
    m_pBlinkTimer->stop();
}

void CEMapMarkNode::Blink()
{
    m_bBlinkPhase = !m_bBlinkPhase;
    update();
}

QMenu* CEMapMarkNode::EnsureAlarmMenu()
{
    if (!m_pAlarmMenu) {
        m_pAlarmMenu = new QMenu;
        for (int i = 0; i < kAlarmEntries; ++i)
            m_pAlarmMenu->addAction(QString());
    }
    return m_pAlarmMenu;
}

void CEMapMarkNode::SetEntry(int i, const QString& text, const QVariant& data)
{
    const QList<QAction*> actions = EnsureAlarmMenu()->actions();
    if (i < 0 || i >= actions.size())
        return;
    actions[i]->setText(text);
    actions[i]->setData(data);
}

void CEMapMarkNode::Hide()
{
    hide();
    m_bSelected = false;
    update();
}
