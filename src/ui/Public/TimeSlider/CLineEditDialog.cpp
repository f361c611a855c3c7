#include "CLineEditDialog.h"

#include "Public/CRegExpValidator.h"
#include "ToolTip/CToolTip.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CLineEditDialog::CLineEditDialog(QWidget* parent) : CBaseDialog(parent, true, true, true, false, true)
{
    SetTitle(tr("Edit Tag"));
    SetShowCloseBtn(true);
    setFixedSize(280, 210);

    auto* layout = new QGridLayout(GetSetUpUiWidget());
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(8);
    auto* timeLabel = new QLabel(tr("Tag Time:"));
    timeLabel->setFixedSize(80, 28);
    m_pTimeEdit = new QLineEdit;
    m_pTimeEdit->setObjectName(QStringLiteral("m_pTimeEdit"));
    m_pTimeEdit->setFixedSize(160, 28);
    m_pTimeEdit->setReadOnly(true);
    auto* nameLabel = new QLabel(tr("Tag Name:"));
    nameLabel->setFixedSize(80, 28);
    m_pNameEdit = new QLineEdit;
    m_pNameEdit->setObjectName(QStringLiteral("m_pNameEdit"));
    m_pNameEdit->setFixedSize(160, 28);
    m_pNameEdit->setValidator(new CRegExpValidator(kMaxNameBytes, m_pNameEdit));
    layout->addWidget(timeLabel, 0, 0);
    layout->addWidget(m_pTimeEdit, 0, 1);
    layout->addWidget(nameLabel, 1, 0);
    layout->addWidget(m_pNameEdit, 1, 1);
    m_pNameEdit->setFocus();
}

CLineEditDialog::~CLineEditDialog() = default;

void CLineEditDialog::SetTagTime(const QString& text)
{
    m_pTimeEdit->setText(text);
}

void CLineEditDialog::SetInputText(const QString& text)
{
    m_pNameEdit->setText(text);
    m_strInput = text;
}

void CLineEditDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        const QString name = m_pNameEdit->text().trimmed();
        if (name.isEmpty()) {
            m_pNameEdit->setFocus();
            CToolTip::showText(CToolTip::AtField(m_pNameEdit), tr("Tag name cannot be empty."));
            return;
        }
        if (name != m_strInput)
            emit SignalSaveInput(name);
    }
    emit SignalClosed();
    CBaseDialog::done(result);
}
