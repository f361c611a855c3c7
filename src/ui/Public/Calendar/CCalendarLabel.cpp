/*
 * Paints one date as a small calendar sheet into a cached pixmap and opens a pop-up calendar from
 * it. A new date, a resize or a timer tick ends in RefreshPixmap, which has Draw fill the pixmap
 * that paintEvent then copies; resizeEvent sets the text areas Draw needs. GetCalendarWidget
 * builds the pop-up, and settings made before that wait in fields. A date changed in the pop-up
 * comes back through setDate.
 */
#include "CCalendarLabel.h"

#include "CCalendarWidget.h"

#include "ClientConfig/ClientPropertyMgr.h"
#include "Public/CSingleton.h"

#include <QPainter>
#include <QTime>
#include <QTimer>

CCalendarLabel::CCalendarLabel(QWidget* parent)
    : QFrame(parent)
    , m_date(QDate::currentDate())
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    if (const ClientLanguageProperty* language =
            Zelvio::CSingleton<ClientPropertyMgr>::Instance()->GetClientCurLanguageProperty())
        setLocale(language->m_locale);
    // Only connected here: the timer first runs when updateDate is called, and each tick calls it
    // again to start the next wait.
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CCalendarLabel::updateDate);
    m_background = QPixmap(QStringLiteral(":/images/public/calendar-background.png"));
    setFixedSize(100, 50);
}

CCalendarWidget* CCalendarLabel::GetCalendarWidget()
{
    if (m_pCalendar)
        return m_pCalendar;
    // A pop-up from its birth: made one after its children are built, it
    // would resolve and polish all of them again.
    m_pCalendar = new CCalendarWidget(this, Qt::Popup | Qt::FramelessWindowHint);
    // What was held, before the signals: the tile already shows the date.
    if (m_selectionMode)
        m_pCalendar->SetSelectionMode(*m_selectionMode);
    if (m_calendarDate.isValid())
        m_pCalendar->SetSelectedDate(m_calendarDate);
    connect(m_pCalendar, &CCalendarWidget::LeaveCalendar, this, &CCalendarLabel::HideCalender);
    connect(m_pCalendar, &CCalendarWidget::SignalDateChanged, this, &CCalendarLabel::setDate);
    connect(m_pCalendar, &CCalendarWidget::clicked, this, &CCalendarLabel::clicked);
    connect(m_pCalendar, &CCalendarWidget::CurrentPageChanged, this, &CCalendarLabel::CurrentPageChanged);
    return m_pCalendar;
}

void CCalendarLabel::SetCalendarSelectionMode(CCalendarWidget::SelectionMode mode)
{
    // Held as an optional, so that a mode nobody set leaves the pop-up's own default alone.
    m_selectionMode = mode;
    if (m_pCalendar)
        m_pCalendar->SetSelectionMode(mode);
}

CCalendarLabel::~CCalendarLabel()
{
    m_pTimer->stop();
    delete m_pTimer;
}

// Aims at the pop-up and does not itself write m_date, the date on the tile. Before the pop-up
// exists an invalid date is dropped and the one held earlier stays.
void CCalendarLabel::SetCalendarSelectedDate(const QDate& date)
{
    if (m_pCalendar)
        m_pCalendar->SetSelectedDate(date);
    else if (date.isValid())
        m_calendarDate = date;
}

void CCalendarLabel::setDate(QDate date)
{
    m_date = date;
    RefreshPixmap();
}

void CCalendarLabel::HideCalender()
{
    if (m_pCalendar)
        m_pCalendar->hide();
}

void CCalendarLabel::updateDate()
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
    // At 23:59:00 this waits 59000 + 2000 ms, up to 00:00:01. In the last second of the day
    // msecsTo falls as low as -999, and the 2000 still keep the wait positive.
    m_pTimer->start(QTime::currentTime().msecsTo(QTime(23, 59, 59)) + 2000);
    RefreshPixmap();
}

void CCalendarLabel::resizeEvent(QResizeEvent* event)
{
    // For the 100 x 50 tile a is 38 / 6 = 6 and b is 85 / 3 = 28: month and weekday get 56 x 18
    // each on the left, the day 28 x 24 and the year 28 x 12 on the right.
    const int a = (height() - 12) / 6;
    const int b = (width() - 15) / 3;
    m_monthRect = QRect(5, 12, 2 * b, 3 * a);
    m_weekRect = QRect(5, 3 * a + 12, 2 * b, 3 * a);
    m_dayRect = QRect(2 * b + 10, 9, b, 4 * a);
    m_yearRect = QRect(2 * b + 10, 4 * a + 9, b, 2 * a);
    QFrame::resizeEvent(event);
    RefreshPixmap();
}

void CCalendarLabel::RefreshPixmap()
{
    m_pixmap = QPixmap(size());
    m_pixmap.fill(QColor(52, 51, 52));
    QPainter painter(&m_pixmap);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.setBackground(palette().brush(backgroundRole()));
    Draw(&painter);
    painter.end();
    update();
}

void CCalendarLabel::Draw(QPainter* painter)
{
    painter->drawPixmap(rect(), m_background);
    painter->save();
    QFont bold;
    bold.setWeight(QFont::Bold);
    const QLocale tileLocale = locale();

    bold.setPointSize(14);
    painter->setFont(bold);
    painter->setPen(QPen(QColor(72, 96, 21)));
    painter->drawText(m_monthRect, Qt::AlignCenter, tileLocale.standaloneMonthName(m_date.month(), QLocale::ShortFormat));

    painter->setPen(Qt::black);
    bold.setPointSize(12);
    painter->setFont(bold);
    painter->drawText(m_weekRect, Qt::AlignCenter, tileLocale.standaloneDayName(m_date.dayOfWeek(), QLocale::ShortFormat));
    bold.setPointSize(10);
    painter->setFont(bold);
    painter->drawText(m_yearRect, Qt::AlignCenter, QString::number(m_date.year()));
    bold.setPointSize(20);
    painter->setFont(bold);
    painter->drawText(m_dayRect, Qt::AlignCenter, QString::number(m_date.day()));
    painter->restore();
}

void CCalendarLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

void CCalendarLabel::enterEvent(QEnterEvent*)
{
    if (!m_bDisplayCalendar)
        return;
    CCalendarWidget* calendar = GetCalendarWidget();
    const QPoint corner = mapToGlobal(QPoint(0, height() - 1));
    // Bottom edges meet, so the pop-up covers the tile: with the tile's lowest pixel row at 349
    // and a pop-up 200 high, y becomes 150 and the pop-up's last row is 349 too.
    calendar->move(corner.x() - 1, corner.y() - calendar->height() + 1);
    calendar->show();
}
