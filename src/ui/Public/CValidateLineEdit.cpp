#include "CValidateLineEdit.h"

#include "InputTip.h"
#include "ToolTip/CToolTip.h"

#include <QEvent>

CValidateLineEdit::CValidateLineEdit(QWidget* parent)
    : CLineEdit(parent)
    , m_forbidden(QStringLiteral("(\\\\|/|:|\\*|\\?|\"|<|>|\\|)"))
{
    connect(this, &QLineEdit::textChanged, this, &CValidateLineEdit::OnTextChanged);
}

void CValidateLineEdit::SetRegExp(const QRegularExpression& forbidden, const QString& tip)
{
    m_forbidden = forbidden;
    m_strTip = tip;
    m_bCustomTip = true;
}

QString CValidateLineEdit::DefaultTip()
{
    return tr("Input cannot contain any of the following characters:") + QLatin1Char('\n')
           + QStringLiteral(" / \\ : * ? \" < > |");
}

bool CValidateLineEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        // A text set while the signals were blocked never passed the slot;
        // what the field shows before an edit is what a refusal goes back to.
        if (!m_forbidden.match(text()).hasMatch())
            m_strLastText = text();
        break;
    default:
        break;
    }
    return CLineEdit::event(event);
}

void CValidateLineEdit::OnTextChanged(const QString& text)
{
    if (!m_forbidden.match(text).hasMatch()) {
        if (text != m_strLastText) {
            m_strLastText = text;
            emit SignalTextChanged(text);
        }
        return;
    }
    // Re-enters this slot with the accepted text, which emits nothing.
    setText(m_strLastText);
    qZelvio::ShowInputTip(CToolTip::AtField(this), m_bCustomTip ? m_strTip : DefaultTip(), nullptr);
}
