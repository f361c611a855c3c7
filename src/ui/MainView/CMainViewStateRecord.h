#pragma once

#include "PreviewEx/CPreviewWorkState.h"

#include "Public/CHandle.h"

#include <array>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace Zelvio {
class CStream;
}

// The live view's record across runs, read and written apart from the pages:
// a page is seen only by whether it is open and how many windows it holds.
// Windows are named by position, page index * 1000 + the window's index in
// that page's list, since ids move between pages from one run to the next.
class CMainViewStateRecord {
public:
    using StreamEntry = Zelvio::CPreviewWorkState::StreamWorkState;
    using GroupEntry = Zelvio::CPreviewWorkState::GroupWorkState;

    struct Page {
        bool opened = false;
        int windows = 0;  // held
        int shown = 64;   // of those, the ones its layout shows
    };
    using Pages = std::array<Page, 4>;

    static int Position(int page, int index) { return page * 1000 + index; }
    // False unless the position's page holds a window at that index now.
    static bool Locate(int position, const Pages& pages, int& page, int& index);

    // "%1-%2_" for the pages 0 to 3, page index and split type.
    static std::string LayoutText(const std::array<int, 4>& splitTypes);
    // The text split at "_" and each part at "-", empty parts dropped; false
    // when a piece is no number.
    static bool SplitLayout(const std::string& text, std::vector<std::vector<int>>& parts);
    // (page, split type) for each well-formed part naming an open page, when
    // the text has exactly four parts.
    static std::vector<std::pair<int, int>> LayoutsToApply(const std::string& text, const Pages& pages);

    // Whether the record fits the pages open now: the same pages open and no
    // two cycles claiming one page or one window. Stream entries don't count.
    static bool CheckRestoreInfo(const std::string& text, const std::list<GroupEntry>& groups, const Pages& pages);

    struct Start {
        enum Kind { Stream, LoneCycle, PageCycle };
        Kind kind;
        unsigned int key;  // camera or group row key
        int seconds;
        int page;
        int index;  // in the page's list; the first window of a page cycle
    };
    // Camera entries the plan leaves out, besides those whose position no
    // page holds now.
    struct Skipped {
        size_t repeated = 0;  // a window or camera an earlier entry took
        size_t missing = 0;   // a camera that is gone
        size_t hidden = 0;    // a window the page's layout does not show
        size_t Total() const { return repeated + missing + hidden; }
    };
    // What to start, in order: the cameras, then the cycles; entries whose
    // window position the pages no longer hold are left out. A damaged
    // record may hold any number of camera entries: at most one camera
    // starts per window the layout shows, each camera once, and only those
    // cameraExists knows (all, when it is empty).
    static std::vector<Start> RestorePlan(const std::list<StreamEntry>& streams, const std::list<GroupEntry>& groups,
                                          const Pages& pages,
                                          const std::function<bool(unsigned int)>& cameraExists = {},
                                          Skipped* skipped = nullptr);

    struct WindowRun {
        bool loneCycle = false;
        unsigned int cycleGroup = unsigned(-1);
        int cycleSeconds = 0;
        bool previewing = false;
        Zelvio::CHandle<Zelvio::CStream> camera;
    };
    struct PageRun {
        bool opened = false;
        int splitType = 0;
        bool pageCycle = false;
        int cycleSeconds = 0;
        unsigned int cycleGroup = unsigned(-1);
        std::vector<int> cyclePositions;
        bool anyWorking = false;
        std::vector<WindowRun> windows;  // in the page's order
    };
    struct Entries {
        std::string layout;
        std::vector<std::pair<Zelvio::CHandle<Zelvio::CStream>, int32_t>> streams;
        std::list<GroupEntry> groups;
    };
    // What a save at this moment records: a page cycling over its windows
    // gives its cycle alone; otherwise each window its lone cycle or camera.
    static Entries Compose(const std::array<PageRun, 4>& pages);
    // Replaces the record's entries by these and stores the layout text.
    static void Write(const Entries& entries, Zelvio::CPreviewWorkState& record);

private:
    // Where a cycle's first window is; false for an entry without one.
    static bool LocateCycle(const GroupEntry& entry, const Pages& pages, int& page, int& index);
};
