/*
 * Keeps two lists that do not feed each other directly: writer records, updated while windows
 * open, close and exchange pages, and reader records, filled from a file. SaveXml turns the
 * writers into one element per window with its pages as children; LoadXml turns such elements back
 * into readers, dropping pages that an earlier window already has. GetAvailableReaderProperty then
 * fits a reader to the screens present now. Lookups go through the lists in order and the first
 * match wins. Destroying a writer can call back into RemoveWnd, which shapes both RemoveWnd and
 * Clear.
 */
#include "ClientRestoreMgr.h"

#include "Public/CGenericDS.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <unordered_set>

const char* const ClientRestoreMgr::kFileName = "ClientRestore.xml";

namespace {

// SaveXml and LoadXml share these names, so a change makes layouts already saved unreadable. On
// loading only kViews is compared: children of the root with another name are skipped, while the
// children of a window element are read whatever their name.
const char* const kRoot = "ClientRestore";
const char* const kViews = "Views";
const char* const kView = "View";
const int kMinCoordinate = -32768;
const int kMaxCoordinate = 32767;

// An index outside the screens means the primary screen.
QScreen* ScreenAt(int index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index >= 0 && index < screens.size())
        return screens.at(index);
    return QGuiApplication::primaryScreen();
}

// The window systems place windows in 16-bit coordinates: a position or size
// beyond them is no window the client left, reads as absent (-1), and keeps
// every rectangle built from it within int.
void GetGeometryAttribute(const CGenericDS& views, const char* name, int& out)
{
    int value = out;
    // Both limits are themselves accepted. The number goes through a local, so a rejected one does
    // not reach out: an X of 40000 leaves the caller's -1 in place.
    if (views.GetAttribute(name, value) && value >= kMinCoordinate && value <= kMaxCoordinate)
        out = value;
}

}  // namespace

ClientRestoreMgr::~ClientRestoreMgr()
{
    Clear();
}

// The list holds its records by unique_ptr, so the returned pointer survives the list growing. It
// ends with the record, in RemoveWnd or Clear.
CClientWriterProperty* ClientRestoreMgr::FindWriter(int id) const
{
    for (const auto& writer : m_vecWriter) {
        if (writer->GetId() == id)
            return writer.get();
    }
    return nullptr;
}

CClientWriterProperty* ClientRestoreMgr::FindWriterByValue(FrameType type) const
{
    for (const auto& writer : m_vecWriter) {
        if (writer->IsHasValue(type))
            return writer.get();
    }
    return nullptr;
}

// A repeated id is not refused: FindWriter keeps answering with the older record, while
// SetCurrentValue changes both. The order of recording is also the order in the file, and so
// decides which window keeps a page that two of them list.
void ClientRestoreMgr::RecordWnd(int id, QWidget* frame, QWidget* topLevel)
{
    auto writer = std::make_unique<CClientWriterProperty>();
    writer->SetWnd(id, frame, topLevel);
    m_vecWriter.push_back(std::move(writer));
}

void ClientRestoreMgr::RemoveWnd(int id)
{
    for (auto it = m_vecWriter.begin(); it != m_vecWriter.end(); ++it) {
        if ((*it)->GetId() == id) {
            // The frame's destructor called us: the record must not delete it.
            (*it)->SetWnd(id, nullptr, nullptr);
            m_vecWriter.erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

void ClientRestoreMgr::SetCurrentValue(int id, FrameType type)
{
    for (const auto& writer : m_vecWriter) {
        if (writer->GetId() == id)
            writer->SetCurrentValue(type);
    }
}

ClientRestoreMgr::FrameType ClientRestoreMgr::GetCurrentValue(int id) const
{
    CClientWriterProperty* writer = FindWriter(id);
    return writer ? writer->GetCurrentValue() : qZelvio::struFrameTypeData::NoneFrame;
}

void ClientRestoreMgr::InsertValue(int id, int index, FrameType type)
{
    for (const auto& writer : m_vecWriter) {
        // Taking the type out before inserting makes index count the list without it: with pages
        // 2, 5, 6, putting 2 at index 2 gives 5, 6, 2.
        writer->RemoveValue(type);
        if (writer->GetId() == id) {
            writer->InsertValue(index, type);
            return;
        }
    }
}

void ClientRestoreMgr::RemoveValue(int id, FrameType type)
{
    if (CClientWriterProperty* writer = FindWriter(id))
        writer->RemoveValue(type);
}

void ClientRestoreMgr::MoveValue(int id, int from, int to)
{
    if (CClientWriterProperty* writer = FindWriter(id))
        writer->MoveValue(from, to);
}

QList<ClientRestoreMgr::FrameType> ClientRestoreMgr::Values(int id) const
{
    CClientWriterProperty* writer = FindWriter(id);
    return writer ? writer->Values() : QList<FrameType>();
}

int ClientRestoreMgr::FindValue(FrameType type) const
{
    CClientWriterProperty* writer = FindWriterByValue(type);
    return writer ? writer->GetId() : -1;
}

QWidget* ClientRestoreMgr::GetWndById(int id) const
{
    CClientWriterProperty* writer = FindWriter(id);
    return writer ? writer->GetFrame() : nullptr;
}

QWidget* ClientRestoreMgr::GetParentWndById(int id) const
{
    CClientWriterProperty* writer = FindWriter(id);
    return writer ? writer->GetTopLevel() : nullptr;
}

QWidget* ClientRestoreMgr::GetWndByValue(FrameType type) const
{
    CClientWriterProperty* writer = FindWriterByValue(type);
    return writer ? writer->GetFrame() : nullptr;
}

QWidget* ClientRestoreMgr::GetParentWndByValue(FrameType type) const
{
    CClientWriterProperty* writer = FindWriterByValue(type);
    return writer ? writer->GetTopLevel() : nullptr;
}

bool ClientRestoreMgr::SaveXml(QString path)
{
    CGenericDS root;
    root.CreateASRoot(kRoot);
    for (const auto& writer : m_vecWriter) {
        CGenericDS views = root.CreateChild(kViews);
        int screen = -1, fullScreen = 0, maximized = 0, x = 0, y = 0, width = 0, height = 0;
        // A record without a top-level window is saved as screen -1 with size 0 by 0. Otherwise
        // pos() includes the window frame and the size leaves it out, which are the values
        // QWidget::move() and resize() take.
        if (QWidget* window = writer->GetTopLevel()) {
            screen = int(QGuiApplication::screens().indexOf(window->screen()));
            fullScreen = window->isFullScreen() ? 1 : 0;
            maximized = window->isMaximized() ? 1 : 0;
            x = window->pos().x();
            y = window->pos().y();
            width = window->geometry().width();
            height = window->geometry().height();
        }
        views.SetAttribute(QStringLiteral("Screen"), QString::number(screen));
        views.SetAttribute(QStringLiteral("ViewType"), QString::number(int(writer->GetCurrentValue())));
        views.SetAttribute(QStringLiteral("WindowFullScreen"), QString::number(fullScreen));
        views.SetAttribute(QStringLiteral("WindowMaximized"), QString::number(maximized));
        views.SetAttribute(QStringLiteral("X"), QString::number(x));
        views.SetAttribute(QStringLiteral("Y"), QString::number(y));
        views.SetAttribute(QStringLiteral("Width"), QString::number(width));
        views.SetAttribute(QStringLiteral("Height"), QString::number(height));
        for (FrameType type : writer->Values()) {
            CGenericDS view = views.CreateChild(kView);
            view.SetValue(std::to_string(int(type)));
        }
    }
    root.SaveXML(path);
    return true;
}

bool ClientRestoreMgr::LoadXml(QString path)
{
    // Both are reset before the file is touched, so a failed load leaves no records of a former
    // one. A file that loads but holds no window element still counts as loaded, with a count of
    // 0.
    m_bLoaded = false;
    m_vecReader.clear();
    CGenericDS root;
    if (!root.LoadXML(path))
        return false;
    // The pages of the records read so far, looked up once per page.
    std::unordered_set<int> earlier;
    for (const CGenericDS& views : root.GetChildren()) {
        if (views.GetName() != kViews)
            continue;
        auto reader = std::make_unique<CClientReaderProperty>();
        int screen = -1, type = -1, fullScreen = -1, maximized = -1, x = -1, y = -1, width = -1, height = -1;
        views.GetAttribute("Screen", screen);
        views.GetAttribute("ViewType", type);
        views.GetAttribute("WindowFullScreen", fullScreen);
        views.GetAttribute("WindowMaximized", maximized);
        GetGeometryAttribute(views, "X", x);
        GetGeometryAttribute(views, "Y", y);
        GetGeometryAttribute(views, "Width", width);
        GetGeometryAttribute(views, "Height", height);
        reader->SetScreenNumber(screen);
        reader->SetCurrentValue(FrameType(type));
        reader->SetWindowFullScreen(fullScreen != 0);
        reader->SetWindowMaximized(maximized != 0);
        reader->SetXPos(x);
        reader->SetWidth(width);
        reader->SetHeight(height);
        reader->SetYPos(GetYByScreenNum(screen, y));
        for (const CGenericDS& page : views.GetChildren()) {
            int value = -1;
            page.GetValue(value);
            // A page lives in one window only: the first that lists it.
            if (!earlier.count(value))
                reader->AddValue(FrameType(value));
        }
        // Entered only after the whole window is read, and taken from what the record holds, so
        // the test above looks at former windows and not at this one. If the first window lists 2
        // and 5 and the second 5 and 6, the second is given only 6.
        for (FrameType value : reader->Values())
            earlier.insert(int(value));
        m_vecReader.push_back(std::move(reader));
    }
    m_bLoaded = true;
    return true;
}

CClientReaderProperty* ClientRestoreMgr::GetReaderProperty(int index) const
{
    if (index < 0 || index >= int(m_vecReader.size()))
        return nullptr;
    return m_vecReader[size_t(index)].get();
}

CClientReaderProperty* ClientRestoreMgr::GetAvailableReaderProperty(int index)
{
    CClientReaderProperty* reader = GetReaderProperty(index);
    if (!reader)
        return nullptr;
    // Tested with the saved size, before it is capped below. A window saved at X 1920 on a second
    // screen that is now gone is tested against the primary; if that one spans 0 to 1919 they do
    // not meet, and the window moves to (0, 0). The changes go into the stored record, so
    // GetReaderProperty shows them too.
    const QRect window(reader->GetXPos(), reader->GetYPos(), reader->GetWidth(), reader->GetHeight());
    QScreen* screen = ScreenAt(reader->GetScreenNumber());
    if (!screen || window.intersected(screen->geometry()).isEmpty()) {
        reader->SetXPos(0);
        reader->SetYPos(0);
        reader->SetScreenNumber(0);
    }
    // No window is seen larger than the screens together; a larger one would
    // only cost its pixels.
    if (screen) {
        // The virtual size covers all screens joined into one desktop: with 3840 by 1080, a saved
        // width of 32000 becomes 3840. Only the upper side is capped, so an absent width stays -1.
        const QSize desktop = screen->virtualSize();
        reader->SetWidth(std::min(reader->GetWidth(), desktop.width()));
        reader->SetHeight(std::min(reader->GetHeight(), desktop.height()));
    }
    return reader;
}

bool ClientRestoreMgr::IsHasValue(FrameType type) const
{
    for (const auto& reader : m_vecReader) {
        if (reader->IsHasValue(type))
            return true;
    }
    return false;
}

int ClientRestoreMgr::GetYByScreenNum(int screen, int y) const
{
    // The count caps the number, so one past the end takes the last screen: with 2 screens, 5
    // becomes min(5, 2) - 1 = 1.
    const int count = int(QGuiApplication::screens().size());
    // Any number below 1 means the primary screen; no subtraction from it.
    QScreen* target = ScreenAt(screen < 1 ? -1 : std::min(screen, count) - 1);
    if (target && y < target->geometry().height())
        return y;
    return 0;
}

void ClientRestoreMgr::Clear()
{
    // The lists are emptied by the swap before any record is destroyed. Clearing m_vecWriter
    // directly would let a frame's destructor reach RemoveWnd and erase from the vector while it
    // is destroying its elements.
    std::vector<std::unique_ptr<CClientReaderProperty>> readers;
    std::vector<std::unique_ptr<CClientWriterProperty>> writers;
    readers.swap(m_vecReader);
    writers.swap(m_vecWriter);
    // A torn-off frame deleted here calls RemoveWnd, which finds nothing.
    writers.clear();
    readers.clear();
}
