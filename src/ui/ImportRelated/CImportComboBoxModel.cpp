/*
 * Mirrors the nick names of a device table into a plain list with one fixed row on top.
 * LoadDeviceModel copies the rows first and then connects the source's signals to the three slots.
 * From then on the slots repeat inserts, removals and edits here, addressing row n + 1 for source
 * row n.
 */
#include "CImportComboBoxModel.h"

#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"

#include <QDebug>

CImportComboBoxModel::CImportComboBoxModel() : QStandardItemModel(nullptr)
{
    appendRow(new QStandardItem(tr("All")));
}

bool CImportComboBoxModel::ReadName(int row, QString* name) const
{
    auto* devices = qobject_cast<DeviceModel*>(m_pSource.data());
    tagDevInfo info;
    if (!devices || !devices->GetDeviceInfo(row, &info)) {
        qDebug("ovb---Error: Get DB data error.%s,%d", __FILE__, __LINE__);
        return false;
    }
    *name = qZelvio::ConvertToUnicode(info.NickName);
    return true;
}

bool CImportComboBoxModel::LoadDeviceModel(QAbstractItemModel* source)
{
    if (!source)
        return false;
    // Without this a second load would leave the old connections alive, and a source loaded twice
    // would report each change twice.
    if (m_pSource)
        disconnect(m_pSource, nullptr, this, nullptr);
    m_pSource = source;
    // Backwards, so that a removal does not shift the rows still to go; row 0 stays.
    for (int row = rowCount() - 1; row >= 1; --row)
        removeRow(row);
    for (int row = 0; row < source->rowCount(); ++row) {
        QString name;
        if (ReadName(row, &name))
            appendRow(new QStandardItem(name));
    }
    connect(source, &QAbstractItemModel::dataChanged, this, &CImportComboBoxModel::dataChanged);
    connect(source, &QAbstractItemModel::rowsInserted, this, &CImportComboBoxModel::rowsInserted);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &CImportComboBoxModel::rowsRemoved);
    return true;
}

void CImportComboBoxModel::rowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!m_pSource)
        return;
    for (int row = first; row <= last; ++row) {
        if (!m_pSource->index(row, 0, parent).isValid())
            continue;
        QString name;
        if (ReadName(row, &name))
            insertRow(row + 1, new QStandardItem(name));
    }
}

void CImportComboBoxModel::rowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = last; row >= first; --row) {
        if (row + 1 < rowCount())
            removeRow(row + 1);
    }
}

void CImportComboBoxModel::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // A range that starts right of column 0 cannot touch that column, from which the new text is
    // read.
    if (!m_pSource || topLeft.column() != 0)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex source = row == topLeft.row() ? topLeft : m_pSource->index(row, 0, topLeft.parent());
        if (!source.isValid())
            break;
        if (QStandardItem* target = item(row + 1))
            target->setText(source.data(Qt::DisplayRole).toString());
    }
}
