#include "NVRScheCopy.h"

#include "Public/Table/CTableView.h"

#include <QFormLayout>
#include <QLabel>

NVRScheCopy::NVRScheCopy(QWidget* parent) : CSettingsDialog(parent)
{
    QWidget* content = GetSetUpUiWidget();
    auto* layout = new QFormLayout(content);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* label = new QLabel(tr("Copy to:"), content);
    label->setMinimumWidth(160);
    layout->addRow(label);
    m_pTable = new CTableView(content);
    m_pTable->setObjectName(QStringLiteral("m_ptableWidgetStream"));
    m_pTable->setMinimumSize(366, 280);
    m_pTable->SetHeaderLabels({ tr("All") });
    m_pTable->SetHeaderCheckState(0, false);
    layout->addRow(m_pTable);
    setFixedSize(402, 412);
    TakeOverConfirm(&NVRScheCopy::SlotSettings);
}

QList<int> NVRScheCopy::Checked() const
{
    QList<int> rows;
    for (int row = 0; row < m_pTable->GetRowCount(); ++row) {
        if (m_pTable->SetIndex(row, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked)
            rows.append(m_pTable->GetUserDefineData(row, 0).toInt());
    }
    return rows;
}

void NVRScheCopy::SlotSettings()
{
    accept();
}
