#include "CPlayWndDrawRegistry.h"

#include "liveview/CPlayWndFrame.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_playWndDrawMutex;
std::map<int, std::function<void(void*)>> g_playWndDrawEntries;
int g_playWndDrawNext = 1;

}  // namespace

int CPlayWndDrawRegistry::Add(CPlayWndFrame* frame, const std::atomic<bool>* zoom)
{
    // While the window's zoom is on, its frame draws the dragged rectangle.
    return Add([frame, zoom](void*) {
        if (zoom->load())
            frame->DrawRectWithOpenGL();
    });
}

int CPlayWndDrawRegistry::Add(std::function<void(void* context)> draw)
{
    std::lock_guard<std::mutex> lock(g_playWndDrawMutex);
    const int user = g_playWndDrawNext++;
    g_playWndDrawEntries[user] = std::move(draw);
    return user;
}

void CPlayWndDrawRegistry::Remove(int user)
{
    std::lock_guard<std::mutex> lock(g_playWndDrawMutex);
    g_playWndDrawEntries.erase(user);
}

void CPlayWndDrawRegistry::DrawFun(int, void* context, int user)
{
    std::lock_guard<std::mutex> lock(g_playWndDrawMutex);
    const auto found = g_playWndDrawEntries.find(user);
    if (found != g_playWndDrawEntries.end())
        found->second(context);
}
