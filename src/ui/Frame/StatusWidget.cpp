#include "StatusWidget.h"

#include "StatusMoreWidget.h"

#include "CBusinessInterfaceMgr.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kLabelStyle =
    "border: none; padding: 0px; border-image: transparent; color: rgb(255, 255, 255);";

QFont ArialFont(int points, QFont::Weight weight)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setWeight(weight);
    font.setItalic(false);
    return font;
}

}  // namespace

StatusWidget::StatusWidget(QWidget* parent) : QFrame(parent)
{
    SetupUi();
    auto* timer = new QTimer(this);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, &StatusWidget::ShowStatus);
    timer->start();
    m_watcher.BeginWatch();
}

StatusWidget::~StatusWidget()
{
    m_watcher.EndWatch();
}

void StatusWidget::SetupUi()
{
    setObjectName(QStringLiteral("StatueWidget"));
    setStyleSheet(QStringLiteral("QFrame#StatueWidget{border-image: url(:/images/Tab/StatusBk.png) 15; "
                                 "border-width: 15; padding: -15; border-style: none;}"));
    m_pGridLayout = new QGridLayout(this);
    m_pGridLayout->setHorizontalSpacing(4);
    m_pGridLayout->setVerticalSpacing(0);
    m_pGridLayout->setContentsMargins(14, 6, 8, 6);

    m_pTimeLayout = new QVBoxLayout;
    m_pTimeLayout->setContentsMargins(0, 0, 3, 0);
    m_pTimeLabel = new QLabel(this);
    m_pTimeLabel->setFixedSize(60, 17);
    m_pTimeLabel->setFont(ArialFont(14, QFont::Bold));
    m_pDateLabel = new QLabel(this);
    m_pDateLabel->setFixedSize(60, 10);
    m_pDateLabel->setFont(ArialFont(11, QFont::DemiBold));
    m_pTimeLayout->addWidget(m_pTimeLabel);
    m_pTimeLayout->addWidget(m_pDateLabel);
    m_pGridLayout->addLayout(m_pTimeLayout, 0, 0, 2, 1);

    m_pCpuLabel = new QLabel(tr("CPU"), this);
    m_pNetLabel = new QLabel(tr("Network"), this);
    for (QLabel* label : {m_pCpuLabel, m_pNetLabel}) {
        label->setFixedWidth(43);
        label->setLayoutDirection(Qt::RightToLeft);
        label->setFont(ArialFont(11, QFont::DemiBold));
    }
    m_pGridLayout->addWidget(m_pCpuLabel, 0, 1);
    m_pGridLayout->addWidget(m_pNetLabel, 1, 1);

    m_pSpacer = new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_pGridLayout->addItem(m_pSpacer, 0, 2, 2, 1);

    for (QLabel* label : {m_pTimeLabel, m_pDateLabel, m_pCpuLabel, m_pNetLabel})
        label->setStyleSheet(QLatin1String(kLabelStyle));
}

StatusMoreWidget* StatusWidget::Popup() const
{
    // Made when it first shows: many sessions never hover the panel.
    if (!m_pMore) {
        m_pMore = new StatusMoreWidget(const_cast<StatusWidget*>(this));
        m_pMore->hide();
    }
    return m_pMore;
}

void StatusWidget::SetMainWindow(QWidget* mainWindow)
{
    m_pMainWindow = mainWindow;
}

void StatusWidget::StopGetStatus()
{
    m_watcher.EndWatch();
}

void StatusWidget::SetClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

QDateTime StatusWidget::Now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString StatusWidget::TimeText() const
{
    return m_pTimeLabel->text();
}

QString StatusWidget::DateText() const
{
    return m_pDateLabel->text();
}

int StatusWidget::LevelOf(int load)
{
    // Loads 1 to 10 give level 1; anything above 80 gives 9.
    const int shifted = load + 9;
    if (shifted <= -10)
        return 0;
    if (shifted >= 100)
        return 9;
    return shifted / 10;
}

void StatusWidget::ShowStatus()
{
    const QDateTime now = Now();
    m_pTimeLabel->setText(now.time().toString(QStringLiteral("hh:mm:ss")));
    const QDate today = now.date();
    m_pDateLabel->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    if (today != m_lastDate) {
        emit SignalCurrentDateChange(today);
        m_lastDate = today;
    }

    m_iCpuLevel = LevelOf(m_watcher.cpuUsage.load());
    m_iNetLevel = LevelOf(m_watcher.GetNetUsage());

    if (m_watcher.memUsage.load() >= kMemoryLimit) {
        emit SignalMemNotEnough();
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("System resource not enough, all preview will stopped."),
                                                        this, false);
    }
    repaint();
}

void StatusWidget::OnBtnDetailClick()
{
    if (Popup()->isHidden())
        ShowPopup();
    else
        m_pMore->hide();
}

void StatusWidget::ShowPopup()
{
    StatusMoreWidget* popup = Popup();
    popup->InitUser();
    popup->adjustSize();
    popup->show();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    popup->move(topLeft.x() + width() - 1 - popup->width(), topLeft.y() + height() - 1);
}

void StatusWidget::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    if (m_pMore && !m_pMore->isHidden())
        return;
    if (m_pMainWindow && m_pMainWindow->isMinimized())
        return;
    ShowPopup();
}

void StatusWidget::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    if (m_pMore && !m_pMore->isHidden())
        m_pMore->hide();
}

void StatusWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The layout has placed the labels by now.
    m_pGridLayout->activate();
    m_rcCpuLabel = m_pCpuLabel->geometry();
    m_rcNetLabel = m_pNetLabel->geometry();
    m_rcCpu = QRect(QPoint(m_rcCpuLabel.right() + 2, m_rcCpuLabel.top()),
                    QPoint(m_rcCpuLabel.right() + 42, m_rcCpuLabel.bottom()));
    m_rcNet = QRect(QPoint(m_rcNetLabel.right() + 2, m_rcNetLabel.top()),
                    QPoint(m_rcNetLabel.right() + 42, m_rcNetLabel.bottom()));
}

void StatusWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int segment = m_rcCpu.width() / 10;
    auto segmentRect = [segment](const QRect& area, int k) {
        const int left = area.left() + k * segment;
        return QRect(QPoint(left, area.top() + 3), QPoint(left + segment - 1, area.bottom() - 3));
    };
    auto paintSegments = [&](const QRect& area, int from, int to, bool high) {
        painter.setPen(high ? QColor(5, 6, 1) : QColor(20, 38, 6));
        painter.setBrush(high ? QColor(248, 8, 9) : QColor(134, 183, 66));
        for (int k = from; k < to; ++k)
            painter.drawRect(segmentRect(area, k));
    };
    paintSegments(m_rcCpu, 0, m_iCpuLevel, true);
    paintSegments(m_rcNet, 0, m_iNetLevel, true);
    paintSegments(m_rcCpu, m_iCpuLevel, 10, false);
    paintSegments(m_rcNet, m_iNetLevel, 10, false);
}
