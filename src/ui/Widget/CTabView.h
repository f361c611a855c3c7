#pragma once

#include <QGraphicsView>

// Shows the page tab bar's scene and keeps the scene as large as itself.
class CTabView : public QGraphicsView {
    Q_OBJECT
public:
    explicit CTabView(QGraphicsScene* scene, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
