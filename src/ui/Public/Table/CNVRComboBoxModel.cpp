#include "CNVRComboBoxModel.h"

#include "NVRModel.h"

#include "Public/GuiHelper.h"

#include <zorp/Zorp.h>

CNVRComboBoxModel::CNVRComboBoxModel() = default;

bool CNVRComboBoxModel::NickName(int sourceRow, QString& name) const
{
    auto* nvrs = qobject_cast<NVRModel*>(m_pSource.data());
    tagNVRInfo info;
    if (!nvrs || !nvrs->GetNVRInfo(sourceRow, &info)) {
        ZORP_OutputDebug("ovb---Error: Get DB data error.%s,%d", __FILE__, __LINE__);
        return false;
    }
    name = qZelvio::ConvertToUnicode(info.NickName, false);
    return true;
}

bool CNVRComboBoxModel::LoadNVRModel(QAbstractItemModel* source)
{
    if (!source)
        return false;
    if (m_pSource)
        disconnect(m_pSource, nullptr, this, nullptr);
    m_pSource = source;
    removeRows(0, rowCount());
    for (int row = 0; row < source->rowCount(); ++row) {
        QString name;
        if (NickName(row, name))
            appendRow(new QStandardItem(name));
    }
    connect(source, &QAbstractItemModel::dataChanged, this, &CNVRComboBoxModel::dataChanged);
    connect(source, &QAbstractItemModel::rowsInserted, this, &CNVRComboBoxModel::rowsInserted);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &CNVRComboBoxModel::rowsRemoved);
    return true;
}

void CNVRComboBoxModel::rowsInserted(const QModelIndex&, int iStart, int iEnd)
{
    for (int row = iStart; m_pSource && row <= iEnd; ++row) {
        QString name;
        if (m_pSource->index(row, 0).isValid() && NickName(row, name))
            insertRow(qMin(row, rowCount()), new QStandardItem(name));
    }
}

void CNVRComboBoxModel::rowsRemoved(const QModelIndex& indexParent, int iStart, int iEnd)
{
    if (indexParent.isValid() || iStart >= rowCount())
        return;
    removeRows(iStart, qMin(iEnd, rowCount() - 1) - iStart + 1);
}

void CNVRComboBoxModel::dataChanged(const QModelIndex& indexTopLeft, const QModelIndex& indexBottomRight)
{
    if (indexTopLeft.column() != 0)
        return;
    for (int row = indexTopLeft.row(); row <= indexBottomRight.row(); ++row) {
        const QModelIndex source = indexTopLeft.sibling(row, 0);
        if (!source.isValid())
            break;
        if (QStandardItem* mirrored = item(row))
            mirrored->setText(source.data().toString());
    }
}
