#pragma once

#include "Frame/CBaseFrame.h"

#include "CStreamConfigPage.h"
#include "CStreamConfigState.h"
#include "StreamConfigPages.h"

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QModelIndex>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class CGroupModel;
class CIntValidator;
class CPTZControlWnd;
class CStreamPreviewWnd;
class QAbstractButton;
class QToolButton;
class Ui_CStreamConfigClass;

// The camera configuration page (page type 13): the operator picks one
// camera of the group tree and reads and writes its settings on its device
// in nine pages, each read once per camera, checked for unsaved changes
// before it is left, and saved to the camera and to cameras chosen to copy
// to. The frame holds the current camera and what every page shares; each
// page's records and rules are its own CStreamConfigPage. The page is made
// at every start, its form, the dearest of all the pages', when it is first
// shown or used. GUI thread only: device logins and every read and write
// block while they last.
class CStreamConfig : public CBaseFrame {
    Q_OBJECT
public:
    using HStream = Zelvio::CHandle<Zelvio::CStream>;
    using LogType = Zelvio::tagOperationLog::LogTypeEnum;

    static constexpr int kPageCount = 9;
    enum Page { PagePicture = 1, PageQuality, PageSchedule, PageDisplay, PageMotion, PageCover, PageVideoLoss,
                PagePTZ, PageConnection };
    // The pages that copy to other cameras, as the copy lists are kept.
    enum CopyKind { CopyQuality, CopySchedule, CopyDisplay, CopyPTZ, CopyConnection, kCopyKinds };

    explicit CStreamConfig(QWidget* parent = nullptr);
    // The form and the pages' logic made at the first showing or use.
    CStreamConfig(QWidget* parent, FormLater later);
    // With other page logic (tests).
    CStreamConfig(QWidget* parent, const StreamConfigPageList& pages);
    ~CStreamConfig() override;

    FrameType GetType() override;
    void ShowInTab() override;
    bool IsClose() override;
    void OnUpdate() override;
    void OnClose() override;

    // Selects the camera in the selector; false when it is under no group.
    bool ChangeToStream(const HStream& camera);
    HStream GetCurrentStream() const { return m_hStream; }
    QString GetStreamName() const;
    CStreamPreviewWnd* GetSelectedPlayWnd() const { return m_pPreview; }

    // The SDK user id of the camera's device, logging it in first when it is
    // off line (blocking); -1 for an empty handle. For the current camera it
    // also becomes the page's user id.
    int GetUserID(const HStream& camera);
    int GetChannelID(const HStream& camera) const;
    int UserID() const { return m_iUserID; }
    int ChannelID() const { return m_iChannel; }
    // One operation-log row for the camera; nothing when its channel is gone
    // or disabled.
    void SaveStreamConfigOperLog(const HStream& camera, LogType type, const QString& text);
    // The camera's name and a blank appended to a failed-camera list.
    void SetFailedStreamInfo(QString& list, const HStream& camera) const;

    // Before the current page is left: asks to save its changes.
    void CheckIsPageChange();
    // Reads and shows the page when it was not read for this camera yet.
    void GetStreamShowPageConfig(int page);
    void SetCurrentPage(int page);
    int CurrentPage() const { return m_iCurrentPage; }
    bool IsPageLoaded(int page) const;
    void SetStreamConfigEnable(bool enable);
    // The record schedule controls by the user's right 203.
    void SetDVRState();

    // The common frame of a page's save: the current camera when its
    // channel is in use and its device logged in (Connection also takes a
    // channel of type 3 as it is); false writes nothing.
    bool CurrentTarget(StreamConfigTarget& current);
    // Writes a pending copy choice of the kind through the page, naming each
    // failed camera once in the list, then forgets the choice.
    void CopyToChosen(int kind, CStreamConfigPage& page, QString& failed);
    // "Save successful." or the failure text followed by the list.
    void ReportSave(const QString& failed, const char* failureText);

    // The cameras chosen to copy a kind to, by their keys, and whether the
    // choice waits for the page's next save.
    const std::vector<unsigned int>& CopyChoice(int kind) const { return m_copyChoices[size_t(kind)].keys; }
    bool IsCopyPending(int kind) const { return m_copyChoices[size_t(kind)].pending; }

    bool IsZeroChannel() const { return m_bZeroChannel; }
    bool IsChannelType3() const { return m_bChannelType3; }
    int LanguageNumber() const { return m_iLanguage; }
    Ui_CStreamConfigClass* Form() const;
    CStreamConfigState& State() { return m_state; }
    CStreamConfigPage& PageLogic(int page) const;
    // The PTZ test's panel, made at its first use: a window of its own that
    // nothing shows or reads before, as dear to make as a page.
    CPTZControlWnd* PTZPanel();

    static int PageOfCopyKind(int kind);

    // Drawing over the preview for a page: its tools, its mode, editing.
    void InitDrawFunctionAndControl(int page);
    void SetDrawFunction(int page);
    int GetCurrentDisplayDrawMode() const;

signals:
    void SetAccessCameraInfo(long status);

public slots:
    void InitialControls();
    void RebootDevice();
    void OnRefreshStreamConfig();
    void OnLOPChangeReboot();
    void OnLCChangeReboot();

protected slots:
    void ClickedLeftBtn();
    void ClickedCopytoBtn();
    void OnSelectedStreamChanged(const QModelIndex& index);
    void OnBtnDvrCfgClick();
    void OnBtnSMSMgtClick();
    void OnBtnNVRMgtClick();
    void OnBtnCCDParamClick();
    void OnSMSConfig();
    void OnSetAccessCameraInfo(long status);
    void OnBtnSaveQuality();
    void OnBtnSaveSchedule();
    void OnBtnSaveDisplay();
    void OnBtnSaveMotion();
    void OnBtnSaveCover();
    void OnBtnSaveVideoLoss();
    void OnBtnSavePTZ();
    void OnBtnSaveConnection();
    void OnPreviewStarted();
    void OnPreviewStopped();
    void OnPreviewFailed();
    void DrawModeCombChanged(int index);
    void OnDrawEnableChanged();
    void OnBtnWholeArea();
    void OnBtnDelet();
    void OnBtnDeletAll();

protected:
    void MakeForm() override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct CopyChoiceState {
        std::vector<unsigned int> keys;
        bool pending = false;
    };

    void Construct(const StreamConfigPageList& pages);
    void ConnectControls();
    void ShowStreamInfo(const HStream& camera);
    void InitialMembers();
    int GetFirstStreamConfig();
    void ShowLeftBtn();
    void ShowNullStreamInfo();
    // The live picture of the current camera (the preview window's own).
    void ShowStreamPreview();
    void StopStreamPreview();
    QToolButton* PageButton(int page) const;
    void SetPageButtonsEnabled(int first, int last, bool enabled);
    void OpenServerFrame(CBaseFrame* content, const QString& title);
    void DropCopyChoices();
    static CGroupModel* GroupModel();

    std::unique_ptr<Ui_CStreamConfigClass> m_pUi;
    std::vector<std::unique_ptr<CStreamConfigPage>> m_pages;
    CStreamConfigState m_state;
    HStream m_hStream;
    int m_iUserID = -1;
    int m_iChannel = -1;
    QString m_strDeviceName;
    int m_iGroupRow = 0;
    int m_iStreamRow = 0;
    bool m_bZeroChannel = false;
    bool m_bChannelType3 = false;
    int m_iCurrentPage = PagePicture;
    QToolButton* m_pSelectedBtn = nullptr;
    std::array<bool, kPageCount> m_loadFlags {};
    std::array<CopyChoiceState, kCopyKinds> m_copyChoices;
    bool m_bNeedReboot = false;
    bool m_bShownBefore = false;
    bool m_bActive = false;
    int m_iLanguage = 0;
    CStreamPreviewWnd* m_pPreview = nullptr;  // in m_pFrameView
    std::unique_ptr<CPTZControlWnd> m_pPTZPanel;  // made by PTZPanel()
    CIntValidator* m_pPTZAddressValidator = nullptr;  // the page's child
};
