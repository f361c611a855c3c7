/*
 * Gives the page's code direct access to its widgets. The pointers are null until setupUi fills
 * them; from then on the objects belong to the Qt parent chain under the page, and nothing here
 * deletes them. The types are only declared ahead, so code that calls a widget has to include that
 * widget's own header.
 */
#pragma once

class CComboBox;
class CDateTimeEdit;
class CEventPlaybackPlayWnd;
class CIntervalSlider;
class CPushButton;
class CTableView;
class CTimeSlider;
class CVolumeButton;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;

// The event search page's form.
class Ui_CEventSearchClass {
public:
    // Meant to run once, on a widget that has no layout yet; it also fills in the texts.
    void setupUi(QWidget* page);
    // Needs the pointers that setupUi sets, so it must not run before it.
    void retranslateUi(QWidget* page);

    QGridLayout* gridLayout = nullptr;
    QFrame* frameLeft = nullptr;
    QFrame* framePlayArea = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    CEventPlaybackPlayWnd* framePlayArea1 = nullptr;
    CEventPlaybackPlayWnd* framePlayArea2 = nullptr;
    CEventPlaybackPlayWnd* framePlayArea3 = nullptr;
    CEventPlaybackPlayWnd* framePlayArea4 = nullptr;
    QFrame* frame_4 = nullptr;
    QFrame* m_pFrameBottom = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CTimeSlider* frameTimeSlider = nullptr;
    QFrame* m_pFrameBtn = nullptr;
    QWidget* layoutWidget = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QToolButton* m_pBtnPlay = nullptr;
    QToolButton* m_pBtnPause = nullptr;
    QToolButton* m_pBtnStop = nullptr;
    QToolButton* m_pBtnStepPlay = nullptr;
    QToolButton* m_pBtnFullScreen = nullptr;
    CIntervalSlider* m_pSlider = nullptr;
    // Gap strip at the left edge of the button frame; m_pFrameGapPlay_2 stands before the volume
    // button.
    QFrame* m_pFrameGapPlay_3 = nullptr;
    QFrame* m_pFrameGapPlay_2 = nullptr;
    CVolumeButton* m_pVolumeBtn = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QRadioButton* m_pRBtnMotion = nullptr;
    QRadioButton* m_pRBtnInput = nullptr;
    QFrame* frame_10 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* m_pLabelGroup = nullptr;
    CComboBox* m_pCmbGroup = nullptr;
    QLabel* m_pLabelStream = nullptr;
    CComboBox* m_pCmbStream = nullptr;
    QLabel* m_pLabelIO = nullptr;
    CComboBox* m_pCmbIO = nullptr;
    QLabel* label_3 = nullptr;
    CDateTimeEdit* m_pTimeStart = nullptr;
    QLabel* label_4 = nullptr;
    CDateTimeEdit* m_pTimeStop = nullptr;
    CPushButton* m_pSearchBtn = nullptr;
    QFrame* frame_11 = nullptr;
    QLabel* label_5 = nullptr;
    CTableView* m_pTableEvent = nullptr;
};
