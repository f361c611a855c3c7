#pragma once

#include <QByteArray>
#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

// Puts video pictures onto native X windows from a thread and a connection
// of its own, as a player draws into the window it is given: the X server
// reads each picture while the GUI thread goes on, instead of the GUI
// thread waiting for it before every next picture of every window. Only
// the latest picture of a window waits; one not put before the next comes
// is dropped.
class CNativeWindowPresenter {
public:
    // The process's presenter, made on the first call (GUI thread); null
    // when the windows are not on an X server or it cannot be reached.
    static CNativeWindowPresenter* Instance();
    // A presenter of its own on the display Qt's windows are on (what
    // "-display" named, else $DISPLAY); null off X or when it cannot be
    // reached.
    static std::unique_ptr<CNativeWindowPresenter> Create();
    // That display's name; empty off X.
    static QByteArray DisplayName();

    ~CNativeWindowPresenter();
    CNativeWindowPresenter(const CNativeWindowPresenter&) = delete;
    CNativeWindowPresenter& operator=(const CNativeWindowPresenter&) = delete;

    // Queues a picture of exactly the window's size in device pixels, 32
    // bits a pixel; false when it replaced one not put yet.
    bool Put(uint32_t window, const QImage& picture);
    // Nothing more is put onto the window, which may go away now.
    void Forget(uint32_t window);

private:
    explicit CNativeWindowPresenter(xcb_connection_t* connection);

    // What the connection knows of one window; depth 0 when it cannot take
    // pictures of our format.
    struct Target {
        uint32_t gc = 0;
        uint8_t depth = 0;
    };

    void Run();
    void PutNow(uint32_t window, const QImage& picture);
    bool Prepare(uint32_t window, Target& target);
    void Release(uint32_t window);
    void DropEvents();

    xcb_connection_t* m_connection;
    // The largest request the server takes, in bytes.
    size_t m_maxRequestBytes = 0;
    std::mutex m_mutex;  // guards m_pending, m_forgotten and m_bQuit
    std::condition_variable m_wake;
    std::map<uint32_t, QImage> m_pending;
    std::vector<uint32_t> m_forgotten;
    bool m_bQuit = false;
    // Presenter thread only.
    std::map<uint32_t, Target> m_targets;
    std::thread m_thread;
};
