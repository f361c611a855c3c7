#pragma once

#include <QDialog>
#include <QPoint>

#include <memory>

class CPushButton;
class QGridLayout;
namespace Ui {
class CBaseDialogClass;
}

// The frame of every dialog: frameless and modal, a painted title bar, a
// content area for the derived dialog's form and an optional bottom row with
// a left, a confirm and a cancel button. Escape never closes a dialog; Return
// clicks the confirm button. A button with its behaviour turned off only
// reports its click by a signal. The style sheet draws the frame, title bar
// included, by the object name SetBottomVisible gives, so a derived dialog
// keeps that name.
class CBaseDialog : public QDialog {
    Q_OBJECT
public:
    CBaseDialog(QWidget* parent = nullptr, bool showBottom = true, bool showConfirm = true,
                bool showCancel = true, bool showLeft = false, bool keepTexts = false);
    ~CBaseDialog() override;

    QWidget* GetSetUpUiWidget();
    bool SetContentWnd(QWidget* widget);
    void SetTitle(const QString& title);
    // The size a form is drawn at, as the least it takes: the dialog grows
    // to what its pages need (a longer text, another font or language).
    void SetLeastSize(const QSize& size);
    QString GetTitle() const;
    void SetShowCloseBtn(bool show);
    void SetShowOKBtn(bool show);
    void SetShowCancelBtn(bool show);
    void SetShowLeftBtn(bool show);
    void SetCloseBtnBehavior(bool act) { m_bCloseBehavior = act; }
    void SetOKBtnBehavior(bool act) { m_bConfirmBehavior = act; }
    void SetCancleBtnBehavior(bool act) { m_bCancelBehavior = act; }
    void SetLeftBtnText(const QString& text);
    void SetConfirmBtnText(const QString& text);
    void SetCancelBtnText(const QString& text);
    void SetBottomVisible(bool visible);
    // The title bar's two size buttons, hidden unless a player shows them.
    CPushButton* CifButton() const;
    CPushButton* Cif4Button() const;

    // The height of the area that drags the dialog.
    static constexpr int kTitleDragHeight = 32;

signals:
    void SignalLeftBtnClicked();
    void ClickedOKBtnSig();
    void ClickedCloseBtnSig();
    void ClickedCancleBtnSig();

public slots:
    void SetOkBtnEnable(bool bEnabled);
    void SetCancelBtnEnable(bool bEnabled);
    void OnConfirmBtnClicked();
    void OnCloseBtnClicked();
    void OnCancleBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Escape does nothing; Return, Enter and Select run OnConfirmKey.
    void keyPressEvent(QKeyEvent* event) override;
    // What the confirm keys do: by default, click the confirm button.
    virtual void OnConfirmKey();
    void resizeEvent(QResizeEvent* event) override;

    std::unique_ptr<Ui::CBaseDialogClass> m_pBaseUi;

private:
    int m_bDrag = 0;
    QPoint m_pressPos;
    bool m_bConfirmBehavior = true;
    bool m_bCloseBehavior = true;
    bool m_bCancelBehavior = true;
    QGridLayout* m_pContentLayout = nullptr;
};
