#pragma once

class CCalendarWidget;
class CComboBox;
class CFullScreenWidget;
class CLocationViewWidget;
class CMultiTimeSlider;
class CPlaybackGroupView;
class CPushButton;
class CVolumeButton;
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The remote playback page's form: the camera tree and search conditions on
// the left, the play area, its tool bar and the sixteen-row time bar on the
// right. Every widget is a child of the page; the form owns nothing.
class Ui_CPlaybackWidgetClass {
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QGridLayout* gridLayout_3 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    CLocationViewWidget* m_pFilterWidget = nullptr;
    CPlaybackGroupView* m_pPlayBackTreeView = nullptr;
    QFrame* m_pBottomFrame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    CCalendarWidget* m_pCalendarWidget = nullptr;
    CPushButton* m_pSearchBtn = nullptr;
    QCheckBox* m_pSynchronousChkBox = nullptr;
    QCheckBox* m_pCardCkBox = nullptr;
    QLineEdit* m_pCardLEdit = nullptr;
    CComboBox* m_pRecordTypeComboBox = nullptr;
    QFrame* frame_4 = nullptr;
    CMultiTimeSlider* m_pMultiTimeSlider = nullptr;
    QFrame* m_pFrameBottom = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QToolButton* m_pOneCutBtn = nullptr;
    QToolButton* m_pFourCutBtn = nullptr;
    QToolButton* m_pNineBtn = nullptr;
    QToolButton* m_pMoreCutBtn = nullptr;
    QToolButton* m_pStopAllBtn = nullptr;
    QToolButton* m_pSyncBtn = nullptr;
    QToolButton* m_pFullScreenBtn = nullptr;
    CVolumeButton* m_pVolumeBtn = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    QLabel* m_pLabelConnectMode = nullptr;
    QSpacerItem* horizontalSpacer_3 = nullptr;
    CFullScreenWidget* m_pPlayAreaWidget = nullptr;
};
