/*
 * Holds the widgets of the NVR window as public pointers, which the page classes reach through
 * their m_ui. The pointers start null and the page constructors already call through them, so the
 * form has to be set up before a page is constructed. One number ties the parts together: row,
 * page and banner share an index from 0 to 9. The private methods split the building by page, with
 * one more for the button row and one for the tab order.
 */
#pragma once

// Forward declarations are enough because the class stores pointers. A source that calls a member
// of a widget includes that widget's own header, as CNVRChannelPage.cpp does for CComboBox.
class CComboBox;
class CDateTimeEdit;
class CListWidget;
class CPushButton;
class CScheduleComBoBox;
class CTableView;
class CValidateLineEdit;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QWidget;

// The form of the NVR configuration window, built in code: a list of ten
// rows beside a stack of ten pages (row n opens page n) and the Reboot,
// Default and Save buttons. It sets no items, ranges or validators; the
// window does.
class Ui_NVRWndConfig {
public:
    // Valid indexes run from 0 to 9. Nine of the rows have an entry in NVRConfigPages; row 0 is
    // the window's own.
    static constexpr int kPageCount = 10;

    void setupUi(QWidget* NVRWndConfig);
    void retranslateUi(QWidget* NVRWndConfig);

    QGridLayout* gridLayout = nullptr;
    QListWidget* m_pListWidget = nullptr;
    QStackedWidget* m_pStackedWidget = nullptr;
    // One banner per page, in page order.
    QLabel* m_pStatusInfoLabel = nullptr;
    QLabel* m_pGeneralInfoLabel = nullptr;
    QLabel* m_pChannelInfoLabel = nullptr;
    QLabel* m_pScheduleInfoLabel = nullptr;
    QLabel* m_pNetworkInfoLabel = nullptr;
    QLabel* m_pUserInfoLabel = nullptr;
    QLabel* m_pHddInfoLabel = nullptr;
    QLabel* m_pExceptionInfoLabel = nullptr;
    QLabel* m_pFileInfoLabel = nullptr;
    QLabel* m_pLogInfoLabel = nullptr;

    // Status (0)
    QWidget* page_0 = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* m_plineEdit_DeviceType = nullptr;
    QLabel* label_7 = nullptr;
    QLineEdit* m_plineEdit_ChannelNumber = nullptr;
    QLabel* label_8 = nullptr;
    QLineEdit* m_plineEdit_HDDNumber = nullptr;
    QLabel* label_10 = nullptr;
    QLineEdit* m_plineEdit_SerialNumber = nullptr;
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
    QWidget* page_1 = nullptr;
    QLabel* label_11 = nullptr;
    QLabel* label = nullptr;
    CValidateLineEdit* m_plineEdit_DeviceName = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* m_plineEdit_DeviceNumber = nullptr;
    QLabel* label_3 = nullptr;
    CComboBox* m_pcomboBox_RecordReplace = nullptr;

    // Channels (2)
    QWidget* page_2 = nullptr;
    QLabel* label_59 = nullptr;
    CPushButton* m_pDigitalAddBtn = nullptr;
    // Follows the selection in m_pDigitalView: a change that selects a row enables it, one that
    // selects nothing disables it.
    CPushButton* m_pDigitalRemBtn = nullptr;
    // An item's Qt::UserRole holds its entry number in the IP channel record. Rows and entries
    // differ, since unused entries are skipped, so read the role and not the row.
    CListWidget* m_pDigitalView = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    // Rewritten on a selection change with the channel's text and the groups that hold its camera.
    QLabel* m_pIpcInfoLabel = nullptr;

    // Schedule (3)
    QWidget* page_schedule = nullptr;
    QLabel* label_4 = nullptr;
    // Differs from the Files page's m_pcomboBoxChannel by the case of one letter, and both are
    // CComboBox pointers, so a mix-up compiles. Its item data is the entry number, by which the
    // Channels page adds and removes items here.
    CComboBox* m_pComboBoxChannel = nullptr;
    QLabel* label_6 = nullptr;
    CScheduleComBoBox* m_pComboBoxSchedule = nullptr;
    QPushButton* m_pbtnScheduleCopy = nullptr;

    // Network (4)
    QWidget* page_3 = nullptr;
    // The page number in the names stops matching here: page_schedule has index 3, so page_3 is at
    // index 4. From page_5 on, name and index agree again.
    QLabel* label_162 = nullptr;
    QFrame* line_4 = nullptr;
    QLabel* label_163 = nullptr;
    CComboBox* m_pcomboBox_NICType = nullptr;
    QLabel* label_158 = nullptr;
    QLineEdit* m_plineEdit_IPAddress = nullptr;
    QCheckBox* m_pcheckBox_ObtainAuto = nullptr;
    QLabel* label_165 = nullptr;
    QLineEdit* m_plineEdit_DevicePort = nullptr;
    QLabel* label_159 = nullptr;
    QLineEdit* m_plineEdit_Mask = nullptr;
    QLabel* label_160 = nullptr;
    QLineEdit* m_plineEdit_Gateway = nullptr;
    QLabel* label_157 = nullptr;
    QLineEdit* m_plineEdit_MAC = nullptr;
    QLabel* label_13 = nullptr;
    CPushButton* pNTPBtn = nullptr;
    QLabel* label_16 = nullptr;
    CPushButton* pDDNSBtn = nullptr;
    QLabel* label_23 = nullptr;
    CPushButton* pAdvanceBtn = nullptr;

    // User (5)
    QWidget* page_5 = nullptr;
    CPushButton* m_pUserAddBtn = nullptr;
    CPushButton* m_pUserModifyBtn = nullptr;
    CPushButton* m_pUserRemoveBtn = nullptr;
    CTableView* m_pUserTreeView = nullptr;

    // HDD (6)
    QWidget* page_6 = nullptr;
    CTableView* m_pHDDTreeView = nullptr;
    CPushButton* m_pHDDFromatBtn = nullptr;
    QLabel* m_pLabelFormatHDDNo = nullptr;
    QLabel* label_222 = nullptr;
    QProgressBar* m_pHDDProgressBar = nullptr;

    // Exception (7)
    QWidget* page_7 = nullptr;
    QLabel* label_140 = nullptr;
    // The item data is the exception type, 2 or 4, which selects the entry in the exception
    // record; the row index does not.
    CComboBox* m_pcomboBox_ExceptionType = nullptr;
    QLabel* label_138 = nullptr;
    QFrame* line_11 = nullptr;
    QCheckBox* m_pExceptioncheckBox_Audio = nullptr;
    // Disabled while the type shown is "Network Broken", yet its check state is still shown and
    // stored.
    QCheckBox* m_pExceptioncheckBox_Upcenter = nullptr;

    // Files (8)
    QWidget* page_8 = nullptr;
    QLabel* label_19 = nullptr;
    // The item data is the zero-based entry; a search sends that number plus one as the channel.
    CComboBox* m_pcomboBoxChannel = nullptr;
    QLabel* label_20 = nullptr;
    // Hidden together with label_20 by CNVRFilesPage, so its first item, "All", stays the lock
    // filter.
    CComboBox* m_pcomboBoxAttribute = nullptr;
    QLabel* m_pStartLabel_3 = nullptr;
    CDateTimeEdit* m_pFileStartDateTimeEdit = nullptr;
    QLabel* m_pStopLabel_3 = nullptr;
    CDateTimeEdit* m_pFileStopDateTimeEdit = nullptr;
    CPushButton* m_pFileSearchBtn = nullptr;
    // Carries more columns than it shows: the status column and the one that hands over the file
    // record are hidden.
    CTableView* m_pFileTableView = nullptr;

    // Log (9)
    QWidget* page_9 = nullptr;
    QLabel* label_17 = nullptr;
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

    // the button row
    QFrame* line = nullptr;
    CPushButton* m_pRebootBtn = nullptr;
    CPushButton* m_pDefaultBtn = nullptr;
    CPushButton* m_pSaveBtn = nullptr;

    // The page widgets in stack order, and the banners beside them.
    QWidget* Page(int index) const;
    QLabel* Banner(int index) const;

private:
    void SetupStatusPage();
    void SetupGeneralPage();
    void SetupChannelsPage();
    void SetupSchedulePage();
    void SetupNetworkPage();
    void SetupUserPage();
    void SetupHddPage();
    void SetupExceptionPage();
    void SetupFilesPage();
    void SetupLogPage();
    void SetupButtonRow(QWidget* form);
    void SetTabOrder();
};
