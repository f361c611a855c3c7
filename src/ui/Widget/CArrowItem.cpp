#include "CArrowItem.h"

#include "CTabScene.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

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
    m_bMenuShown = false;
    // A press on the arrow that closes the menu reaches the arrow once the
    // menu is gone: that press must not open it again. Only a hide with the
    // button down over the arrow is such a press; after Escape, a click
    // elsewhere or a chosen entry the next click opens the menu. The mark
    // lapses in case the press never arrives.
    m_bSwallowNextPress = (QGuiApplication::mouseButtons() & Qt::LeftButton) && isUnderMouse();
    if (m_bSwallowNextPress)
        QTimer::singleShot(kSwallowMs, this, [this] { m_bSwallowNextPress = false; });
    m_bHovered = false;
    update();
}

void CArrowItem::mousePressEvent(QGraphicsSceneMouseEvent*)
{
    m_bPressed = true;
    m_bClosingPress = m_bSwallowNextPress;
    m_bSwallowNextPress = false;
    update();
}

void CArrowItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (m_bPressed && !m_bClosingPress && !m_bMenuShown) {
        m_bMenuShown = true;
        emit SignalArrowClicked();
    }
    m_bPressed = false;
    m_bClosingPress = false;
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
