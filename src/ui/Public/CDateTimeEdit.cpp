#include "CDateTimeEdit.h"

#include "Calendar/CComplexCalendarTimePopup.h"
#include "PopupPlacement.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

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
    QDateTimeEdit::setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    setDate(QDate::currentDate());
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
        const int needed = sizeHint().width();
        if (maximumWidth() < needed)
            setMaximumWidth(needed);
        if (minimumWidth() < needed)
            setMinimumWidth(needed);
    }
    return QDateTimeEdit::event(event);
}

void CDateTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    QLineEdit* edit = lineEdit();
    const QString shown = edit->text();
    // Where typing goes: the selected section's start, else the cursor.
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QChar before = at > 0 && at <= shown.size() ? shown.at(at - 1) : QChar();
    if (!typed.at(0).isDigit()) {
        if (before == typed.at(0)) {
            event->accept();
            return;
        }
    } else if (!edit->hasSelectedText() && at < shown.size() && (at == 0 || !before.isDigit())) {
        // The sections of the shown text are its runs of digits.
        const int index = int(std::count_if(shown.begin(), shown.begin() + at, [](QChar c) { return !c.isDigit(); }));
        setSelectedSection(sectionAt(index));
    }
    QDateTimeEdit::keyPressEvent(event);
}

void CDateTimeEdit::mousePressEvent(QMouseEvent* event)
{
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
    if (hit != QStyle::SC_ComboBoxArrow) {
        event->ignore();
        return;
    }
    m_pPopup->SetDateRange(minimumDate(), maximumDate());
    m_pPopup->SetDateTime(dateTime());
    const QRect anchor(mapToGlobal(QPoint(0, 0)), size());
    m_pPopup->move(qZelvio::GetBorderAvailableGeometry(anchor, m_pPopup).topLeft());
    m_pPopup->show();
}
