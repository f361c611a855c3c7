/*
 * Passes construction and writes straight to QStandardItemModel, whose storage and change signals
 * apply.
 */
#include "CStandardItemModel.h"

CStandardItemModel::CStandardItemModel(QObject* parent) : QStandardItemModel(parent) {}

bool CStandardItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    return QStandardItemModel::setData(index, value, role);
}
