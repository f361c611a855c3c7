#pragma once

class CComboBox;
class CPushButton;
class CTableView;
class CValidateLineEdit;
class QCheckBox;
class QFormLayout;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpacerItem;
class QStackedWidget;
class QWidget;

// The form of the configuration window: the page list, the page stack and
// the bottom row, and the fifteen pages, each built by its own file. Every
// widget is a public pointer named by its object name; the widgets belong
// to the widget the form is set up in.
class Ui_DeviceWndConfig {
public:
    static constexpr int kPageCount = 15;

    void setupUi(QWidget* DeviceWndConfig);
    void retranslateUi(QWidget* DeviceWndConfig);

    // frame
    QGridLayout* gridLayout_19 = nullptr;
    QListWidget* m_pListWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QStackedWidget* m_pStackedWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QFrame* line = nullptr;
    CPushButton* m_pRebootBtn = nullptr;
    CPushButton* m_pDefaultBtn = nullptr;
    QPushButton* m_pImportCfgBtn = nullptr;
    QPushButton* m_pExportCfgBtn = nullptr;
    CPushButton* m_pSaveBtn = nullptr;

    // Status (0)
    QWidget* page_Status = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* m_pStatusInfoLabel = nullptr;
    QGridLayout* gridLayout_11 = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* m_plineEdit_DeviceType = nullptr;
    QLabel* label_7 = nullptr;
    QLineEdit* m_plineEdit_ChannelNumber = nullptr;
    QLabel* label_8 = nullptr;
    QLineEdit* m_plineEdit_HDDNumber = nullptr;
    QLabel* label_12 = nullptr;
    QLineEdit* m_plineEdit_AlarmInNumber = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* m_plineEdit_AlarmOutNumber = nullptr;
    QLabel* label_10 = nullptr;
    QLineEdit* m_plineEdit_SerialNumber = nullptr;
    QLabel* label_36 = nullptr;
    QLabel* m_pLan1FlowLable = nullptr;
    QLabel* label_41 = nullptr;
    QLabel* label_37 = nullptr;
    QLabel* m_pLan2FlowLable = nullptr;
    QLabel* label_42 = nullptr;
    QLabel* label_25 = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* label_26 = nullptr;
    QLabel* m_plabel_Version = nullptr;
    QLabel* label_27 = nullptr;
    QLabel* m_plabel_EncodeVersion = nullptr;
    QLabel* label_28 = nullptr;
    QLabel* m_plabel_PanelVersion = nullptr;
    QLabel* label_29 = nullptr;
    QLabel* m_plabel_HardwareVersion = nullptr;

    // General (1)
    QWidget* page_General = nullptr;
    QFormLayout* formLayout_2 = nullptr;
    QLabel* m_pGeneralInfoLabel = nullptr;
    QGridLayout* gridLayout_12 = nullptr;
    QLabel* label_11 = nullptr;
    QLabel* label = nullptr;
    CValidateLineEdit* m_plineEdit_DeviceName = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* m_plineEdit_DeviceNumber = nullptr;
    QLabel* label_3 = nullptr;
    CComboBox* m_pcomboBox_RecordReplace = nullptr;
    QLabel* label_4 = nullptr;
    CComboBox* m_pcomboBox_MainScale = nullptr;
    QLabel* label_6 = nullptr;
    CComboBox* m_pcomboBox_SubScale = nullptr;
    QLabel* m_plabel_MenuOutPutMode = nullptr;
    CComboBox* m_pcomboBox_MenuOutPutMode = nullptr;
    QCheckBox* m_pcheckBox_SynchronousIPC = nullptr;
    QCheckBox* m_pcheckBox_IPCPlug = nullptr;

    // Channels (2), Network (3), Alarm (4): laid out with their pages
    QWidget* page_Channels = nullptr;
    QLabel* m_pChannelInfoLabel = nullptr;
    QWidget* page_Network = nullptr;
    QLabel* m_pNetworkInfoLabel = nullptr;
    QWidget* page_Alarm = nullptr;
    QLabel* m_pAlarmInfoLabel = nullptr;

    // User (5)
    QWidget* page_User = nullptr;
    QGridLayout* gridLayout_16 = nullptr;
    QLabel* m_pUserInfoLabel = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    CPushButton* m_pUserAddBtn = nullptr;
    CPushButton* m_pUserModifyBtn = nullptr;
    CPushButton* m_pUserRemoveBtn = nullptr;
    CTableView* m_pUserTreeView = nullptr;

    // HDD (6) to Other (11), ZeroChannel (12): laid out with their pages
    QWidget* page_HDD = nullptr;
    QLabel* m_pHddInfoLabel = nullptr;
    QWidget* page_Exception = nullptr;
    QLabel* m_pExceptionInfoLabel = nullptr;
    QWidget* page_Files = nullptr;
    QLabel* m_pFileInfoLabel = nullptr;
    QWidget* page_Log = nullptr;
    QLabel* m_pLogInfoLabel = nullptr;
    QWidget* page_Holiday = nullptr;
    QLabel* m_pHolidayInfoLabel = nullptr;
    QWidget* page_Other = nullptr;
    QLabel* m_pOtherInfoLabel = nullptr;
    QWidget* page_ZeroChannel = nullptr;
    QLabel* m_pZeroInfoLabel = nullptr;

    // Resource User (13)
    QWidget* page_Resource = nullptr;
    QFormLayout* formLayout_3 = nullptr;
    QLabel* m_pResourceUseInfoLabel = nullptr;
    QGridLayout* gridLayout_21 = nullptr;
    QLabel* label_232 = nullptr;
    QFrame* line_36 = nullptr;
    QLabel* label_233 = nullptr;
    QLabel* m_plabel_Preview = nullptr;
    QLabel* label_235 = nullptr;
    QLabel* m_plabel_Playback = nullptr;
    QLabel* label_236 = nullptr;
    QLabel* m_plabel_IPCModule = nullptr;
    QLabel* m_plabel_Dist_RW = nullptr;
    QLabel* m_plabel_NetDiskRW = nullptr;

    // ATM (14): laid out with its page
    QWidget* page_ATM = nullptr;
    QLabel* m_pATMInfoLabel = nullptr;

private:
    // One per page, in stack order; each in its own file.
    void SetupStatusPage();
    void SetupGeneralPage();
    void SetupUserPage();
    void SetupResourcePage();
    // The pages whose forms come with their own logic: a banner for now.
    void SetupPlainPages();
    void SetupFrame(QWidget* DeviceWndConfig);
    void RetranslateStatusPage();
    void RetranslateGeneralPage();
    void RetranslateUserPage();
    void RetranslateResourcePage();
    void SetTabOrder();
};
