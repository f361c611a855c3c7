#pragma once

#include <QColor>
#include <QSplashScreen>

// The start-up picture with a one-line progress message. Clicks do not hide
// it, and each message is painted at once even while the GUI thread is busy.
class CSplashScreen : public QSplashScreen {
    Q_OBJECT
public:
    explicit CSplashScreen(const QPixmap& picture);

    void SetMessageInfo(const QString& message, Qt::Alignment alignment, const QColor& colour);
    void SetVersionInfo(const QString& text);
    QString Message() const { return m_strMessage; }

    static QRect MessageRect(int width) { return QRect(24, 235, width - 48, 40); }
    static QRect VersionRect(int width) { return QRect(24, 274, width - 48, 83); }

protected:
    void drawContents(QPainter* painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Paints the changed band now, and nothing of the picture beside it.
    void PaintNow(const QRect& changed);

    QString m_strMessage;
    QString m_strVersion;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QColor m_color = Qt::black;
};
