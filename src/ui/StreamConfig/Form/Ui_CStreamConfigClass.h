/*
 * Declares the camera configuration form as a plain set of widget pointers with the methods that
 * fill them. setupUi builds the frame and left column, lets one private method per page create its
 * widgets, adds the pages to the stack and makes the connections; until it has run, the pointers
 * are null. The texts go through m_texts, a list of widgets and their source texts that
 * retranslateUi walks to show them in the current language. Code that uses the form reads and
 * changes the widgets directly through the public members, so the object must not be used after
 * the form widget is gone.
 */
#pragma once

#include <vector>

// Pointers need no more than these declarations, which keeps the widget headers out of every file
// that includes this one. A file that calls a method of a widget, or converts it to its base
// class, has to include that widget's own header.
class CComboBox;
class CGroupComboBox;
class CPushButton;
class CRankButton;
class CScheduleComBoBox;
class CSlider;
class CTableView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QWidget;

// The form of the camera configuration page: the left column (camera
// selector, preview frame with its drawing tools, page buttons) and the
// stack of nine setting pages, each built by its own file. Every widget is a
// public pointer named by its object name and belongs to the form widget.
class Ui_CStreamConfigClass {
public:
    // Has to equal the number of pages that setupUi adds to the stack; valid indices run from 0 to
    // kPageCount - 1, which is 8.
    static constexpr int kPageCount = 9;

    // Sets all the pointers below and ends by connecting slots by name, so the members may be used
    // from its return on.
    void setupUi(QFrame* CStreamConfigClass);
    // Sets the window title and the texts recorded in m_texts. It needs widgets that are still
    // alive, so it must not run before setupUi or after one of the recorded widgets has been
    // deleted.
    void retranslateUi(QFrame* CStreamConfigClass);

    // frame and left column
    QGridLayout* gridLayout_8 = nullptr;
    QFrame* frameLeft = nullptr;
    QFrame* frameRight = nullptr;
    // Its index follows the order in which setupUi adds the pages, given in the comments of the
    // groups below. setupUi leaves it at 0.
    QStackedWidget* stackedWidget = nullptr;
    QLabel* label_16 = nullptr;
    CGroupComboBox* m_pGroupStreamCmb = nullptr;
    QFrame* m_pFrameView = nullptr;
    // Holds the sensitivity slider, the drawing mode box and the three drawing tools below the
    // preview.
    QFrame* frame = nullptr;
    QLabel* m_plabel_Sensitivity = nullptr;
    CSlider* m_pSlider_Sensitivity = nullptr;
    CComboBox* m_pcomboBox_DrawMode = nullptr;
    QToolButton* m_pbtnWhole = nullptr;
    QToolButton* m_pbtnDelete = nullptr;
    QToolButton* m_pbtnDeleteAll = nullptr;
    // Holds the eleven page buttons, two more than there are pages.
    QFrame* m_pConfigTypeFrm = nullptr;
    QToolButton* btnPicture = nullptr;
    QToolButton* btnQuality = nullptr;
    QToolButton* btnShedule = nullptr;
    // Belongs to pageDisplay, the page with index 3; its caption is "Display".
    QToolButton* btnOSD = nullptr;
    QToolButton* btnMotion = nullptr;
    // Captioned "Tampering"; its page is pageCover, index 5.
    QToolButton* btnCover = nullptr;
    QToolButton* btnVideoLoss = nullptr;
    QToolButton* btnPTZ = nullptr;
    QToolButton* btnConnection = nullptr;
    // Neither this button nor btnHostDevice has a page of its own in stackedWidget, so a handler
    // cannot turn them into an index.
    QToolButton* btnPrivacy = nullptr;
    QToolButton* btnHostDevice = nullptr;
    QFrame* frame_7 = nullptr;
    // Carries the same caption, "Host Device", as btnHostDevice, but is a separate button in
    // frame_7 below the page buttons.
    CPushButton* m_pBtnDvrCfg = nullptr;

    // Picture (index 0)
    QWidget* pagePicture = nullptr;
    // Created by NewPage together with the page, as are the info labels of the next three groups.
    QLabel* m_pPictureSettingsInfoLabel = nullptr;
    QLabel* m_pVideoEffectModeLabel = nullptr;
    CComboBox* m_pVideoEffectModeCmb = nullptr;
    QLabel* m_pBrightnessLabel = nullptr;
    // This and the other decrease and enlarge buttons of the group are created disabled.
    QToolButton* btnBrightDecrease = nullptr;
    CSlider* m_pSlider_Brightness = nullptr;
    QToolButton* btnBrightEnlarge = nullptr;
    QLabel* m_pContrastLabel = nullptr;
    QToolButton* btnContrastDecrease = nullptr;
    CSlider* m_pSlider_Contrast = nullptr;
    QToolButton* btnContrastEnlarge = nullptr;
    QLabel* m_pSaturationLabel = nullptr;
    QToolButton* btnSaturationDecrease = nullptr;
    CSlider* m_pSlider_Saturation = nullptr;
    QToolButton* btnSaturationEnlarge = nullptr;
    QLabel* m_pHueLabel = nullptr;
    QToolButton* btnHueDecrease = nullptr;
    CSlider* m_pSlider_Hue = nullptr;
    QToolButton* btnHueEnlarge = nullptr;
    QLabel* m_pSharpnessLabel = nullptr;
    QToolButton* m_pbtnSharpnessDecrease = nullptr;
    CSlider* m_pSlider_Sharpness = nullptr;
    QToolButton* m_pbtnSharpnessEnlarge = nullptr;
    QLabel* m_pNoiseLabel = nullptr;
    QToolButton* m_pbtnNoiseDecrease = nullptr;
    // The object name has the same spelling as the member, so a slot found by name has to use it
    // too.
    CSlider* m_pSlider_Noisa = nullptr;
    QToolButton* m_pbtnNoiseEnlarge = nullptr;
    CPushButton* m_pbtnPictureDefault = nullptr;
    // The frame that AddBottom creates for this page; frame_9, frame_8 and frame_4 are its
    // counterparts on the next three.
    QFrame* frame_10 = nullptr;
    CPushButton* m_pBtnCCDParam = nullptr;

    // Quality (index 1)
    QWidget* pageQuality = nullptr;
    QLabel* m_pQualityInfoLabel = nullptr;
    QLabel* m_plabelCamInfo_3 = nullptr;
    QFrame* frame_13 = nullptr;
    QLabel* m_plabelCamInfo = nullptr;
    // Starts without a source text, so retranslateUi has no caption to give it; so does
    // label_NVRName.
    QLabel* m_labelCameraInfo = nullptr;
    QLabel* m_plabelInterfaceType = nullptr;
    CComboBox* m_pcomboBox_InterfaceType = nullptr;
    QLabel* label_10 = nullptr;
    CRankButton* m_pRankBtnMain = nullptr;
    QLabel* label_9 = nullptr;
    CComboBox* m_pcomboBox_Mainstream = nullptr;
    CPushButton* m_pBtnAdvMainStreamCfg = nullptr;
    QLabel* label_14 = nullptr;
    // Shows the file size per day as rich text in a fixed 160 x 24 area, like the sub and event
    // labels; text set here is read as markup.
    QLabel* m_label_Mainstream = nullptr;
    QLabel* label_12 = nullptr;
    CRankButton* m_pRankBtnSub = nullptr;
    QLabel* label_8 = nullptr;
    CComboBox* m_pcomboBox_Substream = nullptr;
    CPushButton* m_pBtnAdvSubStreamCfg = nullptr;
    QLabel* label_13 = nullptr;
    QLabel* m_label_Substream = nullptr;
    // Its state enables or disables the seven widgets from label_17 to m_label_Eventstream. They
    // start disabled, and a call of setChecked that changes the state switches them as a click
    // does.
    QCheckBox* m_pEventCheckBox = nullptr;
    QLabel* label_17 = nullptr;
    CRankButton* m_pRankBtnEvent = nullptr;
    QLabel* label_2 = nullptr;
    CComboBox* m_pcomboBox_Eventstream = nullptr;
    CPushButton* m_pBtnAdvEventStreamCfg = nullptr;
    QLabel* label_15 = nullptr;
    QLabel* m_label_Eventstream = nullptr;
    QLabel* m_plabelCamInfo_4 = nullptr;
    QFrame* frame_17 = nullptr;
    QLabel* m_plabel_AudioEncType = nullptr;
    CComboBox* m_pcomboBox_AudioEncType = nullptr;
    QLabel* m_plabel_AudioInputType = nullptr;
    CComboBox* m_pcomboBox_AudioInputType = nullptr;
    QFrame* frame_9 = nullptr;
    CPushButton* m_pbtnQalityCopy = nullptr;
    CPushButton* m_pbtnQalitySave = nullptr;

    // Schedule (index 2)
    QWidget* pageSchedule = nullptr;
    QLabel* m_pScheduleInfoLabel = nullptr;
    QLabel* label_7 = nullptr;
    QFrame* frame_12 = nullptr;
    QCheckBox* m_pcheckBox_DVR = nullptr;
    QLabel* label_98 = nullptr;
    CScheduleComBoBox* m_pcomboBox_RecordSchedule = nullptr;
    CPushButton* m_pBtnAdvanced = nullptr;
    QLabel* label_UseNVR = nullptr;
    QLabel* label_NVRName = nullptr;
    CPushButton* m_pBtnNVRMgt = nullptr;
    QCheckBox* m_pChkBoxSnapshot = nullptr;
    // The separator beside the two snapshot captions, not a frame around the snapshot controls.
    QFrame* m_pSnapshotFrame = nullptr;
    QLabel* m_pSnapshotLabel = nullptr;
    QLabel* m_pSnapshotScheLabel = nullptr;
    CScheduleComBoBox* m_pSnapshotScheCmb = nullptr;
    CPushButton* m_pShapshotAdvBtn = nullptr;
    QFrame* frame_8 = nullptr;
    CPushButton* m_pbtnScheduleCopy = nullptr;
    CPushButton* m_pbtnScheduleSave = nullptr;

    // Display (index 3)
    QWidget* pageDisplay = nullptr;
    QLabel* m_pDisplayInfoLabel = nullptr;
    QCheckBox* m_pcheckBox_DisplayName = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* m_lineEdit_CameraName = nullptr;
    QCheckBox* m_pcheckBox_DisplayDate = nullptr;
    QLabel* label_18 = nullptr;
    CComboBox* m_pcomboBox_DateFormat = nullptr;
    QLabel* label_32 = nullptr;
    CComboBox* m_pcomboBox_TimeFormat = nullptr;
    QCheckBox* m_pcheckBox_DisplayWeek = nullptr;
    QLabel* m_plabel_OSDAttrib = nullptr;
    // A plain QComboBox, unlike the other boxes of this page, so code written for CComboBox cannot
    // take it.
    QComboBox* m_pcomboBox_OSDAttrib = nullptr;
    QLabel* m_plabelOSDFontSize = nullptr;
    CComboBox* m_pComboOSDFontSize = nullptr;
    CPushButton* m_pbtnDisplayCopy = nullptr;
    // Captioned "Enable Privacy Zones"; the tampering check box is m_pcheckBox_Cover in the group
    // of index 5.
    QCheckBox* m_pcheckBox_Tampering = nullptr;
    QLabel* label_34 = nullptr;
    CTableView* m_ptableWidgetString = nullptr;
    QFrame* frame_4 = nullptr;
    CPushButton* m_pbtnDisplaySave = nullptr;

    // Motion (index 4)
    QWidget* pageMotion = nullptr;
    QLabel* m_pMotionInfoLabel = nullptr;
    QCheckBox* m_pcheckBox_Motion = nullptr;
    QLabel* label_22 = nullptr;
    CScheduleComBoBox* m_pcomboBox_MotionSchedule = nullptr;
    QLabel* label_74 = nullptr;
    QFrame* frame_15 = nullptr;
    QCheckBox* m_pcheckBox_Motion_Audio = nullptr;
    QCheckBox* m_pcheckBox_Motion_Email = nullptr;
    QCheckBox* m_pcheckBox_Motion_Upcenter = nullptr;
    QCheckBox* m_pcheckBox_Motion_Monitor = nullptr;
    // Neither this check box nor the table m_ptableWidget_Motion_Record has a counterpart in the
    // tampering and video loss groups, so code shared by the three pages has to treat them apart.
    QCheckBox* m_pPicToFtpMotionCheck = nullptr;
    QCheckBox* m_pcheckBox_Motion_Alarmout = nullptr;
    QLabel* label_75 = nullptr;
    CTableView* m_ptableWidget_Motion_Alarmout = nullptr;
    CTableView* m_ptableWidget_Motion_Record = nullptr;
    QFrame* frame_6 = nullptr;
    CPushButton* m_pbtnMotionSave = nullptr;

    // Tampering (index 5)
    QWidget* pageCover = nullptr;
    QLabel* m_pTamperingInfoLabel = nullptr;
    QCheckBox* m_pcheckBox_Cover = nullptr;
    QLabel* label_20 = nullptr;
    CScheduleComBoBox* m_pcomboBox_CoverSchedule = nullptr;
    QLabel* label_72 = nullptr;
    QFrame* frame_14 = nullptr;
    QCheckBox* m_pcheckBox_Cover_Audio = nullptr;
    QCheckBox* m_pcheckBox_Cover_Email = nullptr;
    QCheckBox* m_pcheckBox_Cover_Upcenter = nullptr;
    QCheckBox* m_pcheckBox_Cover_Monitor = nullptr;
    QCheckBox* m_pcheckBox_Cover_Alarmout = nullptr;
    CTableView* m_ptableWidget_Cover_Alarmout = nullptr;
    QFrame* frame_5 = nullptr;
    CPushButton* m_pbtnCoverSave = nullptr;

    // Video loss (index 6)
    QWidget* pageVideoLoss = nullptr;
    QLabel* m_pVideoLossInfoLabel = nullptr;
    QCheckBox* m_pcheckBox_VideoLoss = nullptr;
    QLabel* label_23 = nullptr;
    CScheduleComBoBox* m_pcomboBox_VideoLossSchedule = nullptr;
    QLabel* label_73 = nullptr;
    QFrame* frame_3 = nullptr;
    QCheckBox* m_pcheckBox_VideoLoss_Audio = nullptr;
    QCheckBox* m_pcheckBox_VideoLoss_Email = nullptr;
    QCheckBox* m_pcheckBox_VideoLoss_Upcenter = nullptr;
    QCheckBox* m_pcheckBox_VideoLoss_Monitor = nullptr;
    QCheckBox* m_pcheckBox_VideoLoss_Alarmout = nullptr;
    CTableView* m_ptableWidget_VideoLoss_Alarmout = nullptr;
    QFrame* frame_16 = nullptr;
    CPushButton* m_pbtnVideoLossSave = nullptr;

    // PTZ (index 7)
    QWidget* pagePTZ = nullptr;
    QLabel* m_pPtzInfoLabel = nullptr;
    QLabel* label_231 = nullptr;
    CComboBox* m_pcomboBox_PTZ_bps = nullptr;
    QLabel* label_232 = nullptr;
    CComboBox* m_pcomboBox_PTZ_Databits = nullptr;
    QLabel* label_233 = nullptr;
    CComboBox* m_pcomboBox_PTZ_Stopbits = nullptr;
    QLabel* label_234 = nullptr;
    CComboBox* m_pcomboBox_PTZ_Parity = nullptr;
    QLabel* label_235 = nullptr;
    CComboBox* m_pcomboBox_PTZ_Flowcontrol = nullptr;
    QLabel* label_236 = nullptr;
    CComboBox* m_pcomboBox_PTZ_Protocol = nullptr;
    QLabel* label_237 = nullptr;
    // A line edit while the other PTZ settings are combo boxes, so its value is typed text that
    // has to be parsed before use.
    QLineEdit* m_plineEdit_PTZ_Address = nullptr;
    CPushButton* m_pbtnPTZTest = nullptr;
    QFrame* frame_2 = nullptr;
    CPushButton* m_pbtnPTZCopy = nullptr;
    CPushButton* m_pbtnPTZSave = nullptr;

    // Connection (index 8)
    QWidget* pageConnection = nullptr;
    QLabel* m_pConnectInfoLabel = nullptr;
    QLabel* label_362 = nullptr;
    CComboBox* m_pcomboBox_Connection_Protocal = nullptr;
    QLabel* label_363 = nullptr;
    CComboBox* m_pcomboBox_Connection_Stream = nullptr;
    // setupUi connects it to m_pSMSCBox, which follows its state; m_pBtnSMSMgt is not part of that
    // connection.
    QCheckBox* m_pcheckBox_Connection_UseSMS = nullptr;
    QLabel* label_364 = nullptr;
    CComboBox* m_pSMSCBox = nullptr;
    CPushButton* m_pBtnSMSMgt = nullptr;
    QFrame* frame_11 = nullptr;
    CPushButton* m_pbtnConnectionCopy = nullptr;
    CPushButton* m_pbtnConnectionSave = nullptr;

    // A text the form sets, for retranslateUi: the widget, its source text
    // and whether it is the tool tip.
    struct FormText {
        QWidget* widget;
        // Stored as a bare pointer and not copied, so it has to outlive the form; string literals,
        // as the page methods pass, do.
        const char* text;
        // True sends the text to the tool tip; false makes it the caption of a label or button. A
        // widget with both needs two entries.
        bool toolTip;
    };
    // Cleared at the start of setupUi. The widgets are not owned here, so code that deletes one
    // before the form ends has to remove its entries first.
    std::vector<FormText> m_texts;

private:
    // Called by setupUi alone. It sets frameLeft, which setupUi places in the grid right
    // afterwards.
    void SetupLeftColumn(QFrame* form);
    // The page methods share one contract: stackedWidget exists when they run, and their page
    // pointer is set when they return. The index of a page does not depend on the order in which
    // they are called.
    void SetupPicturePage();
    void SetupQualityPage();
    void SetupSchedulePage();
    void SetupDisplayPage();
    void SetupMotionPage();
    void SetupCoverPage();
    void SetupVideoLossPage();
    void SetupPTZPage();
    void SetupConnectionPage();
};
