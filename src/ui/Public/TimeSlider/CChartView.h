#pragma once

#include "CAxisPanel.h"

#include <QBrush>
#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QRect>
#include <QString>

class CDelayButton;
class CPushButton;

// The one-camera time bar: the chart rendered into an off-screen picture on
// resize and on every custom event, and at each paint only copied, with the
// camera name, the yellow play cursor and the centred time text over it.
// The four buttons show only in the maximised size.
class CChartView : public QFrame, public CAxisPanel {
    Q_OBJECT
public:
    explicit CChartView(QWidget* parent = nullptr);
    ~CChartView() override;

    void Draw(QPainter* painter) override;

    void SetMidText(const QString& text) { m_strMidText = text; }
    QString MidText() const { return m_strMidText; }
    // Where the centred time and the camera name are painted.
    QRect MidTextBox() const;
    QRect TitleBox() const;
    QFont TitleFont() const;
    void SetTime(long time) { m_lTime = time; }
    void SetCameraName(const QString& name) { m_strCameraName = name; }
    QString CameraName() const { return m_strCameraName; }

    void RepaintPixmap();
    void DrawBackground(QPainter* painter);
    void Init();
    void ShowMaxsize();
    void ShowNormalSize();

    // The column of the play cursor, the middle of the plot.
    int CursorX() const;
    const QPixmap& Buffer() const { return m_buffer; }
    // Asks for one repaint of the buffer from the event loop; requests made
    // before it runs are served by that one repaint.
    void PostRepaint(int type);

signals:
    void SignalZoomIn();
    void SignalZoomOut();
    void SignalMoveRight();
    void SignalMoveLeft();
    void SignalDelayRelease();

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    QPixmap m_buffer;
    bool m_bRepaintPosted = false;
    QRect m_midTextRect;
    long m_lTime = 0;
    CDelayButton* m_pMoveLeftBtn = nullptr;
    CDelayButton* m_pMoveRightBtn = nullptr;
    CPushButton* m_pZoomInBtn = nullptr;
    CPushButton* m_pZoomOutBtn = nullptr;
    int m_nLeftMargin = 24;
    int m_nRightMargin = 8;
    QString m_strCameraName;
    QString m_strMidText;
    QBrush m_backgroundBrush;
};
