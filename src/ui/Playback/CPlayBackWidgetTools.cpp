// The playback page's two floating tool frames: the tag tool bar and the
// smart-search panel, each bound to the selected window and placed under it.
#include "CPlayBackWidget.h"

#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackTagToolBar.h"
#include "CPlaybackWnd.h"

#include "Public/GuiHelper.h"
#include "Widget/CSlider.h"
#include "Widget/CToolButton.h"

#include "Playback/CPlaybackRemote.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace {

// The button type is a parameter because the event buttons are CToolButton and the others
// QToolButton. The frame is the parent and deletes the button.
template <typename Button>
Button* NewFrameButton(QFrame* frame, const char* name, const char* icon, const QString& tip)
{
    auto* button = new Button(frame);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(qZelvio::CachedIcon(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    return button;
}

}  // namespace

// Has to run before ConnectToolFrames and the OnShow methods, which use the bar, the frame and the
// buttons without testing them for null. Both frames are children of the page and go with it.
void CPlayBackWidget::BuildToolFrames()
{
    CPlayBackWidgetPrivate* state = m_pPrivate;
    state->m_pTagToolBar = new CPlaybackTagToolBar(this);
    connect(state->m_pTagToolBar, &CPlaybackTagToolBar::SignalHideTag, this, &CPlayBackWidget::OnHideTagToolBar);

    // Qt::Tool makes the frame a top-level window of its own, floating above the page. Its
    // position is therefore in screen coordinates, as PlaceUnderSelected computes it.
    auto* frame = new QFrame(this, Qt::Tool | Qt::FramelessWindowHint);
    frame->setObjectName(QStringLiteral("m_pDynamicFrame"));
    frame->setMinimumWidth(300);
    frame->setStyleSheet(QStringLiteral("QFrame{background:black;border:2px solid gray;}"));
    auto* layout = new QGridLayout(frame);
    layout->setObjectName(QStringLiteral("pDynamicGridLayout"));
    layout->setContentsMargins(4, 2, 4, 2);
    state->m_pDrawAreaBtn
        = NewFrameButton<QToolButton>(frame, "m_pDrawAreaBtn", ":/images/Playback/DynamicPainter.png", tr("Draw Area"));
    state->m_pAllAreaBtn = NewFrameButton<QToolButton>(frame, "m_pAllAreaBtn",
                                                       ":/images/Playback/DynamicFullScreen.png", tr("All Area"));
    state->m_pClearAreaBtn = NewFrameButton<QToolButton>(frame, "m_pClearAreaBtn",
                                                         ":/images/Playback/DynamicClearScreen.png", tr("Clear Area"));
    state->m_pSensitivitySlider = new CSlider(Qt::Horizontal, frame);
    state->m_pSensitivitySlider->setObjectName(QStringLiteral("m_pSensitivitySlider"));
    state->m_pSensitivitySlider->SetTickStrings({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    state->m_pAnalysisBtn
        = NewFrameButton<QToolButton>(frame, "m_pAnalysisBtn", ":/images/Playback/DynamicAnalysis.png", tr("Start"));
    state->m_pPreviousEventBtn = NewFrameButton<CToolButton>(frame, "m_pPreviousEventBtn",
                                                             ":/images/Playback/DynamicPre.png", tr("Previous Event"));
    state->m_pNextEventBtn
        = NewFrameButton<CToolButton>(frame, "m_pNextEventBtn", ":/images/Playback/DynamicNext.png", tr("Next Event"));
    state->m_pCloseAnalysisBtn = NewFrameButton<QToolButton>(
        frame, "m_pCloseAnalysisBtn", ":/images/Playback/CloseDynamicAnalysis.png", tr("Close Analysis"));
    QWidget* row[] = {state->m_pDrawAreaBtn,  state->m_pAllAreaBtn,       state->m_pClearAreaBtn,
                      state->m_pSensitivitySlider, state->m_pAnalysisBtn, state->m_pPreviousEventBtn,
                      state->m_pNextEventBtn, state->m_pCloseAnalysisBtn};
    // The bound must match the length of row; a button added to the array needs a wider loop too.
    for (int column = 0; column < 8; ++column)
        layout->addWidget(row[column], 0, column);
    state->m_pDynamicFrame = frame;
    frame->hide();
    connect(state->m_pCloseAnalysisBtn, &QToolButton::clicked, this, &CPlayBackWidget::OnHideDynamicFrame);
    connect(state->m_pSensitivitySlider, &CSlider::SignalLevelChanged, this, &CPlayBackWidget::OnSensitivity);
}

// The page's side of a window: its panel and bar requests and the bar's
// add buttons.
void CPlayBackWidget::ConnectToolFrames(CPlaybackWnd* window)
{
    // Meant to be called once for each window: these connections are permanent, and a second call
    // would make every signal arrive twice.
    CPlayBackWidgetPrivate* state = m_pPrivate;
    connect(window, &CPlaybackWnd::SignalPlay, this, &CPlayBackWidget::OnShowToolBar);
    connect(window, &CPlaybackWnd::SignalShowTagToolBar, this, &CPlayBackWidget::OnShowTagToolBar);
    connect(window, &CPlaybackWnd::SignalShowDynamicFrame, this, &CPlayBackWidget::OnShowDynamicFrame);
    connect(window, &CPlaybackWnd::SignalEnableAddTag, state->m_pTagToolBar, &CPlaybackTagToolBar::OnEnableAddTag);
    // The close button is tied to all windows at once, and in BuildToolFrames to the page. That is
    // why OnShowDynamicFrame leaves it out of the buttons it disconnects.
    connect(state->m_pCloseAnalysisBtn, &QToolButton::clicked, window, &CPlaybackWnd::OnCloseDynamic);
}

void CPlayBackWidget::OnShowToolBar(int window)
{
    // The mode is kept per window: 1 is the smart-search panel, 2 the tag tool bar. A window
    // without an entry reads as 0 and hides both frames, which is also the result after Clear has
    // emptied the map.
    switch (m_pPrivate->m_mapToolMode.value(window)) {
    case 1:
        OnShowDynamicFrame(window);
        break;
    case 2:
        OnShowTagToolBar(window);
        break;
    default:
        m_pPrivate->m_pDynamicFrame->hide();
        m_pPrivate->m_pTagToolBar->hide();
        break;
    }
}

void CPlayBackWidget::OnShowDynamicFrame(int window)
{
    CPlayBackWidgetPrivate* state = m_pPrivate;
    QAbstractButton* buttons[] = {state->m_pDrawAreaBtn,  state->m_pAllAreaBtn,       state->m_pClearAreaBtn,
                                  state->m_pAnalysisBtn,  state->m_pPreviousEventBtn, state->m_pNextEventBtn};
    // Drops all receivers of clicked, so that the buttons serve only the window selected now.
    // Without this, each call would add a connection and one click would run a command several
    // times or in a window selected earlier.
    for (QAbstractButton* button : buttons)
        disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    if (CPlaybackWnd* selected = state->GetSelectWnd()) {
        using Slot = void (CPlaybackWnd::*)();
        // Matched to buttons by position: the order of the two arrays must stay the same, and the
        // loop bound must equal their length.
        const Slot commands[] = {&CPlaybackWnd::OnDrawArea, &CPlaybackWnd::OnDrawFullScreen,
                              &CPlaybackWnd::OnClearScreen, &CPlaybackWnd::OnAnalysis,
                              &CPlaybackWnd::OnDynamicPrevious, &CPlaybackWnd::OnDynamicNext};
        for (int i = 0; i < 6; ++i)
            connect(buttons[i], &QAbstractButton::clicked, selected, commands[i]);
    }
    Zelvio::CPlaybackRemote* engine = state->GetPlaybackRemote(window);
    // The panel needs a picture that is playing and a device with smart search. The buttons are
    // already bound at this point, even if the panel ends up hidden.
    if (!CPlayBackWidgetPrivate::IsPlaying(engine) || !state->IsSupportSmart(window)) {
        state->m_pDynamicFrame->hide();
        return;
    }
    // Mode 0 means this window did not ask for the panel, so whatever is on screen is left as it
    // is.
    if (state->m_mapToolMode.value(window) == 0)
        return;
    PlaceUnderSelected(state->m_pDynamicFrame);
    state->m_pDynamicFrame->show();
    state->m_pTagToolBar->hide();
}

void CPlayBackWidget::OnShowTagToolBar(int window)
{
    CPlayBackWidgetPrivate* state = m_pPrivate;
    CPlaybackTagToolBar* bar = state->m_pTagToolBar;
    // Signals are cut one by one instead of all at once, because SignalHideTag was connected to
    // the page in BuildToolFrames and must survive.
    disconnect(bar, &CPlaybackTagToolBar::SignalDefaultAddTag, nullptr, nullptr);
    disconnect(bar, &CPlaybackTagToolBar::SignalCustomAddTag, nullptr, nullptr);
    disconnect(bar, &CPlaybackTagToolBar::SignalEditTag, nullptr, nullptr);
    if (CPlaybackWnd* selected = state->GetSelectWnd()) {
        connect(bar, &CPlaybackTagToolBar::SignalDefaultAddTag, selected, &CPlaybackWnd::OnAddDefaultTag);
        connect(bar, &CPlaybackTagToolBar::SignalCustomAddTag, selected, &CPlaybackWnd::OnAddCustomTag);
        connect(bar, &CPlaybackTagToolBar::SignalEditTag, selected, &CPlaybackWnd::OnEditTag);
    }
    // Unlike the smart-search panel, the bar does not require running playback: an engine whose
    // device supports tags is enough.
    if (!state->GetPlaybackRemote(window)) {
        bar->hide();
        return;
    }
    if (!state->IsSupportTag(window)) {
        bar->hide();
        return;
    }
    // The two frames take the same place under the window, so one is hidden before the other is
    // shown.
    state->m_pDynamicFrame->hide();
    PlaceUnderSelected(bar);
    bar->show();
}

// Puts the bar's right end at the window's right edge and its top on the window's last pixel row,
// then pulls it back onto the screen. A window at 0,0 of 800x600 and a 300x40 bar give 499,599 on
// a 1920x1080 screen, with no correction.
QPoint CPlayBackWidget::ToolBarPlace(const QRect& window, const QSize& bar, int bottomBar, const QRect& available)
{
    const QPoint p(window.left() + window.width() - bar.width() - 1, window.top() + window.height() - 1);
    QPoint q(std::clamp(p.x(), available.left(), available.right()),
             std::clamp(p.y(), available.top(), available.bottom()));
    // The clamp only brings the corner onto the screen; this brings in the rest of the bar. With
    // the window 1080 high, y starts at 1079, becomes 1079 - 40 = 1039, and a 30 pixel strip lifts
    // it to 1009 below.
    if (q.y() + bar.height() > available.bottom())
        q.setY(available.bottom() - bar.height());
    if (q.x() + bar.width() > available.right())
        q.setX(available.right() - bar.width());
    // A bar moved back onto the screen also clears the window's own strip.
    if (q != p)
        q.setY(q.y() - bottomBar);
    return q;
}

void CPlayBackWidget::PlaceUnderSelected(QWidget* bar)
{
    CPlaybackWnd* window = m_pPrivate->GetSelectWnd();
    if (!window)
        return;
    // The size must be settled first, since ToolBarPlace computes the position from the bar's
    // width and height.
    bar->adjustSize();
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // ToolBarPlace compares the window with the screen's area, so the window's corner is converted
    // to screen coordinates. A hidden bottom strip counts as height 0.
    const QRect global(window->mapToGlobal(QPoint(0, 0)), window->size());
    bar->move(ToolBarPlace(global, bar->size(), window->IsShowBottom() ? window->BottomHeight() : 0, available));
}
