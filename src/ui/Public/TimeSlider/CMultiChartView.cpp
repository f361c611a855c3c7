#include "CMultiChartView.h"

#include "Event/CUpdateEvent.h"
#include "Event/PostEvent.h"
#include "Public/GuiHelper.h"
#include "Widget/CDelayButton.h"
#include "Widget/CPushButton.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>

namespace {

// The rows' pitch and the header band above them, in Y units (one per pixel).
constexpr int kRowPitch = 24;
constexpr int kHeader = 28;
// The Y range a bar of the usual height shows.
constexpr int kDefaultYRange = 124;

template <class Button>
Button* SmallButton(QWidget* parent, const char* name, const char* picture)
{
    auto* button = new Button(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRepeat(true);
    button->setFixedSize(19, 19);
    button->setIconSize(QSize(19, 19));
    button->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Timeslider/%1").arg(QLatin1String(picture))));
    // Only the light picture on the dark header band, not the form buttons' frame.
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:none;background:transparent;padding:0px;min-height:0px;}"));
    return button;
}

}  // namespace

CMultiChartView::CMultiChartView(QWidget* parent) : QFrame(parent)
{
    setMouseTracking(true);
    m_pMoveLeftBtn = SmallButton<CDelayButton>(this, "m_pMoveLeftBtn", "MultiMoveLeft.png");
    m_pMoveLeftBtn->move(77, 4);
    m_pMoveRightBtn = SmallButton<CDelayButton>(this, "m_pMoveRightBtn", "MultiMoveRight.png");
    m_pZoomInBtn = SmallButton<CPushButton>(this, "m_pZoomInBtn", "MultiZoomin.png");
    m_pZoomOutBtn = SmallButton<CPushButton>(this, "m_pZoomOutBtn", "MultiZoomout.png");

    connect(m_pZoomInBtn, &QPushButton::pressed, this, &CMultiChartView::SignalZoomIn);
    connect(m_pZoomOutBtn, &QPushButton::pressed, this, &CMultiChartView::SignalZoomOut);
    connect(m_pMoveRightBtn, &QPushButton::pressed, this, &CMultiChartView::SignalMoveRight);
    connect(m_pMoveLeftBtn, &QPushButton::pressed, this, &CMultiChartView::SignalMoveLeft);
    connect(m_pMoveLeftBtn, &CDelayButton::SignalDelayRelease, this, &CMultiChartView::SignalDelayRelease);
    connect(m_pMoveRightBtn, &CDelayButton::SignalDelayRelease, this, &CMultiChartView::SignalDelayRelease);
    connect(m_pMoveLeftBtn, &QPushButton::clicked, this, &CMultiChartView::SignalDelayRelease);
    connect(m_pMoveRightBtn, &QPushButton::clicked, this, &CMultiChartView::SignalDelayRelease);

    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setSingleStep(kRowPitch);
    m_pScrollBar->hide();
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CMultiChartView::OnSlotValueChanged);

    m_midTextRect = fontMetrics().boundingRect(QRect(), Qt::AlignLeft, QStringLiteral("2010-07-29 00:00:00"));
}

CMultiChartView::~CMultiChartView() = default;

void CMultiChartView::Draw(QPainter* painter)
{
    KeepLabelsClear(painter->fontMetrics(), { m_strMidText.isEmpty() ? QRect() : MidTextBox() });
    CAxisPanel::Draw(painter);
}

void CMultiChartView::Init()
{
    SetPlotRect(QRect(112, 0, width() - 213, height()));
}

void CMultiChartView::DrawBackground(QPainter* painter)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(31, 29, 30));
    painter->drawRect(0, 0, width(), height());
}

void CMultiChartView::RepaintPixmap()
{
    if (width() <= 0 || height() <= 0)
        return;
    m_buffer = QPixmap(size());
    Init();
    QPainter painter(&m_buffer);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    DrawBackground(&painter);
    Draw(&painter);
    painter.end();
    update();
}

void CMultiChartView::SetChartCount(int count)
{
    m_nChartCount = count;
    m_pScrollBar->setValue(0);
    if (count < 5) {
        m_pScrollBar->hide();
        return;
    }
    UpdateScrollRange();
    m_pScrollBar->show();
}

void CMultiChartView::UpdateScrollRange()
{
    // The rows below the visible height, one Y unit per pixel; a bar of the
    // usual 124 pixels scrolls count x 24 - 96.
    const int visible = height() > 0 ? height() : kDefaultYRange;
    m_pScrollBar->setRange(0, qMax(0, kHeader + m_nChartCount * kRowPitch - visible));
}

void CMultiChartView::OnSlotValueChanged(int value)
{
    // The Y axis shows as many units as the bar has pixels, so rows keep
    // their 24 pixels whatever the height.
    const int visible = height() > 0 ? height() : kDefaultYRange;
    YAxis().SetMinMax(value, value + visible);
    RepaintPixmap();
}

int CMultiChartView::CursorX() const
{
    return (112 + width() - 102) / 2;
}

void CMultiChartView::PostRepaint(int type)
{
    // A search sets a range, levels and periods on every row, each asking
    // for a redraw; the buffer is drawn from the state as it is then.
    if (m_bRepaintPosted)
        return;
    m_bRepaintPosted = true;
    qZelvio::PostEvent(this, new qZelvio::CUpdateEvent(type));
}

void CMultiChartView::customEvent(QEvent*)
{
    m_bRepaintPosted = false;
    RepaintPixmap();
}

void CMultiChartView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_pMoveRightBtn->move(w - 86, 4);
    m_pZoomOutBtn->move(w - 61, 4);
    m_pZoomInBtn->move(w - 36, 4);
    m_pScrollBar->setGeometry(w - 13, kHeader, 13, h - kHeader);
    if (m_nChartCount >= 5)
        UpdateScrollRange();
    m_pScrollBar->setVisible(h < m_nChartCount * kRowPitch + 26);
    // The axis follows the new height from the current scroll position.
    YAxis().SetMinMax(m_pScrollBar->value(), m_pScrollBar->value() + (h > 0 ? h : kDefaultYRange));
    RepaintPixmap();
}

// At the top edge of the header band, whole.
QRect CMultiChartView::MidTextBox() const
{
    QRect box = m_midTextRect;
    box.moveCenter(QPoint(CursorX(), box.center().y()));
    box.moveTop(0);
    return box;
}

void CMultiChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_buffer);
    painter.setPen(QColor(213, 59, 57));
    painter.drawText(QRectF(MidTextBox()), m_strMidText, QTextOption());
}
