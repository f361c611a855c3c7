#include "CArrowItem.h"

#include "CTabScene.h"

#include <QPainter>

CArrowItem::CArrowItem(CTabScene* scene, QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setAcceptHoverEvents(true);
    connect(scene, &CTabScene::SignalMenuHide, this, &CArrowItem::OnMenuHide);
}

QRectF CArrowItem::boundingRect() const
{
    return QRectF(0, 0, 17, 39);
}

void CArrowItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPixmap ground(m_bHovered ? QStringLiteral(":/images/Tab/TabSelect.png")
                                    : QStringLiteral(":/images/Tab/TabUnselect.png"));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(ground.scaled(ground.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    painter->drawRect(boundingRect());
    painter->drawPixmap(QPointF(2, 15), QPixmap(QStringLiteral(":/images/Tab/DetailBtn.png"))
                                            .scaled(13, 13, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void CArrowItem::OnMenuHide()
{
    m_bMenuJustHidden = true;
    m_bHovered = false;
    update();
}

void CArrowItem::mousePressEvent(QGraphicsSceneMouseEvent*)
{
    m_bPressed = true;
    update();
}

void CArrowItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    // The click that closed the menu does not open it again.
    if (m_bMenuJustHidden && m_bMenuShown) {
        m_bMenuJustHidden = false;
        m_bMenuShown = false;
    } else if (!m_bMenuShown && m_bPressed) {
        emit SignalArrowClicked();
        m_bMenuShown = true;
    }
    m_bPressed = false;
}

void CArrowItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    m_bHovered = true;
    update();
}

void CArrowItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    m_bHovered = false;
    update();
}
