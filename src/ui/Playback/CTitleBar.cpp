/*
 * Draws the header of one group and reports what the user does on it by signals that mostly carry
 * the group's id. Extra buttons are kept in a map by role; a click on one is traced back to its
 * role through sender(). Because a bar is reused for other groups, the id is read when a signal is
 * sent, and a tooltip that arrives late is checked against it.
 */
#include "CTitleBar.h"

#include "Public/GuiHelper.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

CTitleBar::CTitleBar(int, const QString& name, uint id, QWidget* parent) : QFrame(parent), m_uLsh(id)
{
    setObjectName(QStringLiteral("CTitleBar"));
    // The selector names this object, so the background does not spread to the labels and buttons
    // inside the bar.
    setStyleSheet(QStringLiteral("QFrame#CTitleBar{background-color: rgb(193, 193, 193);}"));
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setSpacing(3);
    m_pLayout->setContentsMargins(6, 0, 6, 0);

    m_pExInfoButton = new CPushButton(this);
    m_pExInfoButton->setObjectName(QStringLiteral("m_pExInfoButton"));
    m_pExInfoButton->setFixedSize(24, 24);
    m_pExInfoButton->setStyleSheet(
        QStringLiteral("CPushButton#m_pExInfoButton{border-image:url(:/images/Import/Status.png);}"));
    connect(m_pExInfoButton, &CPushButton::SignalMouseEnter, this, &CTitleBar::SignalShowExInfo);
    m_pLayout->addWidget(m_pExInfoButton);

    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLayout->addWidget(m_pLabel);
    SetTitleName(name);
    m_pLayout->addItem(new QSpacerItem(6, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_pFoldButton = new CPushButton(this);
    m_pFoldButton->setFixedSize(22, 22);
    m_pFoldButton->setToolTip(tr("Shrink"));
    m_pFoldButton->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/TreeView/TreeArrowUp.png")));
    connect(m_pFoldButton, &QPushButton::clicked, this, &CTitleBar::SignalExpandBtnClicked);
    m_pLayout->addWidget(m_pFoldButton);
}

void CTitleBar::SetTitleName(const QString& name)
{
    m_pLabel->setText(name);
    // The tooltip repeats the name for the case that the bar is too narrow to show it in full.
    m_pLabel->setToolTip(name);
}

QString CTitleBar::TitleName() const
{
    return m_pLabel->text();
}

void CTitleBar::AddButton(int role, const QString& text, const QString& tips, const QIcon& icon)
{
    auto* button = new CPushButton(this);
    button->setFixedSize(32, 24);
    if (!icon.isNull())
        button->setIcon(icon);
    if (!text.isEmpty())
        button->setText(text);
    if (!tips.isEmpty())
        button->setToolTip(tips);
    // Inserted just before the fold button, which therefore stays at the right end, with the extra
    // buttons in the order they were added.
    m_pLayout->insertWidget(m_pLayout->indexOf(m_pFoldButton), button);
    // A second button for the same role replaces the first. The old one is deleted at once, so
    // this must not be called for a role while its own click is still being handled.
    delete m_buttons.value(role, nullptr);
    m_buttons.insert(role, button);
    connect(button, &QPushButton::clicked, this, &CTitleBar::OnBtnClicked);
}

void CTitleBar::SetButtonEnabled(int role, bool enabled)
{
    if (CPushButton* button = m_buttons.value(role, nullptr))
        button->setEnabled(enabled);
}

void CTitleBar::UpdateExpandBtn(bool expanded)
{
    if (expanded) {
        m_pFoldButton->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/TreeView/TreeArrowUp.png")));
        m_pFoldButton->setToolTip(tr("Shrink"));
    } else {
        m_pFoldButton->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/TreeView/TreeArrowDown.png")));
        m_pFoldButton->setToolTip(tr("Expand"));
    }
}

void CTitleBar::OnUpdateExinfoBtnTips(uint uLsh, QString strTips)
{
    // A bar put away with the last page keeps its old group.
    if (uLsh != m_uLsh || !isVisible())
        return;
    CToolTip::ShowTextUpdatabel(mapToGlobal(QPoint(5, 10)), strTips, this);
}

void CTitleBar::OnBtnClicked()
{
    int role = 0;
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        // Works for a direct call by a button's signal; sender() is null when the slot is called
        // as a plain function.
        if (it.value() == sender())
            role = it.key();
    }
    emit SignalBtnClicked(role, m_uLsh);
}

void CTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit SignalDbClicked(m_uLsh);
    QFrame::mouseDoubleClickEvent(event);
}

void CTitleBar::enterEvent(QEnterEvent* event)
{
    emit SignalEnter();
    QFrame::enterEvent(event);
}

void CTitleBar::leaveEvent(QEvent* event)
{
    emit SignalLeave();
    QFrame::leaveEvent(event);
}
