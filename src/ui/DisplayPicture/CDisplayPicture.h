#pragma once

#include "Public/CHandle.h"

#include <QFrame>
#include <QModelIndex>

namespace Zelvio {
class CGroup;
}

// The browser of a group's local snapshots that a main view page shows in
// place of its play area. For now an empty frame: the page reaches it only
// through these operations.
class CDisplayPicture : public QFrame {
    Q_OBJECT
public:
    explicit CDisplayPicture(QWidget* parent = nullptr);

    // The camera filter offers the cameras of the group at the index.
    void SetStreamComboBoxModel(QModelIndex& groupIndex);
    QModelIndex GetStreamComboBoxGroup() const { return m_groupIndex; }

public slots:
    // Lists the group's local files.
    virtual void SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group);
    virtual void SaveAs() {}
    virtual void RemovePicture() {}
    // The selected files as attachments of one mail, below 5 MB.
    virtual void SendEmailWithFile() {}
    virtual void SearchPicture() {}

protected:
    Zelvio::CHandle<Zelvio::CGroup> m_hGroup;
    QPersistentModelIndex m_groupIndex;
};
