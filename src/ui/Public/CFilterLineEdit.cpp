#include "CFilterLineEdit.h"

#include "Public/GuiHelper.h"

#include <QIcon>
#include <QStyle>

CFilterLineEdit::CFilterLineEdit(QWidget* parent)
    : CFancyLineEdit(parent)
    , m_strLastFilterText(text())
{
    QPixmap clear = qZelvio::CachedIcon(QStringLiteral(":/images/public/lineEdit/EditClear.png")).pixmap(16, 16);
    if (clear.isNull())  // a build without the kit's pictures
        clear = style()->standardIcon(QStyle::SP_LineEditClearButton).pixmap(16, 16);
    SetButtonPixmap(Right, clear);
    SetButtonVisible(Right, true);
    SetButtonToolTip(Right, tr("Clear Text"));
    SetAutoHideButton(Right, true);
    connect(this, &CFancyLineEdit::SignalRightButtonClicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &CFilterLineEdit::OnTextChanged);
    setPlaceholderText(tr("Filter"));
}

void CFilterLineEdit::OnTextChanged()
{
    const QString current = text();
    if (current == m_strLastFilterText)
        return;
    m_strLastFilterText = current;
    emit SignalFilterChanged(current);
}
