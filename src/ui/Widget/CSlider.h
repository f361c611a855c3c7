#pragma once

#include <QSlider>
#include <QStringList>

// A slider that jumps to the clicked point, can snap to a few named levels
// (its tick texts, from three on), draws the level names beside its groove and
// can show its value or level name in the client's tooltip.
class CSlider : public QSlider {
    Q_OBJECT
public:
    explicit CSlider(QWidget* parent = nullptr);
    CSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetTickStrings(const QStringList& texts);
    QStringList TickStrings() const { return m_tickStrings; }
    void SetShowTicks(bool show) { m_bShowTicks = show; update(); }
    void SetShowToolTip(bool show) { m_bShowToolTip = show; }
    void InitSlider();

    int GetPick(const QPoint& point) const;
    int GetValueByLevel(int level) const;
    int GetLevelByValue(int value) const;
    int GetNearValue(int value) const;
    int PixelPosToRangeValue(int pos) const;
    // The text the tooltip shows for a value: the value, or its level's name.
    QString TipText(int value) const;

signals:
    void SignalLevelChanged(int level);
    void SignalSliderChangedReleased(int value);

public slots:
    void OnSetLevel(int level);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum PressedControl { kNone = 0, kGroove = 1, kHandle = 2 };

    bool HasLevels() const { return m_tickStrings.size() >= 3; }
    int LevelValue(int level) const;
    QRect ControlRect(int control) const;
    void PaintTickTexts(QPainter& painter, const QRect& groove);

    int m_iPressedControl = kNone;
    int m_iClickOffset = 0;
    QStringList m_tickStrings;
    bool m_bShowTicks = false;
    bool m_bShowToolTip = false;
    int m_iValueAtPress = -1;
};
