#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRect>

// The one tip window of CToolTip.
class CToolLabel : public QLabel {
    Q_OBJECT
public:
    CToolLabel(const QString& text, QWidget* parent);
    ~CToolLabel() override;

    // A tip shows this far right of and below the point it is given, as a
    // tip at the pointer clears the pointer.
    static constexpr QPoint kOffset {2, 16};

    // The tip on screen or closing, null when none.
    static CToolLabel* Current();
    // How long a tip with this text stays.
    static int ExpireIntervalFor(const QString& text);

    void reuseTip(const QString& text);
    void restartExpireTimer();
    bool tipChanged(const QPoint& localPos, const QString& text, QObject* owner) const;
    void setTipRect(QWidget* owner, const QRect& rect);
    void placeTip(const QPoint& globalPos, QWidget* widget);
    // Where placeTip puts a tip of the size given that point: beside it,
    // kept on the available area of its screen.
    static QRect PlacedAt(const QPoint& globalPos, QWidget* widget, const QSize& size);
    static QScreen* getTipScreen(const QPoint& globalPos, QWidget* widget);
    void hideTip();
    void hideTipImmediately();

    QWidget* Owner() const { return m_pOwner; }
    QRect TipRect() const { return m_tipRect; }
    bool IsHideTimerActive() const { return m_hideTimer.isActive(); }
    bool IsExpireTimerActive() const { return m_expireTimer.isActive(); }
    int ExpireInterval() const { return m_iExpireMs; }

    static constexpr int kHideDelayMs = 300;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The object is the window the tip tells about (its widget's, else the
    // one it was placed over), or in it.
    bool InItsWindow(const QObject* object) const;

    QBasicTimer m_hideTimer;
    QBasicTimer m_expireTimer;
    QWidget* m_pOwner = nullptr;
    QPointer<QWidget> m_pWindow;
    QRect m_tipRect;
    int m_iExpireMs = 0;
};
