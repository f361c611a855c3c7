#include "CPlayerFrame.h"

#include "BusinessRelated/DiskSpace.h"
#include "CPlayWndBottom.h"
#include "CVideoSurfaceFrame.h"
#include "Widget/CVideoSlider.h"

#include <QCursor>
#include <QEvent>
#include <QResizeEvent>

CPlayerFrame::CPlayerFrame(QWidget* parent, const QString& name) : CBasePlayFrame(parent, name) {}

CPlayerFrame::~CPlayerFrame()
{
    // The strip's own hide on destruction must not call back into a frame
    // that is half gone.
    if (m_pPlayBottom)
        m_pPlayBottom->removeEventFilter(this);
}

CPlayWndBottom* CPlayerFrame::GetPlayBottom()
{
    if (m_pPlayBottom)
        return m_pPlayBottom;
    // A window of its own from the start: turned into one afterwards, every
    // widget in it would be styled again.
    m_pPlayBottom = new CPlayWndBottom(this, Qt::Dialog | Qt::FramelessWindowHint);
    m_pPlayBottom->setMouseTracking(true);
    m_pPlayBottom->installEventFilter(this);
    m_pPlayBottom->hide();
    m_pPlayBottom->GetSliderPlay()->setVisible(m_bShowSlider);
    // Placed at the frame's next resize, or when the frame shows it: laid
    // out now at the width of a frame not yet laid out, its buttons would
    // mostly go to the pop-up and come back.
    StripMade(*m_pPlayBottom);
    return m_pPlayBottom;
}

void CPlayerFrame::SetShowSlider(bool show)
{
    m_bShowSlider = show;
    if (m_pPlayBottom)
        m_pPlayBottom->GetSliderPlay()->setVisible(show);
}

bool CPlayerFrame::IsShowBottom() const
{
    return m_bShowBottom && IsShowPlayWndToolsBar();
}

bool CPlayerFrame::IsOutBorder(const QPoint& point) const
{
    return point.x() <= 0 || point.x() >= width() - 1 || point.y() <= 0 || point.y() >= height() - 1;
}

void CPlayerFrame::HideBottomOnLeave()
{
    if (!IsOutBorder(mapFromGlobal(QCursor::pos())) || (m_pPlayBottom && m_pPlayBottom->IsMouseEnterExtend()))
        return;
    if (m_pPlayBottom)
        m_pPlayBottom->hide();
    emit SignalHide();
    HideEvent();
}

bool CPlayerFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (IsShowBottom()) {
            GetPlayBottom();
            const QPoint place = mapToGlobal(QPoint(m_iBorderWidth, height() - 1 - m_iBorderHeight - m_iBottomHeight));
            m_pPlayBottom->setFixedSize(width() - 2 * m_iBorderWidth, m_iBottomHeight);
            m_pPlayBottom->move(place);
            m_pPlayBottom->show();
            emit SignalShow();
            ShowEvent();
            m_pPlayWnd->activateWindow();
            if (m_pPlayBottom->testAttribute(Qt::WA_WState_Hidden))
                m_pPlayBottom->setAttribute(Qt::WA_WState_Hidden, false);
        }
        break;
    case QEvent::Hide:
        if (m_pPlayBottom)
            m_pPlayBottom->hide();
        emit SignalHide();
        HideEvent();
        break;
    case QEvent::Leave:
        HideBottomOnLeave();
        break;
    default:
        break;
    }
    return CBasePlayFrame::event(event);
}

bool CPlayerFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pPlayBottom)
        return false;
    if (event->type() == QEvent::Hide) {
        emit SignalHide();
        HideEvent();
    } else if (event->type() == QEvent::Leave) {
        HideBottomOnLeave();
    }
    return CBasePlayFrame::eventFilter(watched, event);
}

void CPlayerFrame::resizeEvent(QResizeEvent* event)
{
    if (m_pPlayBottom)
        PlaceStrip(event->size());
    CBasePlayFrame::resizeEvent(event);
}

void CPlayerFrame::PlaceStrip(const QSize& size)
{
    const QPoint place = mapToGlobal(QPoint(m_iBorderWidth, size.height() - m_iBorderHeight - m_iBottomHeight));
    m_pPlayBottom->setFixedSize(size.width() - 2 * m_iBorderWidth, m_iBottomHeight);
    m_pPlayBottom->move(place);
}
