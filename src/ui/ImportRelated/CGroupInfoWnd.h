#pragma once

#include "Dialog/CInputInfoDlg.h"

#include <QString>

class QLineEdit;

// The name of a new group, or a new name for a group or a camera. Group
// names must be unique (compared as stored, case-sensitive); camera names
// need not. An unchanged name closes it rejected, so the caller changes
// nothing.
class CGroupInfoWnd : public CInputInfoDlg {
    Q_OBJECT
public:
    enum ItemType { ITEM_GROUP = 0, ITEM_STREAM = 1 };

    CGroupInfoWnd(QWidget* parent, ItemType type);

    void SetName(const QString& name) override;

public slots:
    void OnSaveData();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refuse(const QString& text);
    QLineEdit* Field() const;

    ItemType m_eItemType;
    QString m_strOldName;
};
