/*
 * Adds a layer of user tags to the time slider and handles the mouse on their icons before the
 * base class sees it. A tag is known by its start in seconds from the origin; signals add the
 * origin to give the absolute time. The context menu stores that start in m_nSelectedTag, and the
 * edit, save and delete slots depend on it while the menu is running.
 */
#include "CTagTimeSlider.h"

#include "CChartView.h"
#include "CLineEditDialog.h"
#include "CTagSeries.h"
#include "Dialog/CWarningDlg.h"
#include "Event/CDateTimePair.h"
#include "Public/DateTimeText.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

CTagTimeSlider::CTagTimeSlider(QWidget* parent) : CTimeSlider(parent)
{
    // Called from this constructor because a virtual call made while the base is being constructed
    // would not reach this override.
    LoadTagSeries();
    m_pChartView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pChartView, &QWidget::customContextMenuRequested, this, &CTagTimeSlider::RightMouseResponse);
    m_pEditAction = new QAction(tr("Edit tag"), this);
    m_pDelAction = new QAction(tr("Delete tag"), this);
    connect(m_pEditAction, &QAction::triggered, this, &CTagTimeSlider::OnSlotEdit);
    connect(m_pDelAction, &QAction::triggered, this, &CTagTimeSlider::OnSlotDel);
}

CTagTimeSlider::~CTagTimeSlider() = default;

void CTagTimeSlider::LoadTagSeries()
{
    m_pTagSeries = new CTagSeries(QPixmap(QStringLiteral(":/images/public/Timeslider/Tag.png")));
    m_pChartView->InsertSeries(3, m_pTagSeries);
}

void CTagTimeSlider::AddTagTime(QList<CDateTimePair>& tags)
{
    if (tags.isEmpty())
        return;
    for (const CDateTimePair& tag : tags) {
        int x1 = 0;
        int x2 = 0;
        if (!Window().Place(tag.m_begin, tag.m_end, x1, x2))
            continue;
        // Draw puts the icon 20 above the bar's top, so a top of 29 places it at 9.
        m_pTagSeries->AddPoint(QPoint(x1, 29), QPoint(x2, 36), tag.GetData(CDateTimePair::kTagNameRole).toString());
    }
    RepaintTimeSlider();
}

void CTagTimeSlider::Reset()
{
    // The tags' X values count from the origin, so they would mark other times once the range
    // changes.
    m_pTagSeries->Clear();
    CTimeSlider::Reset();
}

void CTagTimeSlider::mousePressEvent(QMouseEvent* event)
{
    int start = 0;
    // The press is swallowed so that the base class doesn't act on it; the release then does the
    // seek.
    if (m_pTagSeries->IsClickTag(ToView(event->position().toPoint()), start))
        return;
    CTimeSlider::mousePressEvent(event);
}

void CTagTimeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    m_bMoving = false;
    const QPoint at = ToView(event->position().toPoint());
    if (!m_pChartView->GetPlotRect().contains(at)) {
        // A drag that ends off the bar is over: no later release reports it.
        m_bPressed = false;
        RestoreCursor();
        return;
    }
    int start = 0;
    if (m_pTagSeries->IsClickTag(at, start)) {
        // Reports the tag's own start, not the time under the mouse, which can differ across the
        // width of the icon.
        if (event->button() == Qt::LeftButton)
            emit MouseClick(time_t(Window().OriginSecs() + start));
        return;
    }
    CTimeSlider::mouseReleaseEvent(event);
}

void CTagTimeSlider::RightMouseResponse(QPoint ptMouse)
{
    // The point is already in the chart view's coordinates, as that widget sent the request, so
    // ToView is not needed.
    if (!m_pTagSeries->IsClickTag(ptMouse, m_nSelectedTag))
        return;
    m_bMenuOpen = true;
    QMenu menu(this);
    menu.addAction(m_pEditAction);
    menu.addAction(m_pDelAction);
    // exec blocks, and the chosen action's slot runs before it returns. The selected tag may
    // therefore be reset only afterwards.
    menu.exec(QCursor::pos());
    m_nSelectedTag = -1;
    m_bMenuOpen = false;
    // The menu took the mouse away from the bar.
    m_pChartView->setAttribute(Qt::WA_UnderMouse);
    RepaintTimeSlider();
}

void CTagTimeSlider::OnSlotEdit()
{
    emit SignalBeginEditTag();
    CLineEditDialog dialog(this);
    dialog.SetTagTime(qZelvio::DateTimeText(Window().Origin().addSecs(m_nSelectedTag)));
    dialog.SetInputText(m_pTagSeries->GetTagName(m_nSelectedTag));
    connect(&dialog, &CLineEditDialog::SignalSaveInput, this, &CTagTimeSlider::OnSlotSaveTag);
    // The dialog is modal, so the selected tag stays set while OnSlotSaveTag runs, and the end
    // signal follows whether or not anything was saved.
    dialog.exec();
    emit SignalEndEditTag();
}

void CTagTimeSlider::OnSlotSaveTag(QString strTagText)
{
    // The name held in the series stays as it was; the new one arrives when the tags are loaded
    // again.
    emit SignalSetTagLable(strTagText, time_t(Window().OriginSecs() + m_nSelectedTag));
}

void CTagTimeSlider::OnSlotDel()
{
    if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure you want to delete the tag?"), this)
        != QDialog::Accepted)
        return;
    m_pTagSeries->DelTag(m_nSelectedTag);
    emit SignalDelTag(time_t(Window().OriginSecs() + m_nSelectedTag));
    RepaintTimeSlider();
}
