/*
 * Filters the calendar's key events and turns typed text into a date. The first printable key
 * builds the frame and its validator, each further key press goes to the validator and restarts
 * the timer, and the timer or Return applies the date and tears everything down. The frame, its
 * label and the validator exist together or not at all. The widget must be set before keys are
 * handled.
 */
#include "CCalendarTextNavigator.h"

#include "QCalendarDateValidator.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

CCalendarTextNavigator::CCalendarTextNavigator(QObject* parent)
    : QObject(parent)
    , m_date(QDate::currentDate())
{
}

// The validator has no parent and is deleted here; the frame is a child of the calendar widget.
CCalendarTextNavigator::~CCalendarTextNavigator()
{
    delete m_pDateValidator;
}

void CCalendarTextNavigator::createDateLabel()
{
    // While the frame is open, further keys go on editing the same validator.
    if (m_pDateFrame)
        return;
    m_pDateFrame = new QFrame(m_pWidget);
    auto* layout = new QVBoxLayout(m_pDateFrame);
    m_pDateText = new QLabel;
    layout->addWidget(m_pDateText);
    m_pDateFrame->setFrameShadow(QFrame::Plain);
    m_pDateFrame->setFrameShape(QFrame::Box);
    m_pDateValidator = new QCalendarDateValidator;
    const QLocale locale = m_pWidget->locale();
    m_pDateValidator->setLocale(locale);
    m_pDateValidator->setFormat(m_dateFormat.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : m_dateFormat);
    m_pDateValidator->setInitialDate(m_date);
    m_pDateFrame->setAutoFillBackground(true);
    m_pDateFrame->setBackgroundRole(QPalette::Window);
}

void CCalendarTextNavigator::updateDateLabel()
{
    if (!m_pWidget || !m_pDateFrame)
        return;
    // Restarting on each key makes the delay, 1500 ms by default, count from the last key.
    m_acceptTimer.start(m_iEditDelay, this);
    m_pDateText->setText(m_pDateValidator->currentText());
    const QSize hint = m_pDateFrame->sizeHint();
    const QRect area = m_pWidget->rect();
    m_pDateFrame->setGeometry(QRect((area.width() - hint.width()) / 2, (area.height() - hint.height()) / 2,
                                    hint.width(), hint.height()));
    QPalette palette = m_pDateFrame->palette();
    palette.setBrush(QPalette::Window, m_pDateFrame->window()->palette().brush(QPalette::Window));
    m_pDateFrame->setPalette(palette);
    m_pDateFrame->raise();
    m_pDateFrame->show();
}

void CCalendarTextNavigator::applyDate()
{
    if (!m_pDateValidator)
        return;
    const QDate date = m_pDateValidator->currentDate();
    if (m_date == date)
        return;
    m_date = date;
    emit dateChanged(date);
}

void CCalendarTextNavigator::removeDateLabel()
{
    if (!m_pDateFrame)
        return;
    m_acceptTimer.stop();
    m_pDateFrame->hide();
    // Deferred, so the frame outlives the event now being handled; clearing the pointers lets the
    // next key build a new one at once.
    m_pDateFrame->deleteLater();
    delete m_pDateValidator;
    m_pDateFrame = nullptr;
    m_pDateText = nullptr;
    m_pDateValidator = nullptr;
}

bool CCalendarTextNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_pWidget || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QString text = keyEvent->text();
    // With no frame open, arrows, Return and Escape pass on to the grid. Once it is open, all keys
    // are consumed here, releases included.
    if (!(!text.isEmpty() && text.at(0).isPrint()) && !m_pDateFrame)
        return QObject::eventFilter(watched, event);
    const int key = keyEvent->key();
    if (key == Qt::Key_Escape) {
        removeDateLabel();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) {
        // The order matters: applyDate reads the validator that removeDateLabel deletes, and
        // listeners of editingFinished find the new date already announced.
        applyDate();
        emit editingFinished();
        removeDateLabel();
    } else if (event->type() == QEvent::KeyPress) {
        createDateLabel();
        m_pDateValidator->handleKeyEvent(keyEvent);
        updateDateLabel();
    }
    keyEvent->accept();
    return true;
}

void CCalendarTextNavigator::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_acceptTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A pause takes the date as Return does, but without editingFinished.
    applyDate();
    removeDateLabel();
}
