#include "Playbacks.h"

#include <vector>

namespace CorlinkSim {

Playbacks& Playbacks::Instance()
{
    static Playbacks playbacks;
    return playbacks;
}

void Playbacks::Add(const PlaybackFeedPtr& feed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_feeds[feed->Handle()] = feed;
    auto allowance = feed->Device() ? m_allowance.find(feed->Device()->id) : m_allowance.end();
    if (allowance != m_allowance.end())
        feed->SetAllowance(allowance->second);
    auto hook = feed->Device() ? m_hooks.find(feed->Device()->id) : m_hooks.end();
    if (hook != m_hooks.end())
        feed->SetHook(hook->second);
}

void Playbacks::SetAllowance(const std::string& deviceId, int64_t frames)
{
    std::vector<PlaybackFeedPtr> feeds;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (frames == -1)
            m_allowance.erase(deviceId);
        else
            m_allowance[deviceId] = frames;
        for (const auto& entry : m_feeds) {
            if (entry.second->Device() && entry.second->Device()->id == deviceId)
                feeds.push_back(entry.second);
        }
    }
    for (const PlaybackFeedPtr& feed : feeds)
        feed->SetAllowance(frames);
}

void Playbacks::SetHook(const std::string& deviceId, CorlinkSim_PlaybackHook hook)
{
    std::vector<PlaybackFeedPtr> feeds;
    std::shared_ptr<const CorlinkSim_PlaybackHook> shared;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (hook) {
            shared = std::make_shared<const CorlinkSim_PlaybackHook>(std::move(hook));
            m_hooks[deviceId] = shared;
        } else {
            m_hooks.erase(deviceId);
        }
        for (const auto& entry : m_feeds) {
            if (entry.second->Device() && entry.second->Device()->id == deviceId)
                feeds.push_back(entry.second);
        }
    }
    for (const PlaybackFeedPtr& feed : feeds)
        feed->SetHook(shared);
}

int64_t Playbacks::FramesSentBy(const std::string& deviceId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int64_t frames = 0;
    for (const auto& entry : m_feeds) {
        if (entry.second->Device() && entry.second->Device()->id == deviceId)
            frames += entry.second->FramesSent();
    }
    return frames;
}

size_t Playbacks::ResendHeaders(const std::string& deviceId, bool newSession)
{
    std::vector<PlaybackFeedPtr> feeds;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_feeds) {
            if (entry.second->Device() && entry.second->Device()->id == deviceId)
                feeds.push_back(entry.second);
        }
    }
    for (const PlaybackFeedPtr& feed : feeds)
        feed->ResendHeader(newSession);
    return feeds.size();
}

size_t Playbacks::BreakDevice(const std::string& deviceId)
{
    std::vector<PlaybackFeedPtr> broken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_feeds) {
            if (entry.second->Device() && entry.second->Device()->id == deviceId)
                broken.push_back(entry.second);
        }
    }
    for (const PlaybackFeedPtr& feed : broken)
        feed->Break();
    return broken.size();
}

PlaybackFeedPtr Playbacks::Find(int32_t handle) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_feeds.find(handle);
    return found == m_feeds.end() ? nullptr : found->second;
}

size_t Playbacks::Close(const std::function<bool(const PlaybackFeed&)>& match)
{
    std::vector<PlaybackFeedPtr> closed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_feeds.begin(); it != m_feeds.end();) {
            if (match(*it->second)) {
                closed.push_back(it->second);
                it = m_feeds.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const PlaybackFeedPtr& feed : closed)
        feed->Stop();
    return closed.size();
}

void Playbacks::CloseUser(int32_t userId)
{
    Close([userId](const PlaybackFeed& feed) { return feed.UserId() == userId; });
}

void Playbacks::BreakUser(int32_t userId)
{
    std::vector<PlaybackFeedPtr> broken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_feeds) {
            if (entry.second->UserId() == userId)
                broken.push_back(entry.second);
        }
    }
    for (const PlaybackFeedPtr& feed : broken)
        feed->Break();
}

size_t Playbacks::CountOf(const DevicePtr& device) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t count = 0;
    for (const auto& entry : m_feeds)
        count += entry.second->Device() == device ? 1 : 0;
    return count;
}

void Playbacks::SetFailure(std::map<std::string, uint32_t>& failures, const std::string& deviceId, uint32_t error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (error)
        failures[deviceId] = error;
    else
        failures.erase(deviceId);
}

uint32_t Playbacks::TakeFailure(std::map<std::string, uint32_t>& failures, const std::string& deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = failures.find(deviceId);
    if (found == failures.end())
        return 0;
    const uint32_t error = found->second;
    failures.erase(found);
    return error;
}

void Playbacks::FailNext(const std::string& deviceId, uint32_t error)
{
    SetFailure(m_failNext, deviceId, error);
}

uint32_t Playbacks::TakeFailure(const std::string& deviceId)
{
    return TakeFailure(m_failNext, deviceId);
}

void Playbacks::FailNextLabel(const std::string& deviceId, uint32_t error)
{
    SetFailure(m_failNextLabel, deviceId, error);
}

uint32_t Playbacks::TakeLabelFailure(const std::string& deviceId)
{
    return TakeFailure(m_failNextLabel, deviceId);
}

void Playbacks::Reset()
{
    Close([](const PlaybackFeed&) { return true; });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failNext.clear();
    m_failNextLabel.clear();
    m_allowance.clear();
    m_hooks.clear();
}

}  // namespace CorlinkSim
