#pragma once

#include "Frame/CBaseFrame.h"
#include "InfoMgr/SMSMgr/CSMS.h"
#include "Public/CHandle.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QString>

#include <memory>

class CListPageTable;
class QSortFilterProxyModel;
class SMSModel;
namespace Ui {
class CSMSManageClass;
}

// Page 11: the stream-media servers of the shared list, searchable by nick
// name. Servers are added, changed, removed and configured from here, each
// handler checking the right itself, not only through its button. GUI
// thread.
class CSMSManage : public CBaseFrame {
    Q_OBJECT
public:
    static constexpr int kMaxServers = 16;

    explicit CSMSManage(QWidget* parent = nullptr);
    ~CSMSManage() override;

    FrameType GetType() override { return FrameType::SMSManagement; }
    void OnUpdate() override;

    void InitFrame();
    QSortFilterProxyModel* Proxy() const;

signals:
    void ConfigFinished();

public slots:
    void on_m_pAddBtn_clicked();
    void on_m_pRemoveBtn_clicked();
    void on_m_pModifyBtn_clicked();
    void on_m_pConfigBtn_clicked();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnDoubleClicked(const QModelIndex& index);
    void OnSearchDev(const QString& text);
    void OnSortTable(int column);

private:
    static SMSModel* Servers();
    // The server of the current row; empty without the right.
    Zelvio::CHandle<Zelvio::CSMS> CurrentServer() const;
    static bool MayManage();

    std::unique_ptr<Ui::CSMSManageClass> m_pUi;
    CListPageTable* m_pTable = nullptr;
};
