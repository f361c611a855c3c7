#pragma once

#include "CLinkWatch.h"
#include "NVRInfo.h"

#include "InfoMgr/NVRMgr/CNVR.h"
#include "Public/CObserver.h"

#include <QStandardItemModel>

#include <memory>
#include <vector>

class QTreeView;

// The shared table of the NVRs: nick name, address and serial. Login and
// logout notices are handed to the GUI thread with a copy of the handle and
// the state; rows change only there.
class NVRModel : public QStandardItemModel, public Zelvio::CObserver {
    Q_OBJECT
public:
    using HNVR = Zelvio::CHandle<Zelvio::CNVR>;

    static constexpr int kSortRole = Qt::UserRole + 202;

    explicit NVRModel(QTreeView* parent = nullptr);
    ~NVRModel() override;

    // The model hears its NVRs through one watch each.
    void Update() override {}

    HNVR GetNVR(int row) const;
    HNVR GetNVR(const QModelIndex& index) const;
    bool GetNVRInfo(int row, tagNVRInfo* info) const;
    bool AddNVR(const HNVR& nvr);
    bool ModifyNVR(const HNVR& nvr);
    bool RemoveNVR(int row);
    int GetNVRRowIndex(const HNVR& nvr) const;

private:
    using Watch = CLinkWatch<Zelvio::CNVR>;

    void Notice(const HNVR& nvr);
    void OnNVRState(const HNVR& nvr, int state);
    void SetTexts(int row, const Zelvio::tagNVRData& data);
    static bool ReadData(const HNVR& nvr, Zelvio::tagNVRData& data);

    std::vector<HNVR> m_nvrs;
    std::vector<std::unique_ptr<Watch>> m_watches;
    std::vector<std::unique_ptr<Watch>> m_retired;
};
