#pragma once

#include <QLabel>

class QPainter;

// A frameless caption window whose shape is only its picture and its text.
class CTransparentLabel : public QLabel {
    Q_OBJECT
public:
    explicit CTransparentLabel(QWidget* parent = nullptr);

    void DrawText(QPainter* painter);
    void DrawImage(QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
