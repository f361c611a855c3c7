/*
 * Declares the form object of the device configuration window, a holder of pointers that setupUi
 * fills and retranslateUi reads. Owners of the form reach the controls directly through the public
 * members, so renaming or retyping one affects code outside the form as well. The page methods are
 * private and meant to be driven by those two functions. Pages are numbered from 0, and the
 * numbers in the section comments are the stack indexes.
 */
#pragma once

// Pointers need no more than these declarations, so including this header does not pull in the
// widget headers. A source file that calls a member of a control, or converts its pointer to a
// base class, has to include that control's header itself.
class CComboBox;
class CDateTimeEdit;
class CPathComboBox;
class CPushButton;
class CTableView;
class CValidateLineEdit;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QWidget;

// The form of the configuration window: the page list, the page stack and
// the bottom row, and the fifteen pages, each built by its own file. Every
// widget is a public pointer named by its object name; the widgets belong
// to the widget the form is set up in.
class Ui_DeviceWndConfig {
public:
    // Sizes the page table and bounds the loop that sets the list texts. A table with too many
    // rows does not compile, but one with too few does: the missing rows are filled with null
    // pointers. Raising the number therefore goes together with a new table row and a new page in
    // the stack.
    static constexpr int kPageCount = 15;

    // Builds the widgets under the given widget and sets their first texts. It is meant to run
    // once per object, as a second call would overwrite the pointers with new widgets while the
    // old ones remain in the window.
    void setupUi(QWidget* DeviceWndConfig);
    // Sets the texts for the current language again. Banner texts of the User, Channels, HDD and
    // ZeroChannel pages are cleared by it, so run-time messages have to be restored afterwards.
    void retranslateUi(QWidget* DeviceWndConfig);

    // frame
    QGridLayout* gridLayout_19 = nullptr;
    // Row n stands for stack page n. This holds only while the list is unsorted.
    QListWidget* m_pListWidget = nullptr;
    // Holds nothing but the page stack and sits in the cell to the right of the list.
    QHBoxLayout* horizontalLayout = nullptr;
    // Its pages are in the order of the page list, and it owns them once they are added.
    QStackedWidget* m_pStackedWidget = nullptr;
    // The bottom area, created by SetupFrame. setupUi adds it to gridLayout_19 below the list and
    // the stack, across both columns.
    QGridLayout* gridLayout = nullptr;
    // Separates the pages from the bottom buttons. Helpers with a parameter of the same name hide
    // this member.
    QFrame* line = nullptr;
    CPushButton* m_pRebootBtn = nullptr;
    CPushButton* m_pDefaultBtn = nullptr;
    // Import and Export are plain QPushButton objects, unlike the other three bottom buttons, and
    // SetTabOrder does not place them.
    QPushButton* m_pImportCfgBtn = nullptr;
    QPushButton* m_pExportCfgBtn = nullptr;
    CPushButton* m_pSaveBtn = nullptr;

    // Status (0)
    QWidget* page_Status = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* m_pStatusInfoLabel = nullptr;
    QGridLayout* gridLayout_11 = nullptr;
    QLabel* label_5 = nullptr;
    // The first stop in the tab order after the page list; the line edits below follow in the
    // order of their declaration.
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
    // Follows the serial number in the tab order, so tabbing runs from the Status controls
    // straight into those of this page.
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
    // This box and the two check boxes below are not placed by SetTabOrder, which goes from
    // m_pcomboBox_SubScale on to the Channels page.
    CComboBox* m_pcomboBox_MenuOutPutMode = nullptr;
    QCheckBox* m_pcheckBox_SynchronousIPC = nullptr;
    QCheckBox* m_pcheckBox_IPCPlug = nullptr;

    // Channels (2): laid out with its page
    QWidget* page_Channels = nullptr;
    // Given a minimum of 620 by 60 pixels, wider than the 600 used for the User, HDD and
    // ZeroChannel banners. Its text is empty after each retranslation.
    QLabel* m_pChannelInfoLabel = nullptr;

    // Network (3)
    QWidget* page_Network = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QLabel* m_pNetworkInfoLabel = nullptr;
    QLabel* label_162 = nullptr;
    // setupUi selects tab 1 at the start, so SetupNetworkPage has to add at least two tabs for
    // that to take effect. The tab widget is itself a stop in the tab order, ahead of the controls
    // on its tabs.
    QTabWidget* tabWidget = nullptr;
    QWidget* tab = nullptr;
    QGridLayout* gridLayout_13 = nullptr;
    QGridLayout* gridLayout_10 = nullptr;
    QLabel* m_pNetWorkModeLabel = nullptr;
    CComboBox* m_pNetWorkModeComboBox = nullptr;
    QLabel* label_234 = nullptr;
    QLabel* label_206 = nullptr;
    QLabel* label_163 = nullptr;
    CComboBox* m_pcomboBox_NICType = nullptr;
    QLabel* label_205 = nullptr;
    // Fields ending in _6 have a partner without the ending. The tab order alternates between the
    // two, from this box down to the MTU fields, so a new pair belongs in the chain as neighbours.
    CComboBox* m_pcomboBox_NICType_6 = nullptr;
    QLabel* label_158 = nullptr;
    QLineEdit* m_plineEdit_IPAddress = nullptr;
    QLabel* label_203 = nullptr;
    QLineEdit* m_plineEdit_IPAddress_6 = nullptr;
    QCheckBox* m_pcheckBox_ObtainAuto = nullptr;
    QCheckBox* m_pcheckBox_ObtainAuto_6 = nullptr;
    QLabel* label_157 = nullptr;
    QLineEdit* m_plineEdit_Mask = nullptr;
    QLabel* label_229 = nullptr;
    QLineEdit* m_plineEdit_Mask_6 = nullptr;
    QLabel* label_181 = nullptr;
    QLineEdit* m_plineEdit_Gateway = nullptr;
    QLabel* label_204 = nullptr;
    QLineEdit* m_plineEdit_Gateway_6 = nullptr;
    QLabel* m_pMacLabel = nullptr;
    QLineEdit* m_plineEdit_MAC = nullptr;
    QLabel* label_207 = nullptr;
    QLineEdit* m_plineEdit_MAC_6 = nullptr;
    QLabel* m_pMtuLabel = nullptr;
    QLineEdit* m_plineEdit_MTU = nullptr;
    QLabel* label_38 = nullptr;
    QLineEdit* m_plineEdit_MTU_6 = nullptr;
    QLabel* label_179 = nullptr;
    QLineEdit* m_plineEdit_DevicePort = nullptr;
    QLabel* m_pMulticastLabel = nullptr;
    QLineEdit* m_plineEdit_Multicast = nullptr;
    QLabel* label_164 = nullptr;
    QLineEdit* m_plineEdit_HttpPort = nullptr;
    QLabel* m_plabel_DefaultRoute = nullptr;
    CComboBox* m_pDefaultRouteComboBox = nullptr;
    QLabel* m_plabel_MainNic = nullptr;
    CComboBox* m_pMainNicComboBox = nullptr;
    QLabel* label_21 = nullptr;
    // Not placed by SetTabOrder, and neither is m_pPoelineEdit below.
    QLineEdit* m_plineEdit_RtspPort = nullptr;
    QLabel* m_pPoe_label = nullptr;
    QLineEdit* m_pPoelineEdit = nullptr;
    QWidget* tab_2 = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout_23 = nullptr;
    QLabel* label_13 = nullptr;
    // The first of four buttons that the tab order visits in sequence, up to pDDNSBtn. The buttons
    // declared after those four are not in the chain.
    CPushButton* pNTPBtn = nullptr;
    QLabel* label_14 = nullptr;
    CPushButton* pEmailBtn = nullptr;
    QLabel* label_15 = nullptr;
    CPushButton* pPPOEBtn = nullptr;
    QLabel* label_16 = nullptr;
    CPushButton* pDDNSBtn = nullptr;
    QLabel* m_pWifiLabel = nullptr;
    CPushButton* m_pWifiBtn = nullptr;
    QLabel* m_pFtpLabel = nullptr;
    CPushButton* m_pFtpBtn = nullptr;
    QLabel* m_pSnmpLabel = nullptr;
    CPushButton* m_pSnmpBtn = nullptr;
    QLabel* m_pUPnPLabel = nullptr;
    CPushButton* m_pUPnPBtn = nullptr;
    QLabel* m_pLabel_Bonjour = nullptr;
    CPushButton* m_pBtnBonjour = nullptr;
    QLabel* m_pLabel_Socks = nullptr;
    CPushButton* m_pBtnSOCKS = nullptr;
    QLabel* m_pLabel_Qos = nullptr;
    CPushButton* m_pBtnQos = nullptr;
    QLabel* m_pLabel_HTTPS = nullptr;
    CPushButton* m_pBtnHTTPS = nullptr;
    QLabel* label_23 = nullptr;
    CPushButton* pAdvanceBtn = nullptr;
    CPushButton* m_pBtnDST = nullptr;
    QLabel* m_pLabel_DST = nullptr;

    // Alarm (4): laid out with its page
    QWidget* page_Alarm = nullptr;
    QLabel* m_pAlarmInfoLabel = nullptr;

    // User (5)
    QWidget* page_User = nullptr;
    // Has margins of its own, 20 at the sides and 10 at top and bottom. Its rows are banner, gap,
    // buttons and table.
    QGridLayout* gridLayout_16 = nullptr;
    QLabel* m_pUserInfoLabel = nullptr;
    // Created without a parent and owned by gridLayout_16 once added there.
    QHBoxLayout* horizontalLayout_6 = nullptr;
    CPushButton* m_pUserAddBtn = nullptr;
    CPushButton* m_pUserModifyBtn = nullptr;
    CPushButton* m_pUserRemoveBtn = nullptr;
    // Takes the height left by the rows above it, and follows the three buttons in the tab order.
    CTableView* m_pUserTreeView = nullptr;

    // HDD (6), Exception (7): laid out with their pages
    QWidget* page_HDD = nullptr;
    // Emptied by RetranslateStoragePages, like the banners of the Channels and ZeroChannel pages.
    QLabel* m_pHddInfoLabel = nullptr;
    QWidget* page_Exception = nullptr;
    QLabel* m_pExceptionInfoLabel = nullptr;

    // Files (8)
    QWidget* page_Files = nullptr;
    QGridLayout* gridLayout_15 = nullptr;
    QLabel* m_pFileInfoLabel = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    // The two radio buttons come first in the page's tab order, then the record controls, then the
    // snapshot controls.
    QRadioButton* m_pRecordFileRadio = nullptr;
    QRadioButton* m_pSnapshotFileRadio = nullptr;
    // A stack inside a stack page, set to index 0 by setupUi. Its index is independent of
    // m_pStackedWidget.
    QStackedWidget* m_pFileStackWidget = nullptr;
    QWidget* m_pRecordPage = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* label_19 = nullptr;
    CComboBox* m_pcomboBoxChannel = nullptr;
    QLabel* label_20 = nullptr;
    CComboBox* m_pcomboBoxAttribute = nullptr;
    QLabel* m_pStartLabel_3 = nullptr;
    CDateTimeEdit* m_pFileStartDateTimeEdit = nullptr;
    QLabel* m_pStopLabel_3 = nullptr;
    CDateTimeEdit* m_pFileStopDateTimeEdit = nullptr;
    CPushButton* m_pFileSearchBtn = nullptr;
    CTableView* m_pFileTableView = nullptr;
    QWidget* m_pSnapshotPage = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QLabel* label_30 = nullptr;
    CComboBox* m_pSnapshotChannelCmb = nullptr;
    QLabel* m_pSnapshotTypeLabel = nullptr;
    CComboBox* m_pSnapshotTypeCmb = nullptr;
    QLabel* label_32 = nullptr;
    CDateTimeEdit* m_pSnapshotStartDateTime = nullptr;
    QLabel* label_33 = nullptr;
    CDateTimeEdit* m_pSnapshotStopDateTime = nullptr;
    CPushButton* m_pSnapshotSearchBtn = nullptr;
    CTableView* m_pSnapshotFileList = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    // Not in the tab chain, which goes from m_pSnapshotFileList directly to m_pFileBackupBtn.
    CPushButton* m_pBtnExportPic = nullptr;
    CPushButton* m_pFileBackupBtn = nullptr;

    // Log (9)
    QWidget* page_Log = nullptr;
    QGridLayout* gridLayout_14 = nullptr;
    QLabel* m_pLogInfoLabel = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QLabel* label_17 = nullptr;
    // Starts the page's part of the tab order, which then follows the declarations down to
    // m_pLogTreeView.
    CComboBox* m_pQueryModecomboBox = nullptr;
    QLabel* label_18 = nullptr;
    CComboBox* m_pMainTypecomboBox = nullptr;
    QLabel* label_210 = nullptr;
    CComboBox* m_pMinorTypecomboBox = nullptr;
    QLabel* label_209 = nullptr;
    CDateTimeEdit* m_pLogStartDateTimeEdit = nullptr;
    QLabel* label_211 = nullptr;
    CDateTimeEdit* m_pLogStopDateTimeEdit = nullptr;
    CPushButton* m_pLogSearchBtn = nullptr;
    CTableView* m_pLogTreeView = nullptr;
    // A plain QPushButton that SetTabOrder does not place.
    QPushButton* m_pBtnBackupRemoteLog = nullptr;

    // Holiday (10): laid out with its page
    QWidget* page_Holiday = nullptr;
    QLabel* m_pHolidayInfoLabel = nullptr;

    // Other (11)
    QWidget* page_Other = nullptr;
    QGridLayout* gridLayout_34 = nullptr;
    QLabel* m_pOtherInfoLabel = nullptr;
    // Unlike tabWidget, it gets no starting tab from setupUi. None of this page's controls is
    // listed in SetTabOrder.
    QTabWidget* m_pTabWidgetOther = nullptr;
    QWidget* tab_8 = nullptr;
    QGridLayout* gridLayout_33 = nullptr;
    QGridLayout* gridLayout_32 = nullptr;
    QLabel* m_plabel_COM = nullptr;
    CComboBox* m_pcomboBox_COM = nullptr;
    QLabel* label_248 = nullptr;
    CComboBox* m_pcomboBox_bps = nullptr;
    QLabel* label_249 = nullptr;
    CComboBox* m_pcomboBox_Databits = nullptr;
    QLabel* label_214 = nullptr;
    CComboBox* m_pcomboBox_Stopbits = nullptr;
    QLabel* label_250 = nullptr;
    CComboBox* m_pcomboBox_Parity = nullptr;
    QLabel* label_251 = nullptr;
    CComboBox* m_pcomboBox_FlowControl = nullptr;
    QLabel* label_252 = nullptr;
    CComboBox* m_pcomboBox_Model = nullptr;
    QWidget* tab_9 = nullptr;
    QGridLayout* gridLayout_38 = nullptr;
    QGridLayout* gridLayout_37 = nullptr;
    QLabel* label_213 = nullptr;
    QFrame* line_32 = nullptr;
    QLabel* label_253 = nullptr;
    CPathComboBox* m_pcomboBox_Updatefile = nullptr;
    QPushButton* m_ppushButton_Update = nullptr;
    QLabel* label_254 = nullptr;
    QProgressBar* m_pprogressBar_Update = nullptr;
    QLabel* plabelRemoteSet = nullptr;
    QFrame* plineRemoteSet = nullptr;
    QLabel* m_plabel_RemoteSet = nullptr;
    CPushButton* m_pBtnSet = nullptr;
    QWidget* tab_10 = nullptr;
    QGridLayout* gridLayout_35 = nullptr;
    QGridLayout* gridLayout_36 = nullptr;
    QCheckBox* m_pChkBoxEnableDST = nullptr;
    QLabel* m_pLabelDSTStartTime = nullptr;
    CComboBox* m_pStartMonthComboBox = nullptr;
    CComboBox* m_pStartIndexComboBox = nullptr;
    CComboBox* m_pStartWeekComboBox = nullptr;
    QSpinBox* m_pspinBoxStartHour = nullptr;
    QLabel* m_pLabelDSTStartTimeMin = nullptr;
    QLabel* m_pLabelDSTStopTime = nullptr;
    CComboBox* m_pEndMonthComboBox = nullptr;
    CComboBox* m_pEndIndexComboBox = nullptr;
    CComboBox* m_pEndWeekComboBox = nullptr;
    QSpinBox* m_pspinBoxEndHour = nullptr;
    QLabel* m_pLabelDSTStopTimeMin = nullptr;
    QLabel* m_pLabelDSTBias = nullptr;
    CComboBox* m_pComboBoxDSTBias = nullptr;

    // ZeroChannel (12): laid out with its page
    QWidget* page_ZeroChannel = nullptr;
    // Passed to NewBannerForm when the page is built, so it has to exist before the form layout
    // does.
    QLabel* m_pZeroInfoLabel = nullptr;

    // Resource User (13)
    QWidget* page_Resource = nullptr;
    // Like the Other and ATM pages, this one adds nothing to the tab chain.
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

    // ATM (14)
    QWidget* page_ATM = nullptr;
    // Belongs to the last page, index 14, which is kPageCount - 1.
    QFormLayout* formLayout_7 = nullptr;
    QLabel* m_pATMInfoLabel = nullptr;
    QGridLayout* gridLayout_22 = nullptr;
    QLabel* label_237 = nullptr;
    QLabel* label_241 = nullptr;
    QComboBox* m_pcomboBox_ATM_Num = nullptr;
    QLabel* label_238 = nullptr;
    QComboBox* m_pcomboBox_InputMode = nullptr;
    QLabel* label_239 = nullptr;
    QLineEdit* m_plineEdit_IP = nullptr;
    QLabel* label_240 = nullptr;
    QLineEdit* m_plineEdit_Port = nullptr;
    QLabel* label_242 = nullptr;
    QComboBox* m_pcomboBox_ATM_Type = nullptr;
    QLabel* label_243 = nullptr;
    QPushButton* m_pButton_Packet_Set = nullptr;
    QLabel* label_244 = nullptr;
    QPushButton* m_pButton_Transaction_Set = nullptr;
    QLabel* label_245 = nullptr;
    QPushButton* m_pButton_Channel_Set = nullptr;
    QCheckBox* m_pcheckBox_EnableATM = nullptr;

private:
    // One per page, in stack order; each in its own file.
    void SetupStatusPage();
    // The setup methods must finish before setupUi adds the pages to the stack, since that loop
    // reads the page pointers they store.
    void SetupGeneralPage();
    void SetupUserPage();
    void SetupResourcePage();
    void SetupNetworkPage();
    void SetupFilesPage();
    void SetupLogPage();
    void SetupOtherPage();
    void SetupAtmPage();
    // The Retranslate methods are called from retranslateUi and rely on the matching setup method
    // having created the controls.
    void RetranslateNetworkPage();
    void RetranslateFilesPage();
    void RetranslateLogPage();
    void RetranslateOtherPage();
    void RetranslateAtmPage();
    // The pages whose forms come with their own logic: a banner for now.
    void SetupPlainPages();
    // Creates the line and the buttons and stores their layout in gridLayout, but does not place
    // it. setupUi has to add it right after the call.
    void SetupFrame(QWidget* DeviceWndConfig);
    void RetranslateStatusPage();
    void RetranslateGeneralPage();
    void RetranslateUserPage();
    void RetranslateResourcePage();
    // Dereferences nothing but the pointers' targets through Qt, yet needs them set: it runs after
    // the pages and SetupFrame.
    void SetTabOrder();
};
