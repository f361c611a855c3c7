#pragma once

#include <QGraphicsObject>

class CTabScene;

// The overflow arrow at the right end of the page tab bar; a click asks the
// scene to open the menu of all tabs.
class CArrowItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit CArrowItem(CTabScene* scene, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void SetMenuHide() { m_bMenuShown = false; }
    bool IsMenuShown() const { return m_bMenuShown; }

signals:
    void SignalArrowClicked();

public slots:
    void OnMenuHide();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool m_bPressed = false;
    bool m_bHovered = false;
    static constexpr int kSwallowMs = 300;

    bool m_bMenuShown = false;
    bool m_bSwallowNextPress = false;
    bool m_bClosingPress = false;
};
