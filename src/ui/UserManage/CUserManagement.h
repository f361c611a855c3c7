#pragma once

#include "Frame/CBaseFrame.h"

#include <QPointer>

#include <memory>

class QItemSelection;
class QModelIndex;
class UserModel;

namespace Ui {
class CUserManagementClass;
}

// The users page: the local users the logged-in user may see, with Add,
// Modify and Remove as the user manager's rule allows them.
class CUserManagement : public CBaseFrame {
    Q_OBJECT
public:
    explicit CUserManagement(QWidget* parent = nullptr);
    // Its form waits for the page's first showing or use.
    CUserManagement(QWidget* parent, FormLater later);
    ~CUserManagement() override;

    FrameType GetType() override { return qZelvio::struFrameTypeData::UserManagement; }
    void OnUpdate() override;
    void InitFrame();

public slots:
    void on_pAddBtn_clicked();
    void on_pModifyBtn_clicked();
    void on_pRemoveBtn_clicked();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnDoubleClicked(const QModelIndex& miIndex);

protected:
    void MakeForm() override;

private:
    void MakeFirstShownCurrent();
    void SetCurrentRow(int row);

    std::unique_ptr<Ui::CUserManagementClass> m_pUi;
    // Owned by the model registry.
    QPointer<UserModel> m_pModel;
};
