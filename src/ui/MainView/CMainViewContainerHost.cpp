#include "CMainViewContainerHost.h"

#include <atomic>

namespace {

// GUI thread only; atomic so a stray reader never sees half a pointer.
std::atomic<CMainViewContainerHost*> g_container{nullptr};

}  // namespace

CMainViewContainerHost* CMainViewContainerHost::Instance()
{
    return g_container.load();
}

void CMainViewContainerHost::SetInstance(CMainViewContainerHost* container)
{
    g_container.store(container);
}
