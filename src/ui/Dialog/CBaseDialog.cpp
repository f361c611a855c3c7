/*
 * Wraps a derived dialog's form in a common frameless window and turns button clicks, keys and
 * mouse drags into dialog actions. A form goes into the content frame, either set up directly on
 * GetSetUpUiWidget() or added through SetContentWnd. Confirm, close and cancel clicks pass through
 * slots that either end the dialog or emit a signal, depending on one flag each. With no system
 * title bar, the mouse handlers move the window themselves, sharing the press position and drag
 * flag.
 */
#include "CBaseDialog.h"

#include "ui_CBaseDialog.h"

#include "Public/GuiHelper.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>

// The close button starts hidden whatever the arguments, so a dialog that wants it calls
// SetShowCloseBtn(true). Without keepTexts the two buttons read Yes and No; with it they keep the
// form's texts.
CBaseDialog::CBaseDialog(QWidget* parent, bool showBottom, bool showConfirm, bool showCancel, bool showLeft,
                         bool keepTexts)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_pBaseUi(std::make_unique<Ui::CBaseDialogClass>())
{
    m_pBaseUi->setupUi(this);
    m_pBaseUi->m_pCloseBtn->hide();
    m_pBaseUi->m_pConfirmBtn->setVisible(showConfirm);
    m_pBaseUi->m_pCancelBtn->setVisible(showCancel);
    m_pBaseUi->m_pLeftBtn->setVisible(showLeft);
    SetBottomVisible(showBottom);
    if (!keepTexts) {
        m_pBaseUi->m_pConfirmBtn->setText(tr("Yes"));
        m_pBaseUi->m_pCancelBtn->setText(tr("No"));
    }
    connect(m_pBaseUi->m_pLeftBtn, &QPushButton::clicked, this, &CBaseDialog::SignalLeftBtnClicked);
    connect(m_pBaseUi->m_pConfirmBtn, &QPushButton::clicked, this, &CBaseDialog::OnConfirmBtnClicked);
    connect(m_pBaseUi->m_pCloseBtn, &QPushButton::clicked, this, &CBaseDialog::OnCloseBtnClicked);
    connect(m_pBaseUi->m_pCancelBtn, &QPushButton::clicked, this, &CBaseDialog::OnCancleBtnClicked);
    m_pBaseUi->m_pCifBtn->hide();
    m_pBaseUi->m_p4CifBtn->hide();
    // Keeps a centred title clear of the close button.
    m_pBaseUi->m_pTitleWidget->SetTextMargins(0, 0, 22, 0);
}

CBaseDialog::~CBaseDialog() = default;

QWidget* CBaseDialog::GetSetUpUiWidget()
{
    return m_pBaseUi->m_pContentFrame;
}

// Widgets stack downwards: the row is the number already held, so the first goes to row 0 and the
// second to row 1. The layout reparents each widget to the content frame, which then owns it. Null
// is refused with false.
bool CBaseDialog::SetContentWnd(QWidget* widget)
{
    if (!widget)
        return false;
    if (!m_pContentLayout) {
        m_pContentLayout = new QGridLayout(m_pBaseUi->m_pContentFrame);
        m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    }
    m_pContentLayout->addWidget(widget, m_pContentLayout->count(), 0);
    return true;
}

void CBaseDialog::SetLeastSize(const QSize& size)
{
    // Held fixed, a page wider or higher than the form would lay its rows
    // over each other; the frameless window has no edge a user shrinks it by.
    resize(size);
    // The frame's own least width would stand in for its pages' one.
    m_pBaseUi->m_pContentFrame->setMinimumWidth(0);
    // The layout now sets the window's minimum: opened 400 wide with a page that needs 460, the
    // dialog grows to 460.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

void CBaseDialog::SetTitle(const QString& title)
{
    m_pBaseUi->m_pTitleWidget->SetTitle(title);
}

QString CBaseDialog::GetTitle() const
{
    return m_pBaseUi->m_pTitleWidget->GetTitle();
}

void CBaseDialog::SetShowCloseBtn(bool show)
{
    m_pBaseUi->m_pCloseBtn->setVisible(show);
}

void CBaseDialog::SetShowOKBtn(bool show)
{
    m_pBaseUi->m_pConfirmBtn->setVisible(show);
}

void CBaseDialog::SetShowCancelBtn(bool show)
{
    m_pBaseUi->m_pCancelBtn->setVisible(show);
}

void CBaseDialog::SetShowLeftBtn(bool show)
{
    m_pBaseUi->m_pLeftBtn->setVisible(show);
}

void CBaseDialog::SetLeftBtnText(const QString& text)
{
    m_pBaseUi->m_pLeftBtn->setText(text);
}

void CBaseDialog::SetConfirmBtnText(const QString& text)
{
    m_pBaseUi->m_pConfirmBtn->setText(text);
}

void CBaseDialog::SetCancelBtnText(const QString& text)
{
    m_pBaseUi->m_pCancelBtn->setText(text);
}

void CBaseDialog::SetBottomVisible(bool visible)
{
    m_pBaseUi->m_pBottomFrame->setVisible(visible);
    // The style sheet gives the two names their own frame pictures.
    setObjectName(visible ? QStringLiteral("CBaseDialogClass2") : QStringLiteral("CBaseDialogClass1"));
    // Qt matches style sheet rules when a widget is polished, so a new object name shows no effect
    // until this is redone.
    style()->unpolish(this);
    style()->polish(this);
}

// Disabling it also stops the default confirm keys, since they click this same button.
void CBaseDialog::SetOkBtnEnable(bool bEnabled)
{
    m_pBaseUi->m_pConfirmBtn->setEnabled(bEnabled);
}

void CBaseDialog::SetCancelBtnEnable(bool bEnabled)
{
    m_pBaseUi->m_pCancelBtn->setEnabled(bEnabled);
}

// With the flag off the dialog stays open, and the slot connected to the signal decides whether to
// close it.
void CBaseDialog::OnConfirmBtnClicked()
{
    if (m_bConfirmBehavior)
        accept();
    else
        emit ClickedOKBtnSig();
}

void CBaseDialog::OnCloseBtnClicked()
{
    if (m_bCloseBehavior)
        close();
    else
        emit ClickedCloseBtnSig();
}

void CBaseDialog::OnCancleBtnClicked()
{
    if (m_bCancelBehavior)
        reject();
    else
        emit ClickedCancleBtnSig();
}

// The position is kept relative to the dialog, as the move handler needs it. The limit is
// inclusive: a press at y 32 starts a drag, one at 33 does not.
void CBaseDialog::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    if (m_pressPos.y() <= kTitleDragHeight)
        m_bDrag = 1;
}

void CBaseDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_bDrag = 0;
}

void CBaseDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDrag)
        return;
    const QPoint point = qZelvio::GetAvailablePoint(event->globalPosition().toPoint());
    // Keeps the pressed spot under the cursor: pressed at (100, 10) and dragged to (500, 300), the
    // dialog's corner goes to (400, 290).
    move(point - m_pressPos);
}

CPushButton* CBaseDialog::CifButton() const
{
    return m_pBaseUi->m_pCifBtn;
}

CPushButton* CBaseDialog::Cif4Button() const
{
    return m_pBaseUi->m_p4CifBtn;
}

void CBaseDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Swallowed here because QDialog would reject the dialog on Escape.
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        OnConfirmKey();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CBaseDialog::OnConfirmKey()
{
    // click() does nothing on a disabled button, and works while it is hidden.
    m_pBaseUi->m_pConfirmBtn->click();
}

void CBaseDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Grown to its pages while shown, the dialog stays on its screen.
    const QScreen* screen = this->screen();
    // Acts only when a visible dialog gets wider; the sizing before the first show is left alone.
    if (!isVisible() || !screen || event->size().width() <= event->oldSize().width())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // Shifts left by just the overhang: on an area ending at x 1919, a frame from 1500 to 1999
    // moves by 80. One wider than the area stays put, as no shift would make it fit.
    if (frame.right() > area.right() && frame.width() <= area.width())
        move(pos() - QPoint(frame.right() - area.right(), 0));
}
