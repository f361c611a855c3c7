#include "CSearchLineEdit.h"

#include "CRegExpValidator.h"

#include "ui_CSearchLineEdit.h"

CSearchLineEdit::CSearchLineEdit(QWidget* parent)
    : QWidget(parent)
    , m_pUi(new Ui::CSearchLineEditUi)
{
    m_pUi->setupUi(this);
    m_pUi->m_pFilterLineEdit->setPlaceholderText(tr("Search..."));
    connect(m_pUi->m_pFilterLineEdit, &CFilterLineEdit::SignalFilterChanged, this,
            &CSearchLineEdit::SignalFilterChanged);
    connect(m_pUi->m_pSearchBtn, &QAbstractButton::clicked, this, &CSearchLineEdit::SignalSearch);
}

CSearchLineEdit::~CSearchLineEdit() = default;

void CSearchLineEdit::SetMaxLineEditLength(int maxLength, QObject* parent)
{
    m_pUi->m_pFilterLineEdit->setValidator(new CRegExpValidator(maxLength, parent));
}

void CSearchLineEdit::SetTooltipToLineEdit(const QString& text)
{
    m_pUi->m_pFilterLineEdit->setToolTip(text);
}

void CSearchLineEdit::SetPlaceholderText(const QString& text)
{
    m_pUi->m_pFilterLineEdit->setPlaceholderText(text);
}

void CSearchLineEdit::SetSelectContent(int start, int length)
{
    m_pUi->m_pFilterLineEdit->setSelection(start, length);
}

void CSearchLineEdit::SetFocusToButton()
{
    m_pUi->m_pSearchBtn->setFocus(Qt::OtherFocusReason);
}

void CSearchLineEdit::SetFocusToLineEdit()
{
    m_pUi->m_pFilterLineEdit->setFocus(Qt::OtherFocusReason);
}

bool CSearchLineEdit::LineEditHasFocus() const
{
    return m_pUi->m_pFilterLineEdit->hasFocus();
}

QString CSearchLineEdit::GetCurrentFilterText() const
{
    return m_pUi->m_pFilterLineEdit->text();
}
