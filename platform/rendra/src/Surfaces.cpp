#include "Surfaces.h"

#include <map>
#include <memory>
#include <mutex>

namespace Rendra {
namespace {

// A registration; its call lock is held while Present runs, so that taking
// the surface away waits for a running call.
struct Entry {
    std::mutex callLock;
    Surface* surface = nullptr;
};

std::mutex g_lock;
std::map<void*, std::shared_ptr<Entry>> g_surfaces;

std::shared_ptr<Entry> Take(void* window)
{
    std::lock_guard<std::mutex> guard(g_lock);
    auto found = g_surfaces.find(window);
    if (found == g_surfaces.end())
        return nullptr;
    std::shared_ptr<Entry> entry = found->second;
    g_surfaces.erase(found);
    return entry;
}

void Retire(const std::shared_ptr<Entry>& entry)
{
    if (!entry)
        return;
    std::lock_guard<std::mutex> call(entry->callLock);
    entry->surface = nullptr;
}

}  // namespace

void RegisterSurface(void* window, Surface* surface)
{
    if (!window)
        return;
    std::shared_ptr<Entry> old = Take(window);
    Retire(old);
    if (!surface)
        return;
    auto entry = std::make_shared<Entry>();
    entry->surface = surface;
    std::lock_guard<std::mutex> guard(g_lock);
    g_surfaces[window] = entry;
}

void UnregisterSurface(void* window)
{
    Retire(Take(window));
}

void PresentTo(void* window, const FrameInfo& frame, const QImage& picture)
{
    if (!window)
        return;
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        auto found = g_surfaces.find(window);
        if (found == g_surfaces.end())
            return;
        entry = found->second;
    }
    std::lock_guard<std::mutex> call(entry->callLock);
    if (entry->surface)
        entry->surface->Present(frame, picture);
}

}  // namespace Rendra
