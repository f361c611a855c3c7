/*
 * Plays an index back through a callback on a separate thread: the header, then each frame, read
 * from its file just before delivery. Stop and Position may be called from other threads while Run
 * works, so they share only atomic flags and a counter with it; the index never changes after
 * construction.
 */
#include "DiskStream.h"

#include <corlink/CorlinkWorld.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace Filoran {

DiskStream::DiskStream(int32_t handle, const std::string& folder, DiskIndex index, HD_FILE_DATA_CALLBACK callback,
                       void* user)
    : m_handle(handle)
    , m_folder(folder)
    , m_index(std::move(index))
    , m_callback(callback)
    , m_user(user)
{
}

DiskStream::~DiskStream()
{
    // A std::thread destroyed while joinable ends the process, so the thread is joined or detached
    // first.
    Stop();
}

void DiskStream::Start()
{
    std::shared_ptr<DiskStream> self = shared_from_this();
    // The thread keeps the stream while it runs: a callback may stop it and
    // the handle table let it go.
    m_thread = std::thread([self] { self->Run(); });
}

void DiskStream::Stop()
{
    std::lock_guard<std::mutex> lock(m_stopMutex);
    m_stopping = true;
    if (!m_thread.joinable())
        return;
    // A thread cannot join itself. Detaching is enough here, since the running thread holds its
    // own reference to the stream.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

int32_t DiskStream::Position() const
{
    if (m_broken)
        return HD_FILE_POS_BROKEN;
    const size_t total = m_index.frames.size();
    const size_t delivered = m_delivered;
    // Also catches an empty index, which would divide by zero below. With 3 frames, 1 delivered
    // gives 33 and 3 give 100.
    if (delivered >= total)
        return HD_FILE_POS_END;
    return int32_t(delivered * 100 / total);
}

bool DiskStream::ReadFrame(size_t i, std::vector<uint8_t>* bytes)
{
    char directory[4096];
    // Asked again for each frame, so that a share lost in mid-stream ends the delivery; the path
    // opened is still the one stored in the index.
    if (CorlinkWorld_ResolveShare(m_folder.c_str(), directory, sizeof(directory)) != 0)
        return false;
    const DiskIndex::Frame& frame = m_index.frames[i];
    std::ifstream in(m_index.files[frame.file], std::ios::binary);
    if (!in.seekg(std::streamoff(frame.offset)))
        return false;
    bytes->resize(frame.length);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), frame.length))
        return false;
    // A file changed since it was indexed is broken off.
    SimStream::Packet packet;
    return SimStream::ReadPacket(bytes->data(), bytes->size(), &packet) == ptrdiff_t(frame.length);
}

void DiskStream::Run()
{
    uint8_t header[SimStream::kHeaderSize];
    memcpy(header, m_index.header, sizeof(header));
    if (m_stopping)
        return;
    m_callback(m_handle, HD_FILE_DATA_HEADER, header, sizeof(header), m_user);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < m_index.frames.size(); ++i) {
        if (m_stopping)
            return;
        if (!ReadFrame(i, &bytes)) {
            m_broken = true;
            return;
        }
        m_callback(m_handle, HD_FILE_DATA_STREAM, bytes.data(), uint32_t(bytes.size()), m_user);
        // Counted after the callback returns, so a position asked from inside it leaves out the
        // frame in hand.
        ++m_delivered;
    }
}

}  // namespace Filoran
