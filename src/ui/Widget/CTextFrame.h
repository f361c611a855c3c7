#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;

// A framed text box floating over the video, dragged with the mouse within a
// border. It is a window of its own, since the video is drawn natively below
// the widgets, so its position and border are in global coordinates.
class CTextFrame : public QFrame {
    Q_OBJECT
public:
    explicit CTextFrame(QWidget* parent = nullptr);

    void SetNumber(int number) { m_iNumber = number; }
    int Number() const { return m_iNumber; }
    // Set before the box is shown: the release rule measures against it.
    void SetBorder(const QPoint& topLeft, const QPoint& bottomRight) { m_border = QRect(topLeft, bottomRight); }
    QRect Border() const { return m_border; }
    void SetMaxWidth(int width) { setMaximumWidth(width); }
    // The font the box shows its text in, for the owner to measure it with.
    QFont GetTextFont() const;
    void SetShowText(const QString& text);
    QLabel* TextLabel() const { return m_pTextLabel; }

signals:
    void SignalMousePressed();
    void SignalMouseRelease(int iNumber, QPoint ptPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_pTextLabel;
    bool m_bDragging = false;
    QPoint m_pressPoint;
    QRect m_border;
    int m_iNumber = -1;
    QString m_strText;
};
