#pragma once

class CComboBox;
class CDateTimeEdit;
class CPushButton;
class QFrame;
class QLabel;
class QWidget;

// The filter bar of the local snapshot and clip pages: a camera and a span.
class Ui_CPictureFilterBar {
public:
    void setupUi(QWidget* bar);
    void retranslateUi(QWidget* bar);

    QFrame* m_pFrameClip = nullptr;
    QLabel* m_pLabelGroupName = nullptr;
    CComboBox* m_pComboStream = nullptr;
    QLabel* m_pLabelStartTime = nullptr;
    CDateTimeEdit* m_pEditStartDateTime = nullptr;
    QLabel* m_pLabelStopTime = nullptr;
    CDateTimeEdit* m_pEditStopDateTime = nullptr;
    CPushButton* m_pSearchBtn = nullptr;
};
