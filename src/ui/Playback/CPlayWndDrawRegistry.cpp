#include "CPlayWndDrawRegistry.h"

#include "liveview/CPlayWndFrame.h"

#include <map>
#include <mutex>

namespace {

struct PlayWndDrawEntry {
    CPlayWndFrame* frame;
    const std::atomic<bool>* zoom;
};

std::mutex g_playWndDrawMutex;
std::map<int, PlayWndDrawEntry> g_playWndDrawEntries;
int g_playWndDrawNext = 1;

}  // namespace

int CPlayWndDrawRegistry::Add(CPlayWndFrame* frame, const std::atomic<bool>* zoom)
{
    std::lock_guard<std::mutex> lock(g_playWndDrawMutex);
    const int user = g_playWndDrawNext++;
    g_playWndDrawEntries[user] = {frame, zoom};
    return user;
}

void CPlayWndDrawRegistry::Remove(int user)
{
    std::lock_guard<std::mutex> lock(g_playWndDrawMutex);
    g_playWndDrawEntries.erase(user);
}

void CPlayWndDrawRegistry::DrawFun(int, void*, int user)
{
    std::lock_guard<std::mutex> lock(g_playWndDrawMutex);
    const auto found = g_playWndDrawEntries.find(user);
    if (found != g_playWndDrawEntries.end() && found->second.zoom->load())
        found->second.frame->DrawRectWithOpenGL();
}
