#include "CChartView.h"

#include "Event/CUpdateEvent.h"
#include "Event/PostEvent.h"
#include "Public/GuiHelper.h"
#include "Widget/CDelayButton.h"
#include "Widget/CPushButton.h"

#include <QFontMetrics>
#include <QCoreApplication>
#include <QPainter>
#include <QTextOption>

namespace {

const char* const kZoomSheet =
    "QPushButton{border:none;border-image:none;background:transparent;padding:0px;min-height:0px;}"
    "QPushButton:hover{border-image:url(:/images/public/Timeslider/zoom_hover.png);}"
    "QPushButton:pressed{border-image:url(:/images/public/Timeslider/zoom_in.png);}";

CDelayButton* MoveButton(QWidget* parent, const char* name, const char* picture)
{
    auto* button = new CDelayButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRepeat(true);
    button->setFixedSize(19, 19);
    button->setStyleSheet(QStringLiteral("border-image: url(:/images/public/Timeslider/%1);").arg(QLatin1String(picture)));
    button->move(3, 19);
    button->hide();
    return button;
}

CPushButton* ZoomButton(QWidget* parent, const char* name, const char* picture)
{
    auto* button = new CPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRepeat(true);
    button->setIconSize(QSize(32, 26));
    button->setFixedSize(32, 26);
    button->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Timeslider/%1").arg(QLatin1String(picture))));
    button->setStyleSheet(QLatin1String(kZoomSheet));
    button->hide();
    return button;
}

}  // namespace

CChartView::CChartView(QWidget* parent) : QFrame(parent)
{
    setMouseTracking(true);
    m_pMoveLeftBtn = MoveButton(this, "m_pMoveLeftBtn", "move-left.png");
    m_pMoveRightBtn = MoveButton(this, "m_pMoveRightBtn", "move-right.png");
    m_pZoomInBtn = ZoomButton(this, "m_pZoomInBtn", "zoomin.png");
    m_pZoomOutBtn = ZoomButton(this, "m_pZoomOutBtn", "zoomout.png");

    connect(m_pZoomInBtn, &QPushButton::pressed, this, &CChartView::SignalZoomIn);
    connect(m_pZoomOutBtn, &QPushButton::pressed, this, &CChartView::SignalZoomOut);
    connect(m_pMoveRightBtn, &QPushButton::pressed, this, &CChartView::SignalMoveRight);
    connect(m_pMoveLeftBtn, &QPushButton::pressed, this, &CChartView::SignalMoveLeft);
    connect(m_pMoveLeftBtn, &CDelayButton::SignalDelayRelease, this, &CChartView::SignalDelayRelease);
    connect(m_pMoveRightBtn, &CDelayButton::SignalDelayRelease, this, &CChartView::SignalDelayRelease);

    const QPixmap background(QStringLiteral(":/images/public/Timeslider/timeslider_Background.png"));
    m_backgroundBrush = QBrush(background.scaled(background.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_midTextRect = fontMetrics().boundingRect(QRect(), Qt::AlignLeft, QStringLiteral("2010-07-29 00:00:00"));
}

CChartView::~CChartView() = default;

void CChartView::Draw(QPainter* painter)
{
    KeepLabelsClear(painter->fontMetrics(), { m_strMidText.isEmpty() ? QRect() : MidTextBox(), TitleBox() });
    CAxisPanel::Draw(painter);
}

void CChartView::Init()
{
    const int w = width() - m_nLeftMargin - m_nRightMargin;
    SetPlotRect(QRect(m_nLeftMargin, 0, w, height()));
}

void CChartView::DrawBackground(QPainter* painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_backgroundBrush);
    painter->drawRect(0, 0, width(), height());
    painter->restore();
}

void CChartView::RepaintPixmap()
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

void CChartView::ShowMaxsize()
{
    m_nLeftMargin = 24;
    m_nRightMargin = 100;
    // The buttons follow the margin at once, not only at the next resize.
    PlaceButtons();
    m_pMoveLeftBtn->show();
    m_pMoveRightBtn->show();
    m_pZoomInBtn->show();
    m_pZoomOutBtn->show();
}

void CChartView::ShowNormalSize()
{
    m_nLeftMargin = 24;
    m_nRightMargin = 8;
    PlaceButtons();
    m_pMoveLeftBtn->hide();
    m_pMoveRightBtn->hide();
    m_pZoomInBtn->hide();
    m_pZoomOutBtn->hide();
}

int CChartView::CursorX() const
{
    return (m_nLeftMargin + width() - 1 - m_nRightMargin) / 2;
}

void CChartView::PostRepaint(int type)
{
    // A search sets a range, levels and periods on every row, each asking
    // for a redraw; the buffer is drawn from the state as it is then.
    if (m_bRepaintPosted)
        return;
    m_bRepaintPosted = true;
    qZelvio::PostEvent(this, new qZelvio::CUpdateEvent(type));
}

void CChartView::customEvent(QEvent*)
{
    m_bRepaintPosted = false;
    RepaintPixmap();
}

void CChartView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlaceButtons();
    RepaintPixmap();
}

void CChartView::PlaceButtons()
{
    m_pMoveRightBtn->move(width() + 2 - m_nRightMargin, 19);
    m_pZoomOutBtn->move(m_pMoveRightBtn->x() + m_pMoveRightBtn->width() + 3, 17);
    m_pZoomInBtn->move(m_pZoomOutBtn->x() + m_pZoomOutBtn->width() + 3, 17);
}

// At the top edge, whole, above the groove.
QRect CChartView::MidTextBox() const
{
    QRect box = m_midTextRect;
    box.moveCenter(QPoint(CursorX(), box.center().y()));
    box.moveTop(0);
    return box;
}

QFont CChartView::TitleFont() const
{
    QFont nameFont = font();
    nameFont.setPointSize(14);
    return nameFont;
}

QRect CChartView::TitleBox() const
{
    if (m_strCameraName.isEmpty())
        return {};
    const QFontMetrics metrics(TitleFont());
    return QRect(m_nLeftMargin, 0, metrics.horizontalAdvance(m_strCameraName), metrics.height());
}

void CChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_buffer);

    painter.save();
    painter.setFont(TitleFont());
    // Light on the bar's dark picture, whatever the window's palette says.
    painter.setPen(QColor(225, 225, 225));
    painter.drawText(TitleBox(), Qt::AlignLeft | Qt::AlignTop, m_strCameraName);
    painter.restore();

    const int c = CursorX();
    painter.setPen(QPen(Qt::yellow, 1));
    painter.drawLine(c, 0, c, PlotHeight());

    painter.setPen(Qt::white);
    painter.drawText(QRectF(MidTextBox()), m_strMidText, QTextOption());
}
