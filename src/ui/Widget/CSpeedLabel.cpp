/*
 * Hands text and alignment straight to the label of the generated form, so the widget keeps no
 * copy of either.
 */
#include "CSpeedLabel.h"

#include "ui_CSpeedLabelUi.h"

CSpeedLabel::CSpeedLabel(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_ui(std::make_unique<Ui::CSpeedLabelUi>())
{
    m_ui->setupUi(this);
}

// Defined here because deleting through the unique_ptr needs the complete form class, which the
// header merely declares.
CSpeedLabel::~CSpeedLabel() = default;

void CSpeedLabel::setAlignment(Qt::Alignment alignment)
{
    m_ui->m_pLabel->setAlignment(alignment);
}

Qt::Alignment CSpeedLabel::alignment() const
{
    return m_ui->m_pLabel->alignment();
}

void CSpeedLabel::setText(const QString& text)
{
    m_ui->m_pLabel->setText(text);
}

QString CSpeedLabel::text() const
{
    return m_ui->m_pLabel->text();
}
