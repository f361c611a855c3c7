#pragma once

class QGridLayout;
class QToolButton;
class QWidget;

// The tag tool bar's form: quick add, custom add, edit and close in a row.
class Ui_CPlaybackTagToolBarClass {
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QToolButton* m_pDefaultAddTagBtn = nullptr;
    QToolButton* m_pCustomAddTagBtn = nullptr;
    QToolButton* m_pOpeBtn = nullptr;
    QToolButton* m_pCloseTagBtn = nullptr;
};
