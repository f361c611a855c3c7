// Editing the electronic map: the map, hotspot and hot-region dialogs, and
// the page adding, changing, removing and taking dropped items.
#include "EMapPageFixture.h"

#include "DBFileSupport.h"
#include "Dialog/CWarningDlg.h"
#include "ElectronicMap/CEMapAddHotspot.h"
#include "ElectronicMap/CEMapAddMap.h"
#include "ElectronicMap/CEMapAddRegion.h"
#include "Public/CComboBox.h"
#include "Public/CPathComboBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CTableView.h"
#include "ToolTip/CToolTip.h"

#include "Public/CErrorImpl.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CSingleton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <memory>

using namespace ZelvioTest;

namespace {

// The texts of the dialog table's first column, and which rows are checked.
QStringList Rows(const CEMapMarkDialog& dialog)
{
    QStringList rows;
    for (int row = 0; row < dialog.RowCount(); ++row) {
        const QStandardItem* item = dialog.TableModel()->item(row, 0);
        // A checked row reads like "[x] Yard map" and an unchecked one just "Yard map", so one
        // list comparison covers offer, order and check marks.
        rows << (item->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QString()) + item->text();
    }
    return rows;
}

void Check(CEMapMarkDialog& dialog, int row)
{
    // Sets the mark in the model directly and leaves the others alone, so several rows can be
    // checked. OnTableClicked takes the path of a click instead, which in the hot-region dialog
    // moves the mark.
    dialog.TableModel()->item(row, 0)->setCheckState(Qt::Checked);
}

// Runs the action while answering every message box with OK; the number of
// boxes that came up.
int AnsweringOk(const std::function<void()>& action)
{
    int asked = 0;
    // The action blocks while a box is up, so the answer has to come from a timer that fires
    // inside the box's own event loop. The timer dies on return, before the counter its handler
    // refers to.
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&asked]() {
        // Other modal windows are left open, and the action would then never return. Use this only
        // for actions that open nothing but message boxes.
        if (auto* box = qobject_cast<CWarningDlg*>(QApplication::activeModalWidget())) {
            ++asked;
            // 1 is the result the box gives for its confirm button.
            box->done(1);
        }
    });
    timer.start();
    action();
    return asked;
}

class EMapEditTest : public EMapPageTest {
public:
    void TearDown() override
    {
        // The tip is shared by the whole program, so one left showing would be read by the next
        // test.
        CToolTip::HideTipImmediately();
        EMapPageTest::TearDown();
    }
    // The e-map operation-log types written so far, sorted.
    std::vector<int> EMapLogs() const
    {
        // group_concat over no rows gives NULL, which coalesce turns into an empty string.
        const std::string listed = ScalarSQL(m_dir.File("ZorIvo.db"),
            "SELECT coalesce(group_concat(LogType), '') FROM TLog_Operation WHERE LogType BETWEEN 1500 AND 1508");
        std::vector<int> types;
        // Without SkipEmptyParts an empty list would split into one empty part and come out as
        // type 0 instead of nothing.
        for (const QString& type : QString::fromStdString(listed).split(',', Qt::SkipEmptyParts))
            types.push_back(type.toInt());
        // group_concat promises no order, so tests can compare the types and how often each
        // occurs, but not their sequence.
        std::sort(types.begin(), types.end());
        return types;
    }
    // In a group with a map the cameras start at row 1: CameraRow(0, 1) is m_a and CameraRow(0, 2)
    // is m_b in the hall.
    QModelIndex CameraRow(int group, int row) { return Model()->index(row, 0, GroupRow(group)); }
    // The hall's map, shown in edit mode after the setup put items on it.
    HEmap EditHall(const std::function<void(const HEmap&)>& setup = {})
    {
        HEmap map = MapOn(m_hall, Picture("hall.png", 800, 600), 1.0, false);
        map->SetName("Hall map");
        // An empty std::function is false, so without a setup the map simply stays bare.
        if (setup)
            setup(map);
        // The group is chosen only after the setup, so the page builds its items from a finished
        // map. Edit mode comes last because it applies to the map that is shown.
        Choose(GroupRow(0));
        Page().on_m_pBtnEditEMap_clicked();
        return map;
    }
};

}  // namespace

// ---- the dialogs

TEST_F(EMapEditTest, TheMapDialogRefusesBlankNamesMissingFilesAndNonPictures)
{
    const QString picture = QString::fromStdString(Picture("plan.png", 40, 30));
    const QString text = QString::fromStdString(m_dir.File("notes.png"));
    // The name ends in .png but the content is text, so only an attempt to load it can refuse it.
    std::ofstream(text.toStdString()) << "not a picture";
    // A picture that is there, in folders too deep for the map to keep its path.
    const QString deepFolder = QString::fromStdString(m_dir.File(std::string(120, 'd') + "/" + std::string(120, 'e')));
    ASSERT_TRUE(QDir().mkpath(deepFolder));
    const QString deep = deepFolder + QStringLiteral("/plan.png");
    ASSERT_TRUE(QFile::copy(picture, deep));
    // A refusal speaks either through the tip or through the toast, never both. The toast is used
    // only when the file exists but cannot be loaded.
    struct Case {
        const char* name;
        QString path;
        QString tip;
        QString toast;
        bool accepted;
    } cases[] = {
        {"   ", picture, "Name cannot be empty.", "", false},
        {"Hall", "", "File path cannot be empty.", "", false},
        {"Hall", QString::fromStdString(m_dir.File("gone.png")), "This file is not exist.", "", false},
        {"Hall", text, "", "Load map file failed.", false},
        {"Hall", deep, "The file path is too long.", "", false},
        {"  Hall  ", picture, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.path.toStdString()));
        // Tip and toast are shared by all dialogs, so both are cleared before each case. Otherwise
        // the message of one case would still be there for the next.
        CToolTip::HideTipImmediately();
        delete CInformationDlg::Instance();
        CEMapAddMap dialog;
        // Shown first, because a refused dialog is recognised below by being still visible.
        dialog.show();
        dialog.SetMapName(QString::fromLatin1(c.name));
        dialog.SetMapFilePath(c.path);
        // Return in the name field runs the checks of the confirm button.
        QTest::keyClick(dialog.findChild<CValidateLineEdit*>("m_pEditName"), Qt::Key_Return);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        // A hidden tip counts as no tip, whatever text it last had.
        EXPECT_EQ(CToolTip::isVisible() ? CToolTip::text() : QString(), c.tip);
        EXPECT_EQ(Toast(), c.toast);
        if (c.accepted) {
            // The blanks around the map's name are cut off. The hotspot dialog differs: it refuses
            // a name of blanks only but keeps a leading blank, as " Desk 2" shows in the next
            // test.
            EXPECT_EQ(dialog.GetMapName(), QStringLiteral("Hall"));
            EXPECT_EQ(dialog.GetMapFilePath(), picture);
        }
    }
    CEMapAddMap twice;
    twice.SetMapFilePath("x");
    twice.SetMapFilePath("x");
    // A path already in the list is not added a second time.
    EXPECT_EQ(twice.findChild<CPathComboBox*>("m_pComboPath")->count(), 1);
}

TEST_F(EMapEditTest, TheHotspotDialogOffersTheGroupsFreeCamerasAndItsOwn)
{
    HEmap map = MapOn(m_hall, Picture("hall.png", 400, 300));
    QWidget page;
    QModelIndex hall = GroupRow(0);
    {
        CEMapAddHotspot dialog(&page);
        // The third argument decides the mode: the group's own index means adding, a camera's
        // index means modifying the hotspot of that camera.
        ASSERT_TRUE(dialog.AddCamerasToTable(Model(), hall, hall));
        EXPECT_EQ(Rows(dialog), (QStringList{QString::fromStdString(Name(m_a)), QString::fromStdString(Name(m_b))}));
        // A colour cell set to Blue colours that entry alone.
        dialog.TableModel()->item(1, 2)->setText(dialog.PaletteTexts()[5]);
        // Called by hand, since writing the item's text directly does not go through the cell's
        // editor.
        dialog.OnComboBoxTextChanged(dialog.TableModel()->index(1, 2));
        Check(dialog, 1);
        dialog.OnClickedOKBtn();
        ASSERT_EQ(dialog.m_mapAddHotspot.size(), 1);
        EXPECT_EQ(dialog.m_mapAddHotspot.first().colour, QColor(55, 85, 240));
        // The dialog counts from 0 and the tree's cameras from 1, so table row 1 is tree row 2.
        // The result has to carry the tree's index.
        EXPECT_EQ(dialog.m_mapAddHotspot.first().index, CameraRow(0, 2));
    }
    SpotOn(map, m_a, "Door", 10, 10);
    SpotOn(map, m_b, "Desk", 20, 20);
    // The dialog reads the tree's model, so pending changes are run first and the model knows of
    // both hotspots.
    QCoreApplication::processEvents();
    {
        CEMapAddHotspot dialog(&page);
        EXPECT_FALSE(dialog.AddCamerasToTable(Model(), hall, hall)) << "all cameras have hotspots";
        EXPECT_EQ(dialog.RowCount(), 0);
    }
    // Modify: the own camera although it has a hotspot, not the other one.
    CEMapAddHotspot dialog(&page);
    QModelIndex own = CameraRow(0, 2);
    ASSERT_TRUE(dialog.AddCamerasToTable(Model(), hall, own));
    // This colour is not in the palette. The box falls back to its first entry, yet the exact
    // colour must survive OK when the user does not touch the box, as checked at the end.
    dialog.SetColorAndIcon(QColor(1, 2, 3), 0);
    dialog.ModifyHotspotName(Model(), own, "Desk");
    dialog.show();
    EXPECT_TRUE(dialog.IsModify());
    EXPECT_EQ(Rows(dialog), QStringList{"[x] " + QString::fromStdString(Name(m_b))});
    EXPECT_EQ(dialog.GetHotspotName(), QStringLiteral("Desk"));
    EXPECT_EQ(dialog.findChild<CComboBox*>("m_pcomboBoxColor")->currentIndex(), 0) << "shows Green";
    // A keyboard toggle that leaves nothing checked keeps the own camera.
    dialog.TableModel()->item(0, 0)->setCheckState(Qt::Unchecked);
    dialog.findChild<CValidateLineEdit*>("m_pEditHotspotName")->setText("   ");
    dialog.OnClickedOKBtn();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(CToolTip::text(), QStringLiteral("Name cannot be empty."));
    dialog.findChild<CValidateLineEdit*>("m_pEditHotspotName")->setText(" Desk 2");
    dialog.OnClickedOKBtn();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetHotspotName(), QStringLiteral(" Desk 2"));
    EXPECT_EQ(dialog.GetHotspotColor(), QColor(1, 2, 3));
    ASSERT_EQ(dialog.m_mapAddHotspot.size(), 1);
    EXPECT_EQ(dialog.m_mapAddHotspot.first().index, own);
}

// A camera's colour cell opens a box of the palette, and its mark name cell
// a field that drops each character a file name may not hold and every
// byte past the name's limit, as the dialog's own name field does.
TEST_F(EMapEditTest, TheHotspotTablesCellsOpenThePaletteAndKeepTheNameRules)
{
    MapOn(m_hall, Picture("hall.png", 400, 300));
    QWidget page;
    CEMapAddHotspot dialog(&page);
    QModelIndex hall = GroupRow(0);
    ASSERT_TRUE(dialog.AddCamerasToTable(Model(), hall, hall));
    auto* table = dialog.findChild<CTableView*>("m_pTableCameras");
    ASSERT_NE(table, nullptr);
    // Asks the table's delegate for a cell's editor without opening it on screen. The editor is a
    // child of the viewport but is owned by the returned pointer. It goes before the dialog does,
    // and a deleted widget takes itself off its parent, so nothing is deleted twice.
    const auto editor = [&](int column) {
        QStyleOptionViewItem cell;
        cell.rect = QRect(0, 0, 120, 24);
        return std::unique_ptr<QWidget>(
            table->itemDelegate()->createEditor(table->viewport(), cell, dialog.TableModel()->index(0, column)));
    };

    const std::unique_ptr<QWidget> colour = editor(2);
    auto* box = qobject_cast<QComboBox*>(colour.get());
    ASSERT_NE(box, nullptr) << "the colour cell opens " << colour->metaObject()->className();
    QStringList entries;
    for (int item = 0; item < box->count(); ++item)
        entries << box->itemText(item);
    EXPECT_EQ(entries, QStringList(dialog.PaletteTexts().begin(), dialog.PaletteTexts().end()));
    // An untouched row starts with the first colour of the palette.
    EXPECT_EQ(box->currentText(), dialog.PaletteTexts().value(0));

    // In the second name "/", ":" and "?" are dropped and typing goes on after each. The third is
    // six characters over the limit, and as "x" takes one byte, exactly kNameBytes of them remain.
    const struct {
        QString typed;
        QString kept;
    } names[] = {
        { QStringLiteral("Door 2"), QStringLiteral("Door 2") },
        { QStringLiteral("Door/2:east?"), QStringLiteral("Door2east") },
        { QString(CEMapMarkDialog::kNameBytes + 6, QLatin1Char('x')), QString(CEMapMarkDialog::kNameBytes, QLatin1Char('x')) },
    };
    for (const auto& name : names) {
        const std::unique_ptr<QWidget> field = editor(1);
        auto* edit = qobject_cast<QLineEdit*>(field.get());
        ASSERT_NE(edit, nullptr);
        // Removes any text the editor starts with, so only the typed characters are compared.
        edit->clear();
        // Typed key by key, because QLineEdit::setText does not ask a validator.
        QTest::keyClicks(edit, name.typed);
        EXPECT_EQ(edit->text(), name.kept) << name.typed.toStdString();
    }
}

// Names of one device's cameras differ at their end: the dialog widens its
// columns, and itself, until every name reads whole.
TEST_F(EMapEditTest, TheHotspotDialogShowsTheCamerasNamesWhole)
{
    // The two names share a long beginning and differ only in "east" and "west", so a name cut
    // short at its end would not tell the cameras apart.
    ASSERT_TRUE(m_a->SetName("Lobby DVR_Camera01 east entrance") && m_b->SetName("Lobby DVR_Camera01 west entrance"));
    // Makes the tree's model read the cameras again, so that it holds the new names.
    CModelManager::Instance()->Refill();
    HEmap map = MapOn(m_hall, Picture("hall.png", 400, 300));
    QWidget page;
    CEMapAddHotspot dialog(&page);
    QModelIndex hall = GroupRow(0);
    ASSERT_TRUE(dialog.AddCamerasToTable(Model(), hall, hall));
    ASSERT_EQ(dialog.RowCount(), 2);
    dialog.show();
    ASSERT_TRUE(WaitForUi([&] { return dialog.isVisible(); }));
    QCoreApplication::processEvents();
    auto* table = dialog.findChild<CTableView*>("m_pTableCameras");
    ASSERT_NE(table, nullptr);
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        // The tree view narrows sizeHintForColumn to protected, while the base class has it
        // public. The cast only gets past that: the call is virtual and still runs the view's own
        // version.
        EXPECT_GE(table->columnWidth(column), static_cast<QAbstractItemView*>(table)->sizeHintForColumn(column));
    }
    // Wide columns alone could be had by letting the table scroll sideways. This asks that the
    // dialog itself has grown with them.
    EXPECT_LE(table->header()->length(), table->viewport()->width()) << "every column in sight";
    ExpectTextsFit(dialog);
}

TEST_F(EMapEditTest, TheHotRegionDialogOffersOtherGroupsMapsNotYetLinked)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 400, 300));
    HEmap yard = MapOn(m_yard, Picture("yard.png", 400, 300));
    HEmap empty = MapOn(m_empty, Picture("empty.png", 400, 300));
    hall->SetName("Hall map");
    yard->SetName("Yard map");
    empty->SetName("Empty map");
    QWidget page;
    QModelIndex hallRow = GroupRow(0);
    {
        CEMapAddRegion dialog(&page);
        // An empty name means adding a region; the name of a map, as further down, means modifying
        // the region that leads to it.
        ASSERT_TRUE(dialog.AddMapsToTable(Model(), hallRow, QString()));
        EXPECT_EQ(Rows(dialog), (QStringList{"Yard map", "Empty map"})) << "never the own map";
    }
    // The yard's map is linked from the empty group's: not offered to the hall.
    ZoneOn(empty, yard, "To the yard", 5, 5);
    // Lets the tree's model take in the new link before the next dialog reads it.
    QCoreApplication::processEvents();
    {
        CEMapAddRegion dialog(&page);
        ASSERT_TRUE(dialog.AddMapsToTable(Model(), hallRow, QString()));
        EXPECT_EQ(Rows(dialog), QStringList{"Empty map"});
    }
    // Modify a link to the yard: offered and checked; another row's click
    // checks that one alone and names it.
    CEMapAddRegion dialog(&page);
    // The yard's map is linked and would be left out, as just seen. Passing its name makes the one
    // exception.
    ASSERT_TRUE(dialog.AddMapsToTable(Model(), hallRow, "Yard map"));
    dialog.SetModifyHotRegion("Yard map", "Out");
    EXPECT_EQ(Rows(dialog), (QStringList{"[x] Yard map", "Empty map"}));
    EXPECT_EQ(dialog.GetHotRegionName(), QStringLiteral("Out"));
    dialog.OnTableClicked(dialog.TableModel()->index(1, 0));
    EXPECT_EQ(Rows(dialog), (QStringList{"Yard map", "[x] Empty map"}));
    // The click also replaces the name "Out" with that of the chosen map, so a name the user wants
    // to keep has to be entered after choosing the map.
    EXPECT_EQ(dialog.GetHotRegionName(), QStringLiteral("Empty map"));
    dialog.OnClickedOKBtn();
    ASSERT_EQ(dialog.m_mapAddHotregion.size(), 1);
    EXPECT_EQ(dialog.m_mapAddHotregion.first().name, QStringLiteral("Empty map"));

    // Without other maps nothing is offered.
    QModelIndex yardRow = GroupRow(1);
    QModelIndex emptyRow = GroupRow(2);
    // Both rows were looked up beforehand. They are the rows of the groups, which stay when their
    // maps go.
    Model()->delMap(yardRow);
    Model()->delMap(emptyRow);
    CEMapAddRegion none(&page);
    // The hall's own map is the only one left and is never offered, so the dialog has no rows and
    // says so with false.
    EXPECT_FALSE(none.AddMapsToTable(Model(), hallRow, QString()));
}

// ---- the page

TEST_F(EMapEditTest, AddedCamerasLandTogetherLeftOfAndAboveTheViewsCentre)
{
    // The hall starts with two free cameras; a third makes it plain that all of them land on one
    // point.
    HStream third = m_hall->CreateStream(m_gate->GetChannel(3), End());
    ASSERT_FALSE(third.Empty());
    HEmap map = EditHall();
    // Armed before the button is clicked, since the click returns only after the dialog has
    // closed.
    AnswerNextModal<CEMapAddHotspot>([](CEMapAddHotspot* dialog) {
        for (int row = 0; row < dialog->RowCount(); ++row)
            Check(*dialog, row);
        dialog->OnClickedOKBtn();
    });
    Page().on_m_pBtnAddCamera_clicked();

    const QGraphicsView* view = Form().m_pViewMap;
    const double ratio = Page().GetZoomRatio();
    // Takes the view's centre into the map's own coordinates, then goes 45 left and, below, 50 up.
    // With a view 800 wide, the map at x = 100 and a zoom of 0.5, that is (400 - 100) / 0.5 - 45 =
    // 555.
    const int x = int((view->width() / 2 - Page().GetMapItem()->x()) / ratio - 45);
    const int y = int((view->height() / 2 - Page().GetMapItem()->y()) / ratio - 50);
    std::vector<HHotSpot> spots;
    map->GetAllHotSpots(spots);
    ASSERT_EQ(spots.size(), 3u);
    for (const HHotSpot& spot : spots) {
        EXPECT_EQ(spot->GetHotSpotData().XPos, x);
        EXPECT_EQ(spot->GetHotSpotData().YPos, y);
    }
    EXPECT_EQ(ShownHotspots().size(), 3);
    // One log entry for each camera, although a single dialog added all three.
    EXPECT_EQ(EMapLogs(), (std::vector<int>{1503, 1503, 1503}));
    // The last one added is the tree's current camera.
    EXPECT_EQ(Form().m_pGroupsTree->currentIndex(), CameraRow(0, 3));
}

// Takes the database's errors while it lives, as the client's application
// does.
class TakingErrors : public Zelvio::CErrorImpl {
public:
    // The manager gets a pointer to this object, so it has to be taken off again in the
    // destructor, before the object is gone.
    TakingErrors() { Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->AddErrorImpl(this); }
    ~TakingErrors() { Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->DelErrorImpl(this); }
    bool Receive(const Zelvio::CError*) override
    {
        ++taken;
        // True tells the manager that the error has been dealt with.
        return true;
    }
    int taken = 0;
};

TEST_F(EMapEditTest, HotspotsTheDatabaseRefusesLeaveTheMapAsItWas)
{
    // The first hotspot is stored before the trigger exists, as the trigger refuses every later
    // insert into the table.
    HEmap map = EditHall([this](const HEmap& hall) { SpotOn(hall, m_a, "Door", 120, 90); });
    ASSERT_EQ(ExecSQL(m_dir.File("ZorIvo.db"), "CREATE TRIGGER refuse BEFORE INSERT ON TInfo_HotSpot BEGIN "
                                               "SELECT RAISE(ABORT, 'refused'); END;"),
              "");
    // Lives to the end of the test, so it also takes the errors of the refused change below.
    TakingErrors errors;
    AnswerNextModal<CEMapAddHotspot>([](CEMapAddHotspot* dialog) {
        for (int row = 0; row < dialog->RowCount(); ++row)
            Check(*dialog, row);
        dialog->OnClickedOKBtn();
    });
    Page().on_m_pBtnAddCamera_clicked();
    EXPECT_GE(errors.taken, 1);
    std::vector<HHotSpot> spots;
    map->GetAllHotSpots(spots);
    // A refused hotspot must not remain in the map held in memory either: only the one from the
    // setup is there, on the page as well, and nothing is logged as done.
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0]->GetStream(), m_a);
    EXPECT_EQ(ShownHotspots(), QStringList{QStringLiteral("Door")});
    EXPECT_TRUE(EMapLogs().empty());

    // A change to another camera refused the same way keeps the old hotspot.
    Page().HotspotClicked(0, false);
    AnswerNextModal<CEMapAddHotspot>([](CEMapAddHotspot* dialog) {
        // When modifying, row 0 is the hotspot's own camera and row 1 the free one, here m_b.
        dialog->OnTableClicked(dialog->TableModel()->index(1, 0));
        dialog->OnClickedOKBtn();
    });
    Page().on_m_pBtnModifyCamera_clicked();
    map->GetAllHotSpots(spots);
    ASSERT_EQ(spots.size(), 1u);
    // Changing the camera stores a new hotspot, which is why the insert trigger also stops it. The
    // old one may only go once the new one is in, or a refusal would lose both.
    EXPECT_EQ(spots[0]->GetStream(), m_a);
    EXPECT_STREQ(spots[0]->GetHotSpotData().Name, "Door");
    EXPECT_EQ(ShownHotspots(), QStringList{QStringLiteral("Door")});
    EXPECT_TRUE(EMapLogs().empty());
}

TEST_F(EMapEditTest, ModifyingToAnotherCameraKeepsThePlaceAndCancelRestoresTheLook)
{
    HEmap map = EditHall([this](const HEmap& hall) { SpotOn(hall, m_a, "Door", 120, 90); });
    Page().HotspotClicked(0, false);
    CCameraNode* node = Page().GetCameraNodes()[0];
    // Remembered as the item shows it, since this is the look that Cancel has to bring back.
    const QColor before = node->GetBkColor();

    // The colour box recolours the item at once; Cancel puts it back.
    QColor during;
    AnswerNextModal<CEMapAddHotspot>([&during, node](CEMapAddHotspot* dialog) {
        dialog->findChild<CComboBox*>("m_pcomboBoxColor")->setCurrentIndex(5);
        // Read while the dialog is still open; after reject() the old colour is back and the
        // preview could no longer be seen.
        during = node->GetBkColor();
        dialog->reject();
    });
    Page().on_m_pBtnModifyCamera_clicked();
    EXPECT_EQ(during, QColor(55, 85, 240));
    EXPECT_EQ(node->GetBkColor(), before);

    AnswerNextModal<CEMapAddHotspot>([](CEMapAddHotspot* dialog) {
        dialog->OnTableClicked(dialog->TableModel()->index(1, 0));
        dialog->OnClickedOKBtn();
    });
    Page().on_m_pBtnModifyCamera_clicked();
    std::vector<HHotSpot> spots;
    map->GetAllHotSpots(spots);
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0]->GetStream(), m_b);
    // The new hotspot takes over the position of the old one, 120 and 90, but not its name: "Door"
    // gives way to the name of the new camera.
    EXPECT_EQ(spots[0]->GetHotSpotData().XPos, 120);
    EXPECT_EQ(spots[0]->GetHotSpotData().YPos, 90);
    EXPECT_EQ(ShownHotspots(), QStringList{QString::fromStdString(Name(m_b))});
    // The change of camera writes three log entries. The cancelled dialog before it writes none.
    EXPECT_EQ(EMapLogs(), (std::vector<int>{1503, 1504, 1505}));
    // The moved hotspot stays the current one, in the tree as on the map,
    // and can be modified or removed again at once.
    EXPECT_EQ(Form().m_pGroupsTree->currentIndex().data().toString(), QString::fromStdString(Name(m_b)));
    // The node found before the change is still the one shown: it is kept and given the other
    // camera, not replaced.
    EXPECT_TRUE(node->IsSelected());
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_Hotspot);
    EXPECT_TRUE(Form().m_pBtnModifyCamera->isEnabled());
    EXPECT_TRUE(Form().m_pRemoveHotspot->isEnabled());
}

TEST_F(EMapEditTest, RemovingAsksOnceForSeveralHotspotsAndAMapTakesItsItems)
{
    HEmap yard = MapOn(m_yard, Picture("yard.png", 400, 300));
    HEmap map = EditHall([this, &yard](const HEmap& hall) {
        SpotOn(hall, m_a, "Door", 10, 10);
        SpotOn(hall, m_b, "Desk", 200, 10);
        ZoneOn(hall, yard, "Out", 300, 300);
    });
    Page().HotspotClicked(0, false);
    // True adds to the selection where false would start a new one, so both hotspots are selected
    // now.
    Page().HotspotClicked(1, true);

    // Two hotspots, one question.
    EXPECT_EQ(AnsweringOk([this] { Page().on_m_pRemoveHotspot_clicked(); }), 1);
    std::vector<HHotSpot> spots;
    map->GetAllHotSpots(spots);
    EXPECT_TRUE(spots.empty());
    EXPECT_TRUE(ShownHotspots().isEmpty());
    // The region was not selected and stays until its map goes.
    EXPECT_EQ(Page().GetHotRegionCount(), 1);

    // Taken before the removal, so that the search afterwards needs nothing from the removed map.
    const unsigned int key = Key(map);
    EXPECT_EQ(AnsweringOk([this] { Page().on_m_pBtnRemoveMap_clicked(); }), 1);
    EXPECT_TRUE(Maps()->FindEmap(key).Empty());
    EXPECT_FALSE(MapShown());
    // One question still leaves one entry for each hotspot, hence 1505 twice. The list is sorted,
    // so it says nothing about which entry came first.
    EXPECT_EQ(EMapLogs(), (std::vector<int>{1502, 1505, 1505, 1508}));
}

TEST_F(EMapEditTest, WithoutTheRightOrInMapViewNothingOpens)
{
    HEmap map = EditHall([this](const HEmap& hall) { SpotOn(hall, m_a, "Door", 10, 10); });
    Choose(CameraRow(0, 1));
    Page().on_m_pBtnViewMap_clicked();
    // Map view locks the map: a double click on a camera row opens nothing.
    EXPECT_FALSE(OpensAModal([this] { Page().GroupDoubleClicked(CameraRow(0, 1)); }));
    // Row 1 has a hotspot and row 2 has none, so a double click is tried on both kinds of camera.
    EXPECT_FALSE(OpensAModal([this] { Page().GroupDoubleClicked(CameraRow(0, 2)); }));

    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    // The loop needs all handlers to have one type, so each must be a member function without
    // arguments and with the same result.
    for (auto action : {&CElectronicMap::on_m_pBtnAddMap_clicked, &CElectronicMap::on_m_pBtnModifyMap_clicked,
                        &CElectronicMap::on_m_pBtnRemoveMap_clicked, &CElectronicMap::on_m_pBtnAddCamera_clicked,
                        &CElectronicMap::on_m_pBtnModifyCamera_clicked, &CElectronicMap::on_m_pRemoveHotspot_clicked,
                        &CElectronicMap::OnClickAddHotRegion, &CElectronicMap::OnClickDeleteHotRegion})
        EXPECT_FALSE(OpensAModal([this, action] { (Page().*action)(); }));
    EXPECT_EQ(Toast(), QStringLiteral("No Emap config privilege."));
    // The refused actions left the map in place and, as the next check shows, wrote no log.
    EXPECT_FALSE(Maps()->FindEmap(Key(map)).Empty());
    EXPECT_EQ(EMapLogs(), std::vector<int>{});
}

TEST_F(EMapEditTest, DroppedCamerasOfTheShownGroupLandWhereDropped)
{
    HEmap hall = EditHall();
    HEmap yard = MapOn(m_yard, Picture("yard.png", 400, 300), 1.0, false);
    // The arguments are the group's row, the camera's row within it and the point on the map: row
    // 2 of the hall is m_b.
    Page().DropHotspot(0, 2, 150, 70);
    // Another group's camera, and one dropped by a user without the right.
    Page().DropHotspot(1, 1, 10, 10);
    // The user changes only here, so the drop from the other group above was refused for its group
    // and not for a missing right.
    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    Page().DropHotspot(0, 1, 30, 30);

    std::vector<HHotSpot> spots;
    hall->GetAllHotSpots(spots);
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0]->GetStream(), m_b);
    EXPECT_EQ(spots[0]->GetHotSpotData().XPos, 150);
    EXPECT_EQ(spots[0]->GetHotSpotData().YPos, 70);
    std::vector<HHotSpot> yardSpots;
    yard->GetAllHotSpots(yardSpots);
    // The yard's camera must not end up on its own group's map either, since that map is not the
    // one shown.
    EXPECT_TRUE(yardSpots.empty());

    // What was stored loads again.
    const unsigned int key = Key(hall);
    // The page goes first, then the models, and only then is the map manager emptied, so that what
    // shows the maps is gone before the maps are.
    m_page.reset();
    CModelManager::Instance()->Clear();
    Maps()->UninitEmapMgr();
    ASSERT_NO_THROW(Maps()->InitEmapMgr());
    // Searched by the key kept from before, so this is the map as read back from the database.
    HEmap again = Maps()->FindEmap(key);
    ASSERT_FALSE(again.Empty());
    std::vector<HHotSpot> loaded;
    again->GetAllHotSpots(loaded);
    EXPECT_EQ(loaded.size(), 1u);
}

// PlaceBeside works from its arguments alone, so this test needs neither the fixture nor a page.
TEST(EMapDialogPlace, AModifyDialogOpensBesideTheItemInsideTheScreen)
{
    // The corner is the item's upper right one, and 90 by 80 is the item's size. The first dialog
    // fits: 600 + 460 = 1060 and 300 + 450 = 750. The second would end at 2260, beyond 1920, and
    // moves to 1250, left of the item. The third would end at 1350, beyond 1080, and rises to 530,
    // so that its lower edge meets the item's at 980.
    const QRect desk(0, 0, 1920, 1080);
    const QSize size(460, 450);
    struct Case {
        QPoint corner;
        QPoint expected;
    } cases[] = {
        {{600, 300}, {600, 300}},
        {{1800, 300}, {1800 - 90 - 460, 300}},  // right edge: to the item's left
        {{600, 900}, {600, 900 + 80 - 450}},    // bottom: raised
    };
    for (const Case& c : cases)
        EXPECT_EQ(CElectronicMap::PlaceBeside(c.corner, 90, 80, size, desk), c.expected);
}
