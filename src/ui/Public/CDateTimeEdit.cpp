/*
 * Edits a date and time in a fixed format and opens the client's pop-up from the drop-down arrow.
 * The constructors all end in Init(), which sets format, starting date and typing rule. event()
 * keeps the field wide enough for its text, while mousePressEvent() creates the pop-up on demand,
 * fills it from the editor and places it.
 */
#include "CDateTimeEdit.h"

#include "Calendar/CComplexCalendarTimePopup.h"
#include "DateTimeTyping.h"
#include "PopupPlacement.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

CDateTimeEdit::CDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
{
    Init();
}

CDateTimeEdit::CDateTimeEdit(const QDateTime& dateTime, QWidget* parent)
    : QDateTimeEdit(dateTime, parent)
{
    Init();
}

CDateTimeEdit::CDateTimeEdit(const QDate& date, QWidget* parent)
    : QDateTimeEdit(date, parent)
{
    Init();
}

CDateTimeEdit::CDateTimeEdit(const QTime& time, QWidget* parent)
    : QDateTimeEdit(time, parent)
{
    Init();
}

CDateTimeEdit::CDateTimeEdit(const QVariant& value, QMetaType::Type type, QWidget* parent)
    : QDateTimeEdit(value, type, parent)
{
    Init();
}

void CDateTimeEdit::Init()
{
    m_pPopup = nullptr;
    // Calls the base directly, since this class's own version ignores its argument.
    QDateTimeEdit::setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    setDate(QDate::currentDate());
    qZelvio::TakeTypedDates(this);
}

void CDateTimeEdit::setCalendarPopup(bool)
{
    QDateTimeEdit::setCalendarPopup(true);
}

bool CDateTimeEdit::event(QEvent* event)
{
    // A form's width for the field is the least: the widest value in the
    // client's font always fits.
    if (event->type() == QEvent::Show || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Both limits are only raised: a field fixed at 120 that needs 150 becomes fixed at 150,
        // and a later, smaller font does not narrow it again. Font and style changes are included
        // because they alter the size hint.
        const int needed = sizeHint().width();
        if (maximumWidth() < needed)
            setMaximumWidth(needed);
        if (minimumWidth() < needed)
            setMinimumWidth(needed);
    }
    return QDateTimeEdit::event(event);
}

void CDateTimeEdit::mousePressEvent(QMouseEvent* event)
{
    // The cursor goes to the start of the text on any press, whether or not it hits the arrow.
    if (calendarPopup())
        lineEdit()->setCursorPosition(0);
    if (!m_pPopup) {
        m_pPopup = new CComplexCalendarTimePopup(this);
        connect(m_pPopup, &CComplexCalendarTimePopup::SignalNewDateSelected, this, &QDateTimeEdit::setDateTime);
    }
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    // Presses outside the arrow end here and are passed to the parent.
    if (hit != QStyle::SC_ComboBoxArrow) {
        event->ignore();
        return;
    }
    m_pPopup->SetDateRange(minimumDate(), maximumDate());
    m_pPopup->SetDateTime(dateTime());
    // The editor's rectangle in screen coordinates, from which the helper works out the pop-up's
    // position.
    const QRect anchor(mapToGlobal(QPoint(0, 0)), size());
    m_pPopup->move(qZelvio::GetBorderAvailableGeometry(anchor, m_pPopup).topLeft());
    m_pPopup->show();
}
