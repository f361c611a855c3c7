#include "CRankButton.h"

#include "CPushButton.h"

#include <QGridLayout>

CRankButton::CRankButton(QWidget* parent) : QFrame(parent)
{
    const QString texts[] = {tr("Low"), tr("Middle"), tr("High")};
    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto* button = new CPushButton(texts[i], this);
        button->setFocusPolicy(Qt::ClickFocus);
        button->setMaximumHeight(9000);
        m_buttons[i] = button;
        m_pLayout->addWidget(button, 0, i);
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &CRankButton::ClickRank1Btn);
    connect(m_buttons[1], &QPushButton::clicked, this, &CRankButton::ClickRank2Btn);
    connect(m_buttons[2], &QPushButton::clicked, this, &CRankButton::ClickRank3Btn);
    setStyleSheet(QStringLiteral(
        "QFrame{border:transparent;} QPushButton{border-image: url(:/images/button/button.png);}"));
    SetRank(1);
    emit ClickRank(1);
}

bool CRankButton::SetRank(unsigned int rank)
{
    if (rank < 1 || rank > 3)
        return false;
    if (rank != m_uiRank)
        emit RankChanged(rank);
    for (unsigned int i = 0; i < 3; ++i) {
        // Lit up to the chosen rank like a level bar; the chosen one itself
        // stands out in the caption colour and bold, or two lit buttons could
        // not be told apart.
        const bool chosen = i + 1 == rank;
        m_buttons[i]->setProperty("sectionCaption", chosen);
        m_buttons[i]->setStyleSheet(
            chosen ? QStringLiteral("border-image: url(:/images/button/button_hover.png); font-weight: bold;")
            : i < rank ? QStringLiteral("border-image: url(:/images/button/button_hover.png);")
                       : QStringLiteral("border-image: url(:/images/button/button.png);"));
    }
    m_uiRank = rank;
    return true;
}

void CRankButton::SetRankText(const QString& low, const QString& middle, const QString& high)
{
    m_buttons[0]->setText(low);
    m_buttons[1]->setText(middle);
    m_buttons[2]->setText(high);
}

void CRankButton::Click(unsigned int rank)
{
    SetRank(rank);
    // Also when the rank stays: a repeated choice is still a choice.
    emit ClickRank(rank);
}

void CRankButton::ClickRank1Btn()
{
    Click(1);
}

void CRankButton::ClickRank2Btn()
{
    Click(2);
}

void CRankButton::ClickRank3Btn()
{
    Click(3);
}
