// The local log page of the running client on the demo world with three days
// of logs: opened from its tile, the operation logs searched, backed up to a
// file and that file opened again from the title bar; and an operator, who
// finds only his own logs; dates and times typed into the page's time fields
// through the X server; and the page above the open alarm list, which ends
// where the panel begins, and the control panel there, its labels whole.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "DateTypingSteps.h"
#include "UiTestSupport.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "Dialog/CLogBackup.h"
#include "Dialog/CProgress.h"
#include "Dialog/ChaseDialog.h"
#include "Frame/CWindowTitle.h"
#include "LocalLog/CLocalLogWidget.h"
#include "LocalLog/LoadLogFile.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CPathComboBox.h"
#include "Public/Table/CTableView.h"
#include "BusinessRelated/DiskSpace.h"
#include "Public/Calendar/CComplexCalendarTimePopup.h"
#include "Public/Calendar/CTimeEdit.h"
#include "Playback/CBasePlayWnd.h"

#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace ZelvioTest;

namespace {

constexpr int kLogsADay = 12;

std::string PasswordOf(const std::string& name)
{
    return name + "-Pass-1";
}

// The demo's lobby recorder in the group "Lobby", the super user "admin" and
// the operators "op1" and "op2", and three days before today of operation
// logs, every third one op1's, every third op2's. The given user logs in.
class LogSiteBusiness : public CModuleShellBusiness {
public:
    explicit LogSiteBusiness(std::string user) : m_user(std::move(user)) {}

    bool IsAutoLoginEnabled() override { return true; }
    bool LoginLastUser() override { return Zelvio::CUserMgr::Instance()->Login(m_user, PasswordOf(m_user)); }
    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        if (!NoGroupsYet())
            return;
        Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
        users->RegisterSuperAdmin("admin", PasswordOf("admin"));
        for (const char* name : {"op1", "op2"})
            users->RegisterUser(name, PasswordOf(name), Zelvio::tagUserData::Operator);
        const auto cameras = StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 4);
        StoreGroup("Lobby", cameras);
        const char* const names[] = {"admin", "op1", "op2"};
        const char* const texts[] = {"Start Preview", "Stop Preview", "Local Record", "Capture Picture"};
        Zelvio::CLocalLogMgr* logs = Zelvio::CLocalLogMgr::Instance();
        const QDate today = QDate::currentDate();
        for (int day = 3; day >= 1; --day) {
            const qint64 morning = QDateTime(today.addDays(-day), QTime(8, 0, 0)).toSecsSinceEpoch();
            for (int i = 0; i < kLogsADay; ++i) {
                const unsigned int user = users->FindUserByName(names[i % 3])->GetUserData().LSH;
                logs->AddOperationLog(unsigned(-1), unsigned(-1), unsigned(-1), long(morning + i * 2400),
                                      Zelvio::tagOperationLog::StartPreview, texts[i % 4], user, false,
                                      unsigned(-1), false, unsigned(-1));
            }
        }
        logs->ExecuteCmd();
    }

private:
    std::string m_user;
};


// The page's own dialogs are the test's to run, not the answerer's.
bool PageDialog(QWidget* modal)
{
    return qobject_cast<CProgress*>(modal) || qobject_cast<CLogBackup*>(modal) || qobject_cast<ChaseDialog*>(modal);
}

template <class Widget>
Widget* Named(QWidget* parent, const char* name)
{
    return parent->findChild<Widget*>(QString::fromLatin1(name));
}

QStringList RowsOf(QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The page shows the operation logs of the three seeded days, before
// today's own logs (the client's start, the search itself).
void SearchSeededDays(CLocalLogWidget* page)
{
    CComboBox* types = Named<CComboBox>(page, "pLogTypeCbox");
    types->setCurrentIndex(types->findData(1, Qt::UserRole));
    const QDate today = QDate::currentDate();
    Named<CDateTimeEdit>(page, "pStartTime")->setDateTime(QDateTime(today.addDays(-3), QTime(0, 0, 0)));
    Named<CDateTimeEdit>(page, "pEndTime")->setDateTime(QDateTime(today.addDays(-1), QTime(23, 59, 59)));
    ClickSoon(Named<QPushButton>(page, "pSearchBtn"));
}

// The window of a pass, null when there is nothing to do: no window yet, the
// run over, or a run that stood 30 s at one stage given up (and the window
// closed by the super user, as an operator may not close it).
template <typename Stage>
CMainWindow* PassWindow(ClientStages<Stage>& stages, Stage waiting, Stage done)
{
    CMainWindow* window = ShownMainWindow();
    if (!window || stages.At(done))
        return nullptr;
    if (!stages.At(waiting) && stages.Stood(30000)) {
        ADD_FAILURE() << "stopped at stage " << stages.Current();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        Zelvio::CUserMgr::Instance()->Login("admin", PasswordOf("admin"));
        stages.Finish(done, window);
        return nullptr;
    }
    return window;
}

// The window, maximised or at size, shows the page once no dialog is up.
bool ShowPage(CMainWindow* window, int pageType, const QSize& size = QSize())
{
    if (QApplication::activeModalWidget())
        return false;
    if (size.isValid())
        window->resize(size);
    else
        window->showMaximized();
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(pageType);
    return true;
}

// The page reached as a user reaches it: the control panel shown, then the
// page's tile clicked there; true once the tile was clicked.
template <typename Stage>
bool PageTileClicked(ClientStages<Stage>& stages, CMainWindow* window, Stage waiting, Stage panel)
{
    if (stages.At(waiting)) {
        if (ShowPage(window, qZelvio::struFrameTypeData::ControlPanel))
            stages.Next(panel);
        return false;
    }
    return ClickTile(window, qZelvio::struFrameTypeData::LocalLogSearch);
}

// The page shown: its user list kept and the seeded days searched.
bool SearchOnPage(CLocalLogWidget* page, QStringList& users)
{
    if (!page || !page->isVisible())
        return false;
    users = RowsOf(Named<CComboBox>(page, "pUserCbox")->model(), 1);
    SearchSeededDays(page);
    return true;
}

// The result table once the search is over and at least count rows are in.
CTableView* Result(CLocalLogWidget* page, int count)
{
    auto* table = Named<CTableView>(page, "pLocalLogTreeView");
    return !QApplication::activeModalWidget() && table->GetRowCount() >= count ? table : nullptr;
}

class LocalLogClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "the pictures come from the X screen";
        ClientRunTest::SetUp();
    }
};

}  // namespace

TEST_F(LocalLogClientTest, TheSeededLogsAreSearchedBackedUpAndOpenedAgainFromTheTitleBar)
{
    LogSiteBusiness business("admin");
    enum Stage { Waiting, Panel, Page, Rows, Backup, Written, Viewer, Done };
    ClientStages<Stage> stages(Waiting);
    const QString backup = QString::fromStdString(m_dir.File("seeded-logs"));
    QStringList users, shown, contents, viewed, viewedContents;
    QString kind;

    EXPECT_EQ(RunClient(
                  business, 20,
                  [&]() {
                      CMainWindow* window = PassWindow(stages, Waiting, Done);
                      if (!window)
                          return;
                      QWidget* modal = QApplication::activeModalWidget();
                      auto* page = window->findChild<CLocalLogWidget*>();
                      switch (stages.Current()) {
                      case Waiting:
                      case Panel:
                          if (PageTileClicked(stages, window, Waiting, Panel))
                              stages.Next(Page);
                          return;
                      case Page:
                          if (SearchOnPage(page, users))
                              stages.Next(Rows);
                          return;
                      case Rows: {
                          CTableView* table = Result(page, 3 * kLogsADay);
                          if (!table || !stages.Stood(300))
                              return;
                          shown = RowsOf(table->model(), 1);
                          contents = RowsOf(table->model(), 2);
                          Keep(XScreen(), QStringLiteral("local-log.png"));
                          ClickSoon(Named<QPushButton>(page, "pBackupBtn"));
                          stages.Next(Backup);
                          return;
                      }
                      case Backup:
                          if (auto* dialog = qobject_cast<CLogBackup*>(modal)) {
                              Named<CPathComboBox>(dialog, "pBackcBox")->addItem(backup);
                              ClickSoon(Named<QPushButton>(dialog, "m_pConfirmBtn"));
                              stages.Next(Written);
                          }
                          return;
                      case Written:
                          if (modal || !QFile::exists(backup + ".xml"))
                              return;
                          window->findChild<CWindowTitle*>()->RunCommand(CWindowTitle::OpenLogFile);
                          if (auto* viewer = window->findChild<LoadLogFile*>()) {
                              viewer->PathChooser()->addItem(backup + ".xml");
                              viewer->move(window->geometry().center() - QPoint(400, 300));
                              stages.Next(Viewer);
                          }
                          return;
                      case Viewer: {
                          auto* viewer = window->findChild<LoadLogFile*>();
                          auto* table = viewer ? Named<CTableView>(viewer, "pViewLog") : nullptr;
                          if (!table || table->GetRowCount() == 0 || !stages.Stood(300))
                              return;
                          kind = Named<QLabel>(viewer, "m_plabelLogType")->text();
                          viewed = RowsOf(table->model(), 1);
                          viewedContents = RowsOf(table->model(), 2);
                          Keep(XScreen(), QStringLiteral("log-viewer.png"));
                          viewer->close();
                          stages.Finish(Done, window);
                          return;
                      }
                      case Done:
                          return;
                      }
                  },
                  {}, PageDialog),
              0);
    EXPECT_EQ(users, (QStringList{"All User", "admin", "op1", "op2"}));
    EXPECT_EQ(shown.size(), 3 * kLogsADay);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "oldest first";
    EXPECT_EQ(kind, "Local Log");
    EXPECT_EQ(viewed, shown);
    EXPECT_EQ(viewedContents, contents);
}

namespace {

// The folder a file dialog shows, as an absolute path without a closing slash.
QString Shown(QFileDialog* dialog)
{
    return QDir::cleanPath(dialog->directory().absolutePath());
}

// The nearest folder of path that is there.
QString NearestFolder(QString path)
{
    while (!QFileInfo(path).isDir())
        path = QFileInfo(path).path();
    return QDir::cleanPath(path);
}

}  // namespace

// Open Video File's chooser and the log backup's path chooser start in the
// client's own folders, not where the client was started from; a path typed
// in the backup field is the file written.
TEST_F(LocalLogClientTest, TheVideoFileAndLogBackupChoosersStartInTheClientsOwnFolders)
{
    LogSiteBusiness business("admin");
    enum Stage { Waiting, Player, VideoChooser, Panel, Page, Rows, Backup, BackupChooser, Typing, Written, Done };
    ClientStages<Stage> stages(Waiting);
    const QString home = QDir::cleanPath(QString::fromStdString(m_dir.Dir()));
    const QString typed = QString::fromStdString(m_dir.File("typed-logs.xml"));
    QString videoFolder, videoExpected, backupFolder, backupExpected, backupTitle;
    bool typable = false;

    EXPECT_EQ(RunClient(
                  business, 20,
                  [&]() {
                      CMainWindow* window = PassWindow(stages, Waiting, Done);
                      if (!window)
                          return;
                      QWidget* modal = QApplication::activeModalWidget();
                      auto* chooser = qobject_cast<QFileDialog*>(modal);
                      auto* page = window->findChild<CLocalLogWidget*>();
                      switch (stages.Current()) {
                      case Waiting:
                          if (!ShowPage(window, qZelvio::struFrameTypeData::ControlPanel) || !stages.Stood(500))
                              return;
                          window->findChild<CWindowTitle*>()->RunCommand(CWindowTitle::OpenVideoFile);
                          stages.Next(Player);
                          return;
                      case Player: {
                          auto* player = window->findChild<CBasePlayWnd*>();
                          auto* open = player ? player->findChild<QAbstractButton*>(QStringLiteral("m_pBtnPath")) : nullptr;
                          if (!open || !open->isVisible())
                              return;
                          videoExpected = NearestFolder(GetRecordPath());
                          ClickSoon(open);
                          stages.Next(VideoChooser);
                          return;
                      }
                      case VideoChooser:
                          if (!chooser)
                              return;
                          videoFolder = Shown(chooser);
                          chooser->reject();
                          window->findChild<CBasePlayWnd*>()->close();
                          stages.Next(Panel);
                          return;
                      case Panel:
                          if (!modal && ClickTile(window, qZelvio::struFrameTypeData::LocalLogSearch))
                              stages.Next(Page);
                          return;
                      case Page: {
                          QStringList users;
                          if (SearchOnPage(page, users))
                              stages.Next(Rows);
                          return;
                      }
                      case Rows:
                          if (!Result(page, 3 * kLogsADay))
                              return;
                          ClickSoon(Named<QPushButton>(page, "pBackupBtn"));
                          stages.Next(Backup);
                          return;
                      case Backup:
                          if (auto* dialog = qobject_cast<CLogBackup*>(modal); dialog && dialog->isVisible()) {
                              auto* box = Named<CPathComboBox>(dialog, "pBackcBox");
                              const QString share = home + QStringLiteral("/Share");
                              backupExpected = QFileInfo(share).isDir() ? share : home;
                              // The arrow at the field's right end, as a hand opens the chooser.
                              QTimer::singleShot(0, box, [box] {
                                  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                                                    QPoint(box->width() - 6, box->height() / 2));
                              });
                              stages.Next(BackupChooser);
                          }
                          return;
                      case BackupChooser:
                          if (!chooser)
                              return;
                          backupFolder = Shown(chooser);
                          backupTitle = chooser->windowTitle();
                          chooser->reject();
                          stages.Next(Typing);
                          return;
                      case Typing: {
                          auto* dialog = qobject_cast<CLogBackup*>(modal);
                          if (!dialog)
                              return;
                          QLineEdit* field = Named<CPathComboBox>(dialog, "pBackcBox")->lineEdit();
                          typable = field != nullptr;
                          if (!field) {
                              dialog->reject();
                              stages.Finish(Done, window);
                              return;
                          }
                          field->clear();
                          QTest::keyClicks(field, typed);
                          ClickSoon(Named<QPushButton>(dialog, "m_pConfirmBtn"));
                          stages.Next(Written);
                          return;
                      }
                      case Written:
                          if (modal || !QFile::exists(typed))
                              return;
                          stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  {}, [](QWidget* modal) { return PageDialog(modal) || qobject_cast<QFileDialog*>(modal); }),
              0);
    EXPECT_TRUE(videoExpected.startsWith(home)) << videoExpected.toStdString();
    EXPECT_EQ(videoFolder, videoExpected);
    EXPECT_EQ(backupTitle, QStringLiteral("Select Log Backup File"));
    EXPECT_EQ(backupFolder, backupExpected);
    EXPECT_TRUE(typable);
    EXPECT_TRUE(QFile::exists(typed));
}

TEST_F(LocalLogClientTest, AnOperatorFindsOnlyHisOwnLogs)
{
    LogSiteBusiness business("op1");
    enum Stage { Waiting, Page, Rows, Done };
    ClientStages<Stage> stages(Waiting);
    QStringList users, owners;

    EXPECT_EQ(RunClient(
                  business, 20,
                  [&]() {
                      CMainWindow* window = PassWindow(stages, Waiting, Done);
                      if (!window)
                          return;
                      auto* page = window->findChild<CLocalLogWidget*>();
                      switch (stages.Current()) {
                      case Waiting:
                          if (ShowPage(window, qZelvio::struFrameTypeData::LocalLogSearch))
                              stages.Next(Page);
                          return;
                      case Page:
                          if (SearchOnPage(page, users))
                              stages.Next(Rows);
                          return;
                      case Rows: {
                          CTableView* table = Result(page, 1);
                          if (!table || !stages.Stood(300))
                              return;
                          owners = RowsOf(table->model(), 3);
                          // An operator may not close the client: the super user does.
                          Zelvio::CUserMgr::Instance()->Login("admin", PasswordOf("admin"));
                          stages.Finish(Done, window);
                          return;
                      }
                      case Done:
                          return;
                      }
                  },
                  {}, PageDialog),
              0);
    EXPECT_EQ(users, QStringList{"op1"});
    EXPECT_EQ(owners.size(), kLogsADay);
    EXPECT_EQ(owners.count("op1"), owners.size());
}

namespace {

// The day the fields start from: its day is the 31st, a full section.
const QDate kTypingDay(2026, 12, 31);

// Into every section of both time fields ("2026-12-31 23:59:59": the year at
// 0 to 4, the month at 5 to 7, the day at 8 to 10, the hour at 11 to 13, the
// minute at 14 to 16, the second at 17 to 19), the click leaving the cursor
// inside a section, after it or before it; and into the time editor of Stop
// Time's drop-down ("23:59:59").
const TypedDate kLocalLogTyping[] = {
    { "pEndTime", 9, "30", "2026-12-30 23:59:59" },
    { "pEndTime", 10, "30", "2026-12-30 23:59:59" },
    { "pEndTime", 8, "30", "2026-12-30 23:59:59" },
    { "pEndTime", 6, "10", "2026-10-31 23:59:59" },
    { "pEndTime", 2, "2025", "2025-12-31 23:59:59" },
    { "pEndTime", 13, "12", "2026-12-31 12:59:59" },
    { "pEndTime", 15, "34", "2026-12-31 23:34:59" },
    { "pEndTime", 19, "56", "2026-12-31 23:59:56" },
    { "pStartTime", 9, "30", "2026-12-30 00:00:00" },
    { "pStartTime", 7, "07", "2026-07-31 00:00:00" },
    { "pStartTime", 4, "2027", "2027-12-31 00:00:00" },
    { "pStartTime", 12, "08", "2026-12-31 08:00:00" },
    { "pStartTime", 16, "45", "2026-12-31 00:45:00" },
    { "pStartTime", 18, "30", "2026-12-31 00:00:30" },
    { "popup", 1, "12", "12:59:59" },
    { "popup", 0, "12", "12:59:59" },
    { "popup", 5, "07", "23:07:59" },
    { "popup", 6, "30", "23:59:30" },
};

}  // namespace

// A date or time typed into the page's Start Time and Stop Time, where a
// click left the cursor in a section, is taken: the day "31" clicked into and
// "30" typed gives the 30th, and so for every other section, and for the time
// editor of the drop-down, whose confirmed time Stop Time then shows.
TEST_F(LocalLogClientTest, ADateTypedWhereAClickLeftTheCursorIsTakenInEverySection)
{
    LogSiteBusiness business("admin");
    enum Stage { Waiting, Panel, Page, Typing, Confirmed, Done };
    ClientStages<Stage> stages(Waiting);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with XTest";
    CLocalLogWidget* page = nullptr;
    bool opened = false;
    DateTypingSteps typing(input, { std::begin(kLocalLogTyping), std::end(kLocalLogTyping) },
                           [&](const TypedDate& c) -> QDateTimeEdit* {
                               auto* stop = Named<CDateTimeEdit>(page, "pEndTime");
                               if (QLatin1String(c.field) != QLatin1String("popup")) {
                                   auto* field = Named<CDateTimeEdit>(page, c.field);
                                   field->setDateTime(QDateTime(kTypingDay, field == stop ? QTime(23, 59, 59)
                                                                                         : QTime(0, 0, 0)));
                                   return field;
                               }
                               if (!opened) {
                                   stop->setDateTime(QDateTime(kTypingDay, QTime(23, 59, 59)));
                                   Keep(XScreen(), QStringLiteral("local-log-typed-dates.png"));
                                   input.Click(stop, DropDownArrow(stop));
                                   opened = true;
                               }
                               if (!stop->Popup() || !stop->Popup()->isVisible())
                                   return nullptr;
                               stop->Popup()->TimeEdit()->setTime(QTime(23, 59, 59));
                               return stop->Popup()->TimeEdit();
                           });
    QString confirmed;

    EXPECT_EQ(RunClient(
                  business, 20,
                  [&]() {
                      CMainWindow* window = PassWindow(stages, Waiting, Done);
                      if (!window)
                          return;
                      page = window->findChild<CLocalLogWidget*>();
                      switch (stages.Current()) {
                      case Waiting:
                      case Panel:
                          if (PageTileClicked(stages, window, Waiting, Panel))
                              stages.Next(Page);
                          return;
                      case Page:
                          if (page && page->isVisible() && stages.Stood(300))
                              stages.Next(Typing);
                          return;
                      case Typing: {
                          if (!typing.Step(stages))
                              return;
                          auto* stop = Named<CDateTimeEdit>(page, "pEndTime");
                          Keep(XScreen(), QStringLiteral("local-log-typed-time.png"));
                          if (stop->Popup() && stop->Popup()->isVisible())
                              input.Click(stop->Popup()->ConfirmButton());
                          stages.Next(Confirmed);
                          return;
                      }
                      case Confirmed: {
                          auto* stop = Named<CDateTimeEdit>(page, "pEndTime");
                          if (stop->Popup() && stop->Popup()->isVisible() && !stages.Stood(3000))
                              return;
                          confirmed = stop->text();
                          stages.Finish(Done, window);
                          return;
                      }
                      case Done:
                          return;
                      }
                  },
                  {}, PageDialog),
              0);
    typing.Expect();
    EXPECT_EQ(confirmed, QStringLiteral("2026-12-31 23:59:30"))
        << "the drop-down's typed time reaches Stop Time";
}

namespace {

// Where the result table's last row and the page stand, in the main window,
// after the table was scrolled to its end; and where the alarm panel begins.
struct BottomSeen {
    QString when;
    bool lastRowInView = false;
    int lastRowBottom = 0;
    int pageBottom = 0;
    int panelTop = 0;
    int panelBottom = 0;
    int windowBottom = 0;
};

BottomSeen SeeBottom(CMainWindow* window, CLocalLogWidget* page, CTableView* table, const QString& when)
{
    BottomSeen seen;
    seen.when = when;
    const QModelIndex last = table->model()->index(table->model()->rowCount() - 1, 0);
    const QRect row = table->visualRect(last);
    seen.lastRowInView = row.isValid() && table->viewport()->rect().contains(row);
    seen.lastRowBottom = table->viewport()->mapTo(window, row.bottomLeft()).y();
    seen.pageBottom = page->mapTo(window, page->rect().bottomLeft()).y();
    CAlarmEvent* panel = window->AlarmPanel();
    seen.panelTop = window->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))).y();
    seen.panelBottom = window->mapFromGlobal(panel->mapToGlobal(panel->rect().bottomLeft())).y();
    seen.windowBottom = window->rect().bottom();
    return seen;
}

QAbstractButton* ShowHideList(CMainWindow* window)
{
    return window->AlarmPanel()->findChild<QAbstractButton*>(QStringLiteral("btnShowHideContent"));
}

}  // namespace

// The alarm panel's open list takes its room from the page above instead of
// covering the page's last rows: with more rows than fit, the table scrolls
// to its last row and that row, like the whole page, ends above the panel,
// also after the window or the panel changed height; closed again, the page
// takes the room back.
class AlarmStripClientTest : public ClientRunTest {};

TEST_F(AlarmStripClientTest, ThePageAboveTheOpenAlarmListEndsWhereThePanelBegins)
{
    LogSiteBusiness business("admin");
    enum Stage { Waiting, Panel, Page, Rows, Opened, Taller, PanelTaller, Closed, Done };
    ClientStages<Stage> stages(Waiting);
    QStringList users;
    std::vector<BottomSeen> seen;
    int pageBottomBefore = -1;
    int closedPageBottom = -1;
    int widthWithPage = -1;
    constexpr int kTaller = 120;

    EXPECT_EQ(RunClient(
                  business, 20,
                  [&]() {
                      CMainWindow* window = PassWindow(stages, Waiting, Done);
                      if (!window)
                          return;
                      auto* page = window->findChild<CLocalLogWidget*>();
                      CTableView* table = page ? Named<CTableView>(page, "pLocalLogTreeView") : nullptr;
                      // Each look waits for the layouts and the panel's placement.
                      const bool settled = stages.Stood(300);
                      switch (stages.Current()) {
                      case Waiting:
                          // Fewer rows fit than the search finds.
                          if (ShowPage(window, qZelvio::struFrameTypeData::ControlPanel, QSize(1024, 600)))
                              stages.Next(Panel);
                          return;
                      case Panel:
                          if (ClickTile(window, qZelvio::struFrameTypeData::LocalLogSearch))
                              stages.Next(Page);
                          return;
                      case Page:
                          if (SearchOnPage(page, users))
                              stages.Next(Rows);
                          return;
                      case Rows:
                          if (!Result(page, 3 * kLogsADay) || !settled)
                              return;
                          pageBottomBefore = page->mapTo(window, page->rect().bottomLeft()).y();
                          widthWithPage = window->width();
                          ClickSoon(ShowHideList(window));
                          stages.Next(Opened);
                          return;
                      case Opened:
                          table->scrollToBottom();
                          if (!window->AlarmPanel()->IsRaise() || !settled)
                              return;
                          seen.push_back(SeeBottom(window, page, table, QStringLiteral("list opened")));
                          window->resize(window->width(), window->height() + kTaller);
                          stages.Next(Taller);
                          return;
                      case Taller:
                          table->scrollToBottom();
                          if (!settled)
                              return;
                          seen.push_back(SeeBottom(window, page, table, QStringLiteral("window taller")));
                          window->AlarmPanel()->setFixedHeight(CAlarmEvent::kRaisedHeight + 90);
                          stages.Next(PanelTaller);
                          return;
                      case PanelTaller:
                          table->scrollToBottom();
                          if (!settled)
                              return;
                          seen.push_back(SeeBottom(window, page, table, QStringLiteral("panel taller")));
                          ClickSoon(ShowHideList(window));
                          stages.Next(Closed);
                          return;
                      case Closed:
                          if (window->AlarmPanel()->IsRaise() || !settled)
                              return;
                          closedPageBottom = page->mapTo(window, page->rect().bottomLeft()).y();
                          stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  {}, PageDialog),
              0);
    // The page's search fields fit the least window the client is made for:
    // it did not widen the window past a screen 1024 pixels wide.
    EXPECT_EQ(widthWithPage, 1024);
    ASSERT_EQ(seen.size(), 3u);
    for (const BottomSeen& one : seen) {
        SCOPED_TRACE(one.when.toStdString());
        EXPECT_TRUE(one.lastRowInView) << "the table's scroll bar reaches its last row";
        EXPECT_LT(one.lastRowBottom, one.panelTop) << "the last row is not under the panel";
        EXPECT_EQ(one.pageBottom + 1, one.panelTop) << "the page ends where the panel begins";
        EXPECT_EQ(one.panelBottom + 1, one.windowBottom) << "the panel stands on the window's bottom border";
    }
    EXPECT_EQ(seen[1].pageBottom - seen[0].pageBottom, kTaller);
    EXPECT_EQ(seen[1].pageBottom - seen[2].pageBottom, 90) << "the taller panel took its room from the page";
    // Closed, the list gives its room back: the page ends above the strip.
    EXPECT_EQ(closedPageBottom, pageBottomBefore + kTaller);
}

// The control panel above the open alarm list gets less height: each tile's
// label shows whole, its second line too, in the first start's window and in
// the window at its least height.
TEST_F(AlarmStripClientTest, TheControlPanelsLabelsShowWholeAboveTheOpenAlarmList)
{
    LogSiteBusiness business("admin");
    enum Stage { Waiting, Panel, Opened, Least, Done };
    ClientStages<Stage> stages(Waiting);
    struct Seen {
        int windowHeight = 0;
        int panelHeight = 0;
        QStringList cut;
        bool scrolls = false;
    };
    std::vector<Seen> seen;

    EXPECT_EQ(RunClient(
                  business, 20,
                  [&]() {
                      CMainWindow* window = PassWindow(stages, Waiting, Done);
                      if (!window)
                          return;
                      auto* panel = window->findChild<CControlPanelFrame*>();
                      const bool settled = stages.Stood(300);
                      auto look = [&]() {
                          const QScrollBar* bar = panel->findChild<QScrollArea*>()->verticalScrollBar();
                          seen.push_back({ window->height(), panel->height(), CutTexts(*panel),
                                           bar->isVisible() && bar->maximum() > 0 });
                      };
                      switch (stages.Current()) {
                      case Waiting:
                          if (ShowPage(window, qZelvio::struFrameTypeData::ControlPanel, QSize(1024, 768)))
                              stages.Next(Panel);
                          return;
                      case Panel:
                          if (!panel || !panel->isVisible() || !settled)
                              return;
                          ClickSoon(ShowHideList(window));
                          stages.Next(Opened);
                          return;
                      case Opened:
                          if (!window->AlarmPanel()->IsRaise() || !settled)
                              return;
                          look();
                          Keep(Grab(*window), QStringLiteral("cp-alarm-list.png"));
                          window->resize(window->width(), 1);
                          stages.Next(Least);
                          return;
                      case Least:
                          if (!settled)
                              return;
                          look();
                          stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  {}, PageDialog),
              0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].windowHeight, 768);
    EXPECT_LT(seen[1].windowHeight, 768);
    // The first start's window shows the tiles and the tip strip without
    // scrolling; lower, the page scrolls to them.
    EXPECT_FALSE(seen[0].scrolls);
    EXPECT_TRUE(seen[1].scrolls);
    for (const Seen& one : seen) {
        SCOPED_TRACE(QString("window %1 high, panel %2").arg(one.windowHeight).arg(one.panelHeight).toStdString());
        EXPECT_TRUE(one.cut.isEmpty()) << one.cut.join("\n").toStdString();
    }
}
