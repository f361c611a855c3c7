/*
 * Replaces the base class's mouse handling, so that a press on the groove moves the handle at once
 * and a press on the handle starts a drag. Pointer positions become values in
 * PixelPosToRangeValue; with levels, GetNearValue snaps them and GetLevelByValue finds the index
 * of the name. A groove press snaps immediately, a drag on release. The press handler records the
 * control hit, the grab offset and the value at that moment, and the move, release and paint
 * handlers rely on these.
 */
#include "CSlider.h"

#include "ToolTip/CToolTip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>

CSlider::CSlider(QWidget* parent) : CSlider(Qt::Vertical, parent) {}

CSlider::CSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

// Fewer than three texts leave it a plain slider: HasLevels stays false, nothing snaps and no
// names are drawn.
void CSlider::SetTickStrings(const QStringList& texts)
{
    m_tickStrings = texts;
    // Below a horizontal slider, right of a vertical one.
    setTickPosition(QSlider::TicksBelow);
    update();
}

// Clears the press state and turns off both the names and the tooltip; texts, range and value
// stay.
void CSlider::InitSlider()
{
    m_iPressedControl = kNone;
    m_iClickOffset = 0;
    m_bShowTicks = false;
    m_bShowToolTip = false;
    m_iValueAtPress = -1;
}

int CSlider::GetPick(const QPoint& point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

// Spreads the levels over the range in whole numbers: 0 to 100 with four names gives 0, 33, 66 and
// 100. Callers make sure of at least three names, which keeps the divisor above zero.
int CSlider::LevelValue(int level) const
{
    const int n = m_tickStrings.size();
    return minimum() + (level * (maximum() - minimum())) / (n - 1);
}

int CSlider::GetValueByLevel(int level) const
{
    if (level < 0)
        return minimum();
    if (HasLevels() && level < m_tickStrings.size())
        return LevelValue(level);
    return maximum();
}

// Matches exact level values: with levels at 0, 33, 66 and 100, 33 gives 1 but 34 gives -1. Other
// values have to go through GetNearValue first.
int CSlider::GetLevelByValue(int value) const
{
    if (!HasLevels())
        return -1;
    for (int i = 0; i < m_tickStrings.size(); ++i) {
        if (LevelValue(i) == value)
            return i;
    }
    return -1;
}

// Finds the first level above the value and weighs it against the one before. With levels at 0,
// 33, 66 and 100, the value 49 is 16 from 33 and 17 from 66 and gives 33, while 50 gives 66.
int CSlider::GetNearValue(int value) const
{
    const int n = m_tickStrings.size();
    if (n < 3)
        return value;
    // These two stand when no level lies above the value, as at the maximum; the comparison at the
    // end then picks the last level.
    int upper = LevelValue(n - 1);
    int lower = LevelValue(n - 2);
    for (int i = 0; i < n; ++i) {
        if (LevelValue(i) > value) {
            upper = LevelValue(i);
            lower = i > 0 ? LevelValue(i - 1) : -1;
            break;
        }
    }
    // A tie goes up.
    return (value - lower) < (upper - value) ? lower : upper;
}

// pos is where the handle's leading edge would be, not the pointer, so callers first subtract an
// offset within the handle. The edge can travel the groove's length less the handle's: a groove of
// 200 starting at 0 and a handle of 20 leave 180, so 90 gives 50 in a range of 0 to 100. Positions
// past either end give the end values.
int CSlider::PixelPosToRangeValue(int pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int sliderMin;
    int sliderMax;
    if (orientation() == Qt::Horizontal) {
        sliderMin = groove.x();
        sliderMax = groove.right() - handle.width() + 1;
    } else {
        sliderMin = groove.y();
        sliderMax = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - sliderMin, sliderMax - sliderMin,
                                           option.upsideDown);
}

QString CSlider::TipText(int value) const
{
    if (!HasLevels())
        return QString::number(value);
    // Snapped first, so during a drag the tip names the level that a release would choose.
    const int level = GetLevelByValue(GetNearValue(value));
    return level >= 0 ? m_tickStrings.at(level) : QString();
}

QRect CSlider::ControlRect(int control) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const auto sub = control == kGroove ? QStyle::SC_SliderGroove : QStyle::SC_SliderHandle;
    return style()->subControlRect(QStyle::CC_Slider, &option, sub, this);
}

void CSlider::mousePressEvent(QMouseEvent* event)
{
    // buttons() includes the button just pressed, so the XOR is nonzero when another one is
    // already held. A range of a single value leaves nothing to choose.
    if (maximum() == minimum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    const int pageSetButtons = style()->styleHint(QStyle::SH_Slider_PageSetButtons, nullptr, this);
    if (!(event->button() & pageSetButtons)) {
        event->ignore();
        return;
    }
    m_iValueAtPress = value();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QPoint pos = event->position().toPoint();
    const auto hit = style()->hitTestComplexControl(QStyle::CC_Slider, &option, pos, this);
    m_iPressedControl = hit == QStyle::SC_SliderGroove ? kGroove : hit == QStyle::SC_SliderHandle ? kHandle : kNone;
    const QRect handle = ControlRect(kHandle);
    if (m_iPressedControl == kGroove) {
        // The value that would put the handle's centre under the pointer.
        const QPoint centre = handle.center() - handle.topLeft();
        // A handle 20 wide has its centre 9 pixels in, so a press at 100 asks for the value at
        // edge position 91.
        const int v = PixelPosToRangeValue(GetPick(pos - centre));
        QString tip;
        if (!HasLevels()) {
            setSliderPosition(v);
            tip = QString::number(v);
        } else {
            const int near = GetNearValue(v);
            // The signal goes out before the handle moves, so a directly connected receiver still
            // reads the old value(). A press nearest the current level sends none.
            if (near != value()) {
                const int level = GetLevelByValue(near);
                emit SignalLevelChanged(level);
                tip = level >= 0 ? m_tickStrings.at(level) : QString();
            }
            setSliderPosition(near);
        }
        if (m_bShowToolTip)
            CToolTip::showText(event->globalPosition().toPoint(), tip, this);
    } else if (m_iPressedControl == kHandle) {
        setRepeatAction(SliderNoAction, 500, 50);
        // Keeps the grabbed point under the pointer: a handle caught 7 pixels in and dragged to
        // 107 has its edge at 100.
        m_iClickOffset = GetPick(pos - handle.topLeft());
        update(handle);
        setSliderDown(true);
    }
    event->accept();
}

void CSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_iPressedControl != kHandle) {
        event->ignore();
        return;
    }
    event->accept();
    const int v = PixelPosToRangeValue(GetPick(event->position().toPoint()) - m_iClickOffset);
    // Left unsnapped even with levels, so the handle follows the pointer smoothly;
    // mouseReleaseEvent does the snapping.
    setSliderPosition(v);
    if (m_bShowToolTip) {
        CToolTip::HideTipImmediately();
        CToolTip::showText(event->globalPosition().toPoint(), TipText(v), this);
    }
}

void CSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (value() != m_iValueAtPress)
        emit SignalSliderChangedReleased(value());
    if (m_iPressedControl == kNone || event->buttons()) {
        event->ignore();
        m_iValueAtPress = -1;
        return;
    }
    event->accept();
    const int released = m_iPressedControl;
    m_iPressedControl = kNone;
    if (released == kHandle) {
        // Let go before snapping: the final jump to a level then raises no sliderMoved.
        setSliderDown(false);
        if (HasLevels()) {
            const int v = PixelPosToRangeValue(GetPick(event->position().toPoint()) - m_iClickOffset);
            const int near = GetNearValue(v);
            // Compared with the value at the press, since the drag may have moved value() already;
            // dragging back to the starting level sends nothing.
            if (near != m_iValueAtPress)
                emit SignalLevelChanged(GetLevelByValue(near));
            setSliderPosition(near);
        }
    }
    if (m_bShowToolTip)
        CToolTip::showText(event->globalPosition().toPoint(), TipText(value()), this);
    update(ControlRect(released));
    m_iValueAtPress = -1;
}

void CSlider::enterEvent(QEnterEvent* event)
{
    if (m_bShowToolTip)
        CToolTip::showText(QCursor::pos(), TipText(value()), this);
    QSlider::enterEvent(event);
}

void CSlider::OnSetLevel(int level)
{
    if (!HasLevels())
        return;
    // A negative level lands on the minimum and one past the last name on the maximum.
    const int near = GetNearValue(GetValueByLevel(level));
    if (value() != near) {
        emit SignalLevelChanged(level);
        setSliderPosition(near);
    }
}

void CSlider::PaintTickTexts(QPainter& painter, const QRect& groove)
{
    const int n = m_tickStrings.size();
    painter.setPen(QColor(119, 119, 119));
    if (orientation() == Qt::Horizontal) {
        const int step = groove.width() / (n - 1);
        for (int i = 0; i < n; ++i) {
            const int tickX = groove.left() + i * step;
            // The 15 by 8 rectangle is just an anchor; boundingRect returns the size the text
            // really needs.
            QRect box = painter.boundingRect(QRect(tickX, groove.bottom(), 15, 8), Qt::AlignLeft, m_tickStrings.at(i));
            if (i == 0) {
                box.translate(2, 0);
            } else if (i == n - 1) {
                // Aligned to the groove's end and not to its tick, because whole-pixel steps may
                // fall short: a groove of 200 with four names has steps of 66 and a last tick at
                // 198.
                box.moveRight(groove.right());
                box.translate(-4, 0);
            } else {
                box.moveCenter(QPoint(tickX - 1, box.center().y()));
            }
            painter.drawText(box, Qt::AlignLeft, m_tickStrings.at(i));
        }
        return;
    }
    // From the top tick (the last level) down to the bottom one (the first).
    const int step = groove.height() / (n - 1);
    for (int j = 0; j < n; ++j) {
        const QString& text = m_tickStrings.at(n - 1 - j);
        QRect box = painter.boundingRect(QRect(groove.right(), groove.top() + j * step, 15, 8), Qt::AlignLeft, text);
        if (j == n - 1)
            box.moveBottom(groove.bottom());
        else if (j > 0)
            box.moveCenter(QPoint(groove.right(), box.center().y()));
        painter.drawText(box, Qt::AlignLeft, text);
    }
}

void CSlider::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    // The style's own tick marks are left out; the tick position set in SetTickStrings still
    // counts in the style's layout.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (m_iValueAtPress != -1 && m_iPressedControl != kNone) {
        option.activeSubControls = m_iPressedControl == kGroove ? QStyle::SC_SliderGroove : QStyle::SC_SliderHandle;
        option.state |= QStyle::State_Sunken;
    }
    painter.drawComplexControl(QStyle::CC_Slider, option);
    // After the control: a style sheet background would paint over them.
    if (HasLevels() && m_bShowTicks)
        PaintTickTexts(painter, groove);
}
