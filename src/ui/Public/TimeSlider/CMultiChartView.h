#pragma once

#include "CAxisPanel.h"

#include <QFrame>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

class CDelayButton;
class CPushButton;
class QScrollBar;

// The multi-camera time bar: rows of 24 units under a 28-unit header band,
// scrolled by a vertical scroll bar that moves the Y axis, the chart
// rendered off screen on resize, scrolling and every custom event.
class CMultiChartView : public QFrame, public CAxisPanel {
    Q_OBJECT
public:
    explicit CMultiChartView(QWidget* parent = nullptr);
    ~CMultiChartView() override;

    void Draw(QPainter* painter) override;

    void SetMidText(const QString& text) { m_strMidText = text; }
    QString MidText() const { return m_strMidText; }
    // Where the centred time is painted.
    QRect MidTextBox() const;
    void SetTime(long time) { m_lTime = time; }
    void SetChartNames(const QStringList& names) { m_chartNames = names; }
    void SetChartCount(int count);
    int ChartCount() const { return m_nChartCount; }

    void RepaintPixmap();
    void DrawBackground(QPainter* painter);
    void Init();

    int CursorX() const;
    const QPixmap& Buffer() const { return m_buffer; }
    // Asks for one repaint of the buffer from the event loop; requests made
    // before it runs are served by that one repaint.
    void PostRepaint(int type);
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

signals:
    void SignalZoomIn();
    void SignalZoomOut();
    void SignalDelayRelease();
    void SignalMoveRight();
    void SignalMoveLeft();

public slots:
    void OnSlotValueChanged(int value);

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollRange();

    QPixmap m_buffer;
    bool m_bRepaintPosted = false;
    QRect m_midTextRect;
    long m_lTime = 0;
    CDelayButton* m_pMoveLeftBtn = nullptr;
    CDelayButton* m_pMoveRightBtn = nullptr;
    CPushButton* m_pZoomInBtn = nullptr;
    CPushButton* m_pZoomOutBtn = nullptr;
    QScrollBar* m_pScrollBar = nullptr;
    QStringList m_chartNames;
    QString m_strMidText;
    int m_nChartCount = 0;
};
