/*
 * Keeps the scaled photos, the scroll state and the finished picture of the strip. The scroll
 * state is counted in pixels, not photos, so a thumbnail can be partly hidden at either end.
 */
#pragma once

#include <QFrame>
#include <QList>
#include <QPixmap>

class CPushButton;
class CTransparentLabel;
class QPainter;

// A strip of picture thumbnails with a scroll arrow at each end; pressing a
// thumbnail outlines it and shows the caption under it.
class CPhotoBrowser : public QFrame {
    Q_OBJECT
public:
    static constexpr int kThumbWidth = 56;
    static constexpr int kThumbHeight = 40;
    // A thumbnail and the gap of 3 after it, 59 pixels; also the largest scroll step. Draw
    // advances by the same amount.
    static constexpr int kPitch = kThumbWidth + 3;
    static constexpr int kArrowWidth = 27;

    explicit CPhotoBrowser(QWidget* parent = nullptr);

    void AddPhoto(const QPixmap& pixmap);
    void Clear();
    void SetLabelText(const QString& text);

    int HiddenLeft() const { return m_iHiddenLeft; }
    int HiddenRight() const { return m_iHiddenRight; }
    int MarkedX() const { return m_iMarkedX; }
    int PhotoCount() const { return m_photos.size(); }
    const QPixmap& Strip() const { return m_strip; }
    CTransparentLabel* Caption() const { return m_pCaption; }
    CPushButton* LeftArrow() const { return m_pLeftBtn; }
    CPushButton* RightArrow() const { return m_pRightBtn; }

public slots:
    void MoveLeft();
    void MoveRight();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RepaintPixmap();
    void DrawBackground(QPainter& painter);
    void Draw(QPainter& painter);

    // The picture paintEvent shows; RepaintPixmap makes it anew at the widget's size.
    QPixmap m_strip;
    CPushButton* m_pLeftBtn;
    CPushButton* m_pRightBtn;
    QList<QPixmap> m_photos;
    // Pixels of the strip scrolled out on the left; MoveLeft and MoveRight shift pixels between
    // this and m_iHiddenRight, keeping their sum.
    int m_iHiddenLeft = 0;
    int m_iHiddenRight = 0;
    int m_iVisibleWidth = 0;
    int m_iContentWidth = 0;
    // In widget coordinates, not a photo index, so scrolling has to shift it.
    int m_iMarkedX = 0;
    CTransparentLabel* m_pCaption;
};
