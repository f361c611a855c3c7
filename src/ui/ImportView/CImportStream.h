#pragma once

#include "Frame/CBaseFrame.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "Public/CHandle.h"

#include <QModelIndex>
#include <QStringList>

#include <memory>

class CImportComboBoxModel;
class CImportDevTree;
class CImportGroupWidget;
class CImportReporter;
class CImportRule;
class QShowEvent;
namespace Ui {
class CImportStreamClass;
}

// Page 6: the devices with a picture per channel on the left, the camera
// groups on the right, and between them the buttons that put the selected
// or all channels into the current group. Every import goes through the
// import rule; the page only finds the target and the channels. GUI thread.
class CImportStream : public CBaseFrame {
    Q_OBJECT
public:
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;

    static constexpr int kMaxDevices = 256;

    explicit CImportStream(QWidget* parent = nullptr);
    // The form made at the first showing or use.
    CImportStream(QWidget* parent, FormLater later);
    ~CImportStream() override;

    FrameType GetType() override { return FrameType::CameraImport; }
    void OnUpdate() override;
    void OnClose() override;

    void ImportDeviceToGroup(const HDevice& device);
    bool ImportOneDeviceToGroup(const HGroup& group, const HDevice& device);
    bool CheckMaxStreamNum(const HGroup& group);

    CImportDevTree* DeviceTree() const;
    CImportGroupWidget* GroupWidget() const;
    CImportComboBoxModel* ComboModel() const { return m_pComboModel; }
    // Where texts and questions go, also the group tree's; null gives the
    // screen's notices back.
    void SetReporter(CImportReporter* reporter);

    // The texts of the last import operation.
    QStringList m_strFailedList;
    int m_nExistNum = 0;

signals:
    void SignalImportOneSucceed();

public slots:
    void OnAddDeviceBtnClicked();
    void comboxChangeDev(int index);
    void OnImportSelectBtnClicked();
    void OnImportAllBtnClicked();
    void OnDeviceTreeModify(unsigned int lsh);
    void OnDeviceTreeRemove(unsigned int lsh);
    void OnDeviceTreeFresh(unsigned int lsh);
    void OnDeviceTreeImportToGroup(unsigned int lsh);
    void OnDeviceTreeRemoteConfig(unsigned int lsh);
    void OnExpandAll();
    void OnFoldAll();

protected:
    void MakeForm() override;
    void showEvent(QShowEvent* event) override;

private:
    // The group of the group tree's current item, with that item in *index
    // and the group's own row in *groupIndex; empty (the refusal reported)
    // when there is none or several groups are selected.
    HGroup TargetGroup(QModelIndex* index, QModelIndex* groupIndex);
    CImportReporter& Reporter() const;
    // A rule for one operation, tied to this page's reporter and tree.
    std::unique_ptr<CImportRule> NewRule();
    // Keeps the rule's texts as this page's.
    void TakeTexts(const CImportRule& rule);

    std::unique_ptr<Ui::CImportStreamClass> m_pUi;
    std::unique_ptr<CImportReporter> m_pToasts;
    CImportReporter* m_pReporter = nullptr;
    CImportComboBoxModel* m_pComboModel = nullptr;
    bool m_bDevicesShown = false;
};
