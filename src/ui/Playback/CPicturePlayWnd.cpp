/*
 * Shows the pictures of a playback source one at a time in a dialog with previous and next buttons
 * and two window sizes. SetParams supplies the source, and StartPlay or StartPlayByIndex picks the
 * first picture. From then on Next and Before move m_iIndex, ShowIndex asks the source for the
 * file path, and ShowImage loads and scales it into the label. A step that succeeds is signalled,
 * so that a parent with matching slots can follow it. A change of size draws the current picture
 * again.
 */
#include "CPicturePlayWnd.h"

#include "Playback/CPlaybackPicture.h"
#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

namespace {

constexpr int kPictureWindowHeightCif = 359;
constexpr int kPictureWindowHeight4Cif = 667;

// The layout is installed on the owner, which then owns it, so the owner must not have a layout
// yet.
QGridLayout* PicturePlayerGrid(QWidget* owner)
{
    auto* grid = new QGridLayout(owner);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

}  // namespace

void Ui_CPicturePlayWnd::setupUi(QWidget* content)
{
    QGridLayout* top = PicturePlayerGrid(content);
    frameContent = new QFrame(content);
    frameContent->setObjectName(QStringLiteral("frameContent"));
    frameContent->setStyleSheet(QStringLiteral("QFrame{border:none}"));
    top->addWidget(frameContent, 0, 0);
    QGridLayout* contentGrid = PicturePlayerGrid(frameContent);

    framePlayWnd = new QFrame(frameContent);
    framePlayWnd->setObjectName(QStringLiteral("framePlayWnd"));
    framePlayWnd->setMinimumSize(352, 288);
    framePlayWnd->setStyleSheet(QStringLiteral("background-color: rgb(77, 82, 86);"));
    contentGrid->addWidget(framePlayWnd, 0, 0);
    m_pPlayLabel = new QLabel(framePlayWnd);
    m_pPlayLabel->setObjectName(QStringLiteral("m_pPlayLabel"));
    m_pPlayLabel->setMinimumSize(352, 288);
    PicturePlayerGrid(framePlayWnd)->addWidget(m_pPlayLabel, 0, 0);

    pBottomFrame = new QFrame(frameContent);
    pBottomFrame->setObjectName(QStringLiteral("pBottomFrame"));
    pBottomFrame->setStyleSheet(QStringLiteral("background-color: rgb(204, 204, 204);"));
    contentGrid->addWidget(pBottomFrame, 1, 0);
    auto* bottom = new QGridLayout(pBottomFrame);
    bottom->setHorizontalSpacing(6);
    bottom->setVerticalSpacing(5);
    // The -1 leaves the top margin to the widget style.
    bottom->setContentsMargins(6, -1, 6, 2);
    // The expanding spacer takes the spare width and pushes both buttons to the right.
    bottom->addItem(new QSpacerItem(345, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 1);
    m_pBtnBefore = new CPushButton(pBottomFrame);
    m_pBtnBefore->setObjectName(QStringLiteral("m_pBtnBefore"));
    m_pBtnBefore->setFixedWidth(80);
    bottom->addWidget(m_pBtnBefore, 4, 2);
    m_pBtnNext = new CPushButton(pBottomFrame);
    m_pBtnNext->setObjectName(QStringLiteral("m_pBtnNext"));
    m_pBtnNext->setMinimumWidth(80);
    bottom->addWidget(m_pBtnNext, 4, 3);
    retranslateUi();
}

void Ui_CPicturePlayWnd::retranslateUi()
{
    m_pBtnBefore->setText(QCoreApplication::translate("CPicturePlayWnd", "Previous"));
    m_pBtnNext->setText(QCoreApplication::translate("CPicturePlayWnd", "Next"));
}

CPicturePlayWnd::CPicturePlayWnd(QWidget* parent)
    : CBaseDialog(parent, false, true, true, false, true), m_pUi(std::make_unique<Ui_CPicturePlayWnd>())
{
    m_pUi->setupUi(GetSetUpUiWidget());
    SetTitle(tr("Picture Player"));
    CifButton()->show();
    Cif4Button()->show();
    connect(CifButton(), &QAbstractButton::clicked, this, &CPicturePlayWnd::OnCifBtnClicked);
    connect(Cif4Button(), &QAbstractButton::clicked, this, &CPicturePlayWnd::On4CifBtnClicked);
    SetShowCloseBtn(true);
    connect(m_pUi->m_pBtnNext, &QAbstractButton::clicked, this, &CPicturePlayWnd::OnNext);
    connect(m_pUi->m_pBtnBefore, &QAbstractButton::clicked, this, &CPicturePlayWnd::OnBefore);
    // Only the parent's slots that exist: an opener without them keeps its
    // own selection.
    if (parent) {
        // indexOfSlot wants the normalized signature and gives -1 when neither the parent's class
        // nor its bases have the slot. A string-based connect to a missing slot would fail with a
        // warning at run time.
        const QMetaObject* meta = parent->metaObject();
        if (meta->indexOfSlot("OnClickNextPicture()") >= 0)
            connect(this, SIGNAL(SignalNextPicture()), parent, SLOT(OnClickNextPicture()));
        if (meta->indexOfSlot("OnClickBeforePicture()") >= 0)
            connect(this, SIGNAL(SignalBeforePicture()), parent, SLOT(OnClickBeforePicture()));
    }
    // Needs the widgets from setupUi, so it comes after them. ShowIndex draws nothing as long as
    // there is no source.
    OnCifBtnClicked();
}

CPicturePlayWnd::~CPicturePlayWnd() = default;

// Stores the source without taking ownership or showing anything, and returns the one just set,
// not the previous one.
Zelvio::CPlaybackPicture* CPicturePlayWnd::SetParams(Zelvio::CPlaybackPicture* source)
{
    m_pSource = source;
    return m_pSource;
}

int CPicturePlayWnd::GetPictureSize() const
{
    return m_pSource ? int(m_pSource->GetPictureCount()) : 0;
}

bool CPicturePlayWnd::ShowIndex(int index)
{
    std::string path;
    // A negative index is refused before the cast, which would turn it into a huge unsigned
    // number. On failure the label keeps its picture.
    if (!m_pSource || index < 0 || !m_pSource->GetFilePath(path, (unsigned long)index))
        return false;
    ShowImage(path);
    return true;
}

// Moves m_iIndex only once the picture is found, so a refused index leaves the position alone.
// With 5 pictures, 0 to 4 can pass.
bool CPicturePlayWnd::StartPlayByIndex(int index)
{
    m_iCount = GetPictureSize();
    if (index >= m_iCount || !ShowIndex(index))
        return false;
    m_iIndex = index;
    m_bReady = true;
    return true;
}

bool CPicturePlayWnd::StartPlay()
{
    // Unlike StartPlayByIndex, this also asks that the source is logged in.
    if (!m_pSource || !m_pSource->HasLogin() || GetPictureSize() < 1)
        return false;
    m_iCount = GetPictureSize();
    m_iIndex = 0;
    return ShowIndex(0);
}

void CPicturePlayWnd::ShowImage(const std::string& path)
{
    const QImage image(qZelvio::ConvertToUnicode(path.c_str(), false));
    QLabel* label = m_pUi->m_pPlayLabel;
    // An unreadable file empties the label, yet ShowIndex still returns true, so stepping goes on
    // past it and is signalled.
    if (image.isNull()) {
        label->clear();
        return;
    }
    // Stretches the picture to fill the label, whatever its proportions.
    label->setPixmap(
        QPixmap::fromImage(image.scaled(label->width(), label->height(), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation)));
}

bool CPicturePlayWnd::Next()
{
    // The source may have searched again since the last picture was shown.
    m_iCount = GetPictureSize();
    if (!m_pSource || m_iCount <= 0)
        return false;
    // Wraps at the end: with 5 pictures, 4 goes to 0. An index left beyond a list that has shrunk
    // also goes to 0. It moves before the picture is shown, so a failed picture does not block the
    // next step.
    m_iIndex = m_iIndex + 1 >= m_iCount ? 0 : m_iIndex + 1;
    return ShowIndex(m_iIndex);
}

bool CPicturePlayWnd::Before()
{
    m_iCount = GetPictureSize();
    if (!m_pSource || m_iCount <= 0)
        return false;
    // Wraps the other way: with 5 pictures, 0 goes to 4.
    m_iIndex = m_iIndex <= 0 ? m_iCount - 1 : m_iIndex - 1;
    return ShowIndex(m_iIndex);
}

void CPicturePlayWnd::OnNext()
{
    // Signals after a successful step, so the parent's selection does not move when no picture
    // could be fetched.
    if (Next())
        emit SignalNextPicture();
}

void CPicturePlayWnd::OnBefore()
{
    if (Before())
        emit SignalBeforePicture();
}

void CPicturePlayWnd::AdjustPlayWndSize(PlayWndSizeLevel level)
{
    if (!Ui_CPlayWndForm::ApplySize(this, m_pUi->framePlayWnd, kPictureWindowHeightCif, kPictureWindowHeight4Cif,
                                    level))
        return;
    // The label takes its new size from the layout before the picture is
    // scaled to it.
    if (QLayout* layout = GetSetUpUiWidget()->layout())
        layout->activate();
    if (QLayout* layout = m_pUi->framePlayWnd->layout())
        layout->activate();
    // Loads the file again, because the label holds just the copy scaled to the old size.
    ShowIndex(m_iIndex);
}

void CPicturePlayWnd::OnCifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSizeCif);
    AdjustPlayWndSize(PlayWndSizeCif);
}

void CPicturePlayWnd::On4CifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSize4Cif);
    AdjustPlayWndSize(PlayWndSize4Cif);
}

void CPicturePlayWnd::closeEvent(QCloseEvent* event)
{
    // Returns to the CIF size before the base class handles the close, so a dialog shown again
    // starts at that size.
    OnCifBtnClicked();
    CBaseDialog::closeEvent(event);
}
