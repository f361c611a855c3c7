#pragma once

// Steps a test takes through the running client's main view: the stage it
// stands at, page 2 shown, a group played from the first window, whether a
// window's picture reached the X screen, a tile of the control panel, and a
// click that lands once the pass has returned.
#include "ControlPanel/CControlPanelFrame.h"
#include "Frame/CViewStoregeManager.h"
#include "MainWindow/CMainWindow.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Widget/CListWidget.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CSingleton.h"
#include "Widget/CListWidget.h"

#include <QAbstractButton>
#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QModelIndex>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <vector>

namespace ZelvioTest {

// The stage a test's pass stands at and how long it has stood there, so that
// a stage can wait a while before the next one.
template <typename Stage>
class ClientStages {
public:
    explicit ClientStages(Stage first) : m_stage(first) { m_since.start(); }

    Stage Current() const { return m_stage; }
    bool At(Stage stage) const { return m_stage == stage; }
    // Goes on to the stage, whose time starts now.
    void Next(Stage stage)
    {
        m_stage = stage;
        m_since.start();
    }
    // The last stage: the pass ends and its window closes.
    void Finish(Stage done, QWidget* window)
    {
        Next(done);
        window->close();
    }
    // Starts the current stage's time again.
    void Restart() { m_since.start(); }
    // Whether the current stage has stood ms milliseconds.
    bool Stood(qint64 ms) const { return m_since.elapsed() >= ms; }
    // Whether the pass has nothing to do now: no window yet, or done. A
    // stage after the first that stood limit ms ends the pass, given up; the
    // checks after it say where it stood.
    bool Idle(QWidget* window, Stage first, Stage done, qint64 limit)
    {
        if (!window || At(done))
            return true;
        if (!At(first) && Stood(limit)) {
            Finish(done, window);
            return true;
        }
        return false;
    }

private:
    Stage m_stage;
    QElapsedTimer m_since;
};

// A play window that shows no picture.
inline const QColor kEmptyWindow(77, 82, 86);

inline QImage XScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Whether the middle of the window's video differs from an empty window on
// the grabbed screen.
inline bool ShowsPicture(const QImage& screen, CPreviewPlayWnd* window)
{
    const QRect video = window->GetVideoRect().translated(window->mapToGlobal(QPoint(0, 0)));
    return screen.pixelColor(video.center()) != kEmptyWindow;
}

// Shows the main view's page 2; null while the page is not there yet.
// The cameras of the group of that name, none when there is no such group.
inline std::vector<Zelvio::CHandle<Zelvio::CStream>> GroupCameras(const char* name)
{
    std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
    const auto group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup(name);
    if (!group.Empty())
        group->GetAllStreams(cameras);
    return cameras;
}

inline CMainViewMulit* ShowFirstPage()
{
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(2);
    CMainViewContainer* container = CMainViewContainer::Get();
    return container ? container->GetMainView(2) : nullptr;
}

inline CMainviewGroupModel* GroupModel()
{
    return dynamic_cast<CMainviewGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::MainviewGroup));
}

// Plays the group (or camera) of the tree from the page's first window,
// after stopping whatever the page played.
inline void PlayFromFirstWindow(CMainViewMulit* page, const QModelIndex& item)
{
    page->StopAllPreview();
    page->SetSelectedPlayWnd(page->GetHeldPlayWnds()[0], false);
    page->OnGroupDoubleClicked(item);
}

// The control panel's tile of the page type, clicked as a user does; false
// while the panel is not shown.
inline bool ClickTile(QWidget* window, int type)
{
    auto* panel = window->findChild<CControlPanelFrame*>();
    if (!panel || !panel->isVisible())
        return false;
    for (CListWidget* list : panel->findChildren<CListWidget*>()) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->data(Qt::UserRole).toInt() != type)
                continue;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(item).center());
            return true;
        }
    }
    return false;
}

// Clicks the button from the event loop, so that a dialog it opens runs its
// own loop outside the pass that clicked.
inline void ClickSoon(QAbstractButton* button)
{
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

}  // namespace ZelvioTest
