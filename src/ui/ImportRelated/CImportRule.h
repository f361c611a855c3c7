#pragma once

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "Public/CHandle.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CImportReporter;

// What an import shows in a group tree; the import page's tree gives one.
class CImportGroupView {
public:
    virtual ~CImportGroupView() = default;
    // A group just made: its row becomes current and opens.
    virtual void ShowNewGroup(const Zelvio::CHandle<Zelvio::CGroup>& group) = 0;
    // The group an import succeeded into becomes current.
    virtual void ShowCurrentGroup(const Zelvio::CHandle<Zelvio::CGroup>& group) = 0;
};

// How a device's channels become cameras of the group named after it: the
// group found by name or made (256 groups at most, added to the four group
// models, log 100), the enabled channels appended in channel order (64 per
// group, 1024 in all, each tested before the camera is made, log 103), and
// what the operator is told. The import page, the device page and the batch
// add differ in their checks and texts; the variant says which. Opens no
// window: texts and questions go to the reporter. The group models are only
// touched on the GUI thread, also when a worker runs the rule.
class CImportRule {
    Q_DECLARE_TR_FUNCTIONS(CImportRule)
public:
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;
    using HChannel = Zelvio::CHandle<Zelvio::CChannel>;

    enum Variant {
        ImportPage,  // the camera import page and its group tree
        DevicePage,  // the device management page
        BatchAdd,  // the batch add worker: reasons only, no login, no report
    };

    static constexpr int kMaxGroups = 256;
    static constexpr int kMaxGroupStreams = 64;
    static constexpr int kMaxStreams = 1024;

    explicit CImportRule(CImportReporter& reporter, Variant variant = ImportPage);

    void SetGroupView(CImportGroupView* view) { m_pGroupView = view; }

    // True when the group may take no further camera: 64 in it, or 1024 in
    // all groups together.
    static bool CheckMaxStreamNum(const HGroup& group);
    // The pages' room test: false also for an empty group.
    static bool IsEnableImport(const HGroup& group);
    static int GroupCount();
    static int AllStreamCount();

    // The group of that name, made and shown; empty when refused (the
    // refusal was reported).
    HGroup CreatDeviceGroup(const QString& name);
    // The device's enabled channels into the group; false when a limit
    // stopped it. Fills m_strFailedList and m_nExistNum.
    bool ImportOneDeviceToGroup(const HGroup& group, const HDevice& device);
    // The whole import of one device: login, group, question, channels and
    // report as the variant has them. True when nothing failed.
    bool ImportDeviceToGroup(const HDevice& device);
    // The report of an operation over `considered` channels: a success (or
    // the all-existed text) as a notice, else the failures as notice and
    // event.
    void Report(const HGroup& group, int considered, const QString& allExisted);

    // A failed channel's line: its device's name, ": " and its name; the
    // channel's name alone when the device is not known.
    static QString FailedEntry(const HDevice& device, const HChannel& channel);

    // The texts of one operation.
    QStringList m_strFailedList;
    int m_nExistNum = 0;
    bool m_bLimited = false;

private:
    void AddToGroupModels(const HGroup& group);
    QString LimitText(const HGroup& group) const;
    static QString DeviceName(const HDevice& device);

    CImportReporter& m_reporter;
    Variant m_eVariant;
    CImportGroupView* m_pGroupView = nullptr;
};
