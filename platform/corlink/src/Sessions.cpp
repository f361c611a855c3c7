#include "Sessions.h"

#include "Alarms.h"
#include "LiveFeeds.h"
#include "Playbacks.h"

namespace CorlinkSim {

Sessions& Sessions::Instance()
{
    static Sessions sessions;
    return sessions;
}

int32_t Sessions::Add(const DevicePtr& device)
{
    auto session = std::make_shared<Session>();
    session->device = device;
    std::lock_guard<std::mutex> lock(m_mutex);
    session->userId = m_nextUserId;
    m_nextUserId = m_nextUserId == INT32_MAX ? 0 : m_nextUserId + 1;
    m_sessions[session->userId] = session;
    return session->userId;
}

SessionPtr Sessions::Find(int32_t userId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_sessions.find(userId);
    return found == m_sessions.end() ? nullptr : found->second;
}

bool Sessions::Remove(int32_t userId)
{
    SessionPtr session;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_sessions.find(userId);
        if (found == m_sessions.end())
            return false;
        session = found->second;
        m_sessions.erase(found);
    }
    // Its alarm channels, play and playback handles end with it.
    Alarms::Instance().CloseUser(userId);
    LiveFeeds::Instance().CloseUser(userId);
    Playbacks::Instance().CloseUser(userId);
    session->delivery.Stop();
    return true;
}

void Sessions::RemoveAll()
{
    std::map<int32_t, SessionPtr> sessions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        sessions.swap(m_sessions);
    }
    for (auto& entry : sessions) {
        Alarms::Instance().CloseUser(entry.first);
        LiveFeeds::Instance().CloseUser(entry.first);
        Playbacks::Instance().CloseUser(entry.first);
        entry.second->delivery.Stop();
    }
}

size_t Sessions::CountOf(const DevicePtr& device) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t count = 0;
    for (const auto& entry : m_sessions)
        count += entry.second->device == device ? 1 : 0;
    return count;
}

int Sessions::Break(const DevicePtr& device)
{
    std::vector<SessionPtr> broken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_sessions) {
            if (entry.second->device == device && !entry.second->broken.exchange(true))
                broken.push_back(entry.second);
        }
    }
    for (const SessionPtr& session : broken) {
        int32_t userId = session->userId;
        LiveFeeds::Instance().BreakUser(userId);
        Playbacks::Instance().BreakUser(userId);
        session->delivery.Post([this, userId] { Fire(CORLINK_EXCEPTION_CONNECTION, userId); });
    }
    return int(broken.size());
}

void Sessions::SetExceptionCallback(CORLINK_EXCEPTION_CALLBACK callback, void* user)
{
    m_callback.Set(callback, user);
}

void Sessions::Fire(uint32_t type, int32_t userId)
{
    m_callback.Run([&](CORLINK_EXCEPTION_CALLBACK callback, void* user) { callback(type, userId, 0, user); });
}

}  // namespace CorlinkSim
