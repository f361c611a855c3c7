#include "CMainViewStateRecord.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Log/LogService.h"
#include "Public/CHandleException.h"

#include <QString>
#include <QStringList>

#include <set>

bool CMainViewStateRecord::Locate(int position, const Pages& pages, int& page, int& index)
{
    if (position < 0)
        return false;
    const int p = position / 1000;
    const int i = position % 1000;
    if (p > 3 || !pages[size_t(p)].opened || i >= pages[size_t(p)].windows)
        return false;
    page = p;
    index = i;
    return true;
}

bool CMainViewStateRecord::LocateCycle(const GroupEntry& entry, const Pages& pages, int& page, int& index)
{
    return entry.values.size() >= 2 && Locate(entry.values[1], pages, page, index);
}

std::string CMainViewStateRecord::LayoutText(const std::array<int, 4>& splitTypes)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("%1-%2_").arg(i).arg(splitTypes[size_t(i)]);
    return text.toStdString();
}

bool CMainViewStateRecord::SplitLayout(const std::string& text, std::vector<std::vector<int>>& parts)
{
    parts.clear();
    const QStringList pieces = QString::fromStdString(text).split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        std::vector<int> numbers;
        for (const QString& field : piece.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int number = field.toInt(&ok);
            if (!ok)
                return false;
            numbers.push_back(number);
        }
        parts.push_back(std::move(numbers));
    }
    return true;
}

std::vector<std::pair<int, int>> CMainViewStateRecord::LayoutsToApply(const std::string& text, const Pages& pages)
{
    std::vector<std::pair<int, int>> layouts;
    std::vector<std::vector<int>> parts;
    if (!SplitLayout(text, parts) || parts.size() != 4)
        return layouts;
    for (const std::vector<int>& part : parts) {
        if (part.size() != 2 || part[0] < 0 || part[0] > 3 || !pages[size_t(part[0])].opened)
            continue;
        layouts.emplace_back(part[0], part[1]);
    }
    return layouts;
}

bool CMainViewStateRecord::CheckRestoreInfo(const std::string& text, const std::list<GroupEntry>& groups,
                                            const Pages& pages)
{
    std::vector<std::vector<int>> parts;
    if (!SplitLayout(text, parts) || parts.size() != 4)
        return false;
    for (const std::vector<int>& part : parts) {
        if (part.size() != 2 || part[0] < 0 || part[0] > 3)
            return false;
        if (pages[size_t(part[0])].opened != (part[1] != 0))
            return false;
    }

    // Kept as the record has always been read: a lone cycle after a page
    // cycle on its page fails, the same two the other way round pass.
    std::array<bool, 4> pageClaimed{};
    std::set<int> windowClaimed;
    for (const GroupEntry& entry : groups) {
        int page = 0;
        int index = 0;
        if (!LocateCycle(entry, pages, page, index))
            continue;
        if (pageClaimed[size_t(page)])
            return false;
        if (entry.values.size() == 2) {
            if (!windowClaimed.insert(Position(page, index)).second)
                return false;
        } else {
            pageClaimed[size_t(page)] = true;
        }
    }
    return true;
}

std::vector<CMainViewStateRecord::Start> CMainViewStateRecord::RestorePlan(
    const std::list<StreamEntry>& streams, const std::list<GroupEntry>& groups, const Pages& pages,
    const std::function<bool(unsigned int)>& cameraExists, Skipped* skipped)
{
    Skipped counts;
    std::vector<Start> plan;
    std::set<int> windowsTaken;
    std::set<unsigned int> camerasTaken;
    for (const StreamEntry& entry : streams) {
        int page = 0;
        int index = 0;
        if (!Locate(entry.window, pages, page, index))
            continue;
        if (index >= pages[size_t(page)].shown) {
            ++counts.hidden;
            continue;
        }
        if (windowsTaken.count(Position(page, index)) || camerasTaken.count(entry.stream)) {
            ++counts.repeated;
            continue;
        }
        if (cameraExists && !cameraExists(entry.stream)) {
            ++counts.missing;
            continue;
        }
        windowsTaken.insert(Position(page, index));
        camerasTaken.insert(entry.stream);
        plan.push_back({ Start::Stream, entry.stream, 0, page, index });
    }
    if (skipped)
        *skipped = counts;
    for (const GroupEntry& entry : groups) {
        int page = 0;
        int index = 0;
        if (!LocateCycle(entry, pages, page, index))
            continue;
        // The other positions of a page cycle go unused: the page cycles over
        // whatever its layout shows now.
        const Start::Kind kind = entry.values.size() == 2 ? Start::LoneCycle : Start::PageCycle;
        plan.push_back({ kind, entry.group, entry.values[0], page, index });
    }
    return plan;
}

CMainViewStateRecord::Entries CMainViewStateRecord::Compose(const std::array<PageRun, 4>& pages)
{
    Entries entries;
    std::array<int, 4> splitTypes{};
    for (int i = 0; i < 4; ++i) {
        const PageRun& page = pages[size_t(i)];
        splitTypes[size_t(i)] = page.opened && !page.windows.empty() ? page.splitType : 0;
    }
    entries.layout = LayoutText(splitTypes);

    for (int i = 0; i < 4; ++i) {
        const PageRun& page = pages[size_t(i)];
        if (!page.opened || page.windows.empty())
            continue;
        if (page.pageCycle) {
            if (page.cycleGroup != unsigned(-1) && !page.cyclePositions.empty()) {
                std::vector<int32_t> values{ page.cycleSeconds };
                values.insert(values.end(), page.cyclePositions.begin(), page.cyclePositions.end());
                entries.groups.push_back({ page.cycleGroup, values });
            }
            continue;
        }
        if (!page.anyWorking)
            continue;
        for (size_t k = 0; k < page.windows.size(); ++k) {
            const WindowRun& window = page.windows[k];
            const int position = Position(i, int(k));
            if (window.loneCycle) {
                if (window.cycleGroup != unsigned(-1))
                    entries.groups.push_back({ window.cycleGroup, { window.cycleSeconds, position } });
            } else if (window.previewing) {
                entries.streams.emplace_back(window.camera, position);
            }
        }
    }
    return entries;
}

void CMainViewStateRecord::Write(const Entries& entries, Zelvio::CPreviewWorkState& record)
{
    record.SetParam(entries.layout);
    record.DelPreviewWorkState();
    for (const auto& [camera, position] : entries.streams) {
        try {
            const unsigned int key = camera->GetStreamData().LSH;
            if (record.AddStreamPreview(camera, position))
                ZLOG(DBG, "[ovk][CMainViewContainer][SavePreviewState]Stream [%u] Position [%d]", key, position);
        } catch (const Zelvio::CHandleException&) {
            // A camera deleted meanwhile has nothing to bring back.
        }
    }
    for (const GroupEntry& group : entries.groups) {
        record.AddGroupCycling(group.group, group.values);
        ZLOG(DBG, "[ovk][CMainViewContainer][SavePreviewState]Group [%u] Seconds [%d] Position [%d] Windows [%zu]",
             group.group, group.values[0], group.values.size() > 1 ? group.values[1] : -1, group.values.size() - 1);
    }
}
