#pragma once

#include "Frame/CBaseFrame.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "Public/CHandle.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QString>

#include <memory>

class CListPageTable;
class NVRModel;
class QSortFilterProxyModel;
namespace Ui {
class CDeviceManageClass;
}

// Page 10: the NVRs of the shared list, searchable by nick name. NVRs are
// added by hand or from a LAN search, changed, removed and logged in for
// their configuration from here; each handler checks the right itself, not
// only through its button. GUI thread.
class CNVRManage : public CBaseFrame {
    Q_OBJECT
public:
    static constexpr int kMaxNVRs = 16;

    explicit CNVRManage(QWidget* parent = nullptr);
    ~CNVRManage() override;

    FrameType GetType() override { return FrameType::NVRManagement; }
    void OnUpdate() override;

    QSortFilterProxyModel* Proxy() const;

public slots:
    void OnAddBtn();
    void OnRemoveBtn();
    void OnModifyBtn();
    void OnConfigBtn();
    void OnShowVYDR();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnDoubleClicked(const QModelIndex& index);
    void OnSearchDev(const QString& text);
    void OnSortTable(int iColumn);

private:
    void InitTable();
    void InitFrame();
    // False, with the notice, when the list is full.
    bool HasRoom();
    static NVRModel* NVRs();
    // The NVR of the current row; empty without the right.
    Zelvio::CHandle<Zelvio::CNVR> CurrentNVR() const;
    static bool MayManage();

    std::unique_ptr<Ui::CDeviceManageClass> m_pUi;
    CListPageTable* m_pTable = nullptr;
};
