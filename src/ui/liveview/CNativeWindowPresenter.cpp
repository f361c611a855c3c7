#include "CNativeWindowPresenter.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

// The one call of the X library needed: the name of the display Qt opened.
extern "C" char* XDisplayString(Display* display);

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The server takes our pictures as they lie in memory: 32 bits a pixel,
// blue in the lowest byte, as QImage::Format_RGB32 keeps them.
bool TakesOurPixels(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen)
        return false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id != screen->root_visual)
                continue;
            return visuals.data->red_mask == 0xFF0000 && visuals.data->green_mask == 0xFF00
                   && visuals.data->blue_mask == 0xFF;
        }
    }
    return false;
}

bool ThirtyTwoBitsFor(xcb_connection_t* connection, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32;
    }
    return false;
}

}  // namespace

CNativeWindowPresenter* CNativeWindowPresenter::Instance()
{
    static std::unique_ptr<CNativeWindowPresenter> presenter = Create();
    return presenter.get();
}

QByteArray CNativeWindowPresenter::DisplayName()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QByteArray();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    const char* name = display ? XDisplayString(display) : nullptr;
    return name ? QByteArray(name) : QByteArray();
}

std::unique_ptr<CNativeWindowPresenter> CNativeWindowPresenter::Create()
{
    // The windows' display, which "-display" may have chosen over $DISPLAY.
    const QByteArray name = DisplayName();
    if (name.isEmpty())
        return nullptr;
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(connection) || !TakesOurPixels(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<CNativeWindowPresenter>(new CNativeWindowPresenter(connection));
}

CNativeWindowPresenter::CNativeWindowPresenter(xcb_connection_t* connection) : m_connection(connection)
{
    // In units of four bytes, with the request's own header.
    m_maxRequestBytes = size_t(xcb_get_maximum_request_length(m_connection)) * 4;
    m_thread = std::thread(&CNativeWindowPresenter::Run, this);
}

CNativeWindowPresenter::~CNativeWindowPresenter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
    }
    m_wake.notify_one();
    m_thread.join();
    xcb_disconnect(m_connection);
}

bool CNativeWindowPresenter::Put(uint32_t window, const QImage& picture)
{
    bool replaced;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QImage& pending = m_pending[window];
        replaced = !pending.isNull();
        pending = picture;
    }
    m_wake.notify_one();
    return !replaced;
}

void CNativeWindowPresenter::Forget(uint32_t window)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.erase(window);
        m_forgotten.push_back(window);
    }
    m_wake.notify_one();
}

void CNativeWindowPresenter::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bQuit || !m_pending.empty() || !m_forgotten.empty(); });
        if (m_bQuit)
            return;
        std::map<uint32_t, QImage> pictures;
        pictures.swap(m_pending);
        std::vector<uint32_t> forgotten;
        forgotten.swap(m_forgotten);
        lock.unlock();
        for (uint32_t window : forgotten)
            Release(window);
        for (const auto& [window, picture] : pictures)
            PutNow(window, picture);
        xcb_flush(m_connection);
        DropEvents();
        lock.lock();
    }
}

bool CNativeWindowPresenter::Prepare(uint32_t window, Target& target)
{
    auto known = m_targets.find(window);
    if (known != m_targets.end()) {
        target = known->second;
        return target.depth != 0;
    }
    Target made;
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (geometry) {
        if (ThirtyTwoBitsFor(m_connection, geometry->depth)) {
            made.depth = geometry->depth;
            made.gc = xcb_generate_id(m_connection);
            xcb_create_gc(m_connection, made.gc, window, 0, nullptr);
        }
        std::free(geometry);
    }
    m_targets[window] = made;
    target = made;
    return made.depth != 0;
}

void CNativeWindowPresenter::PutNow(uint32_t window, const QImage& picture)
{
    Target target;
    if (picture.isNull() || picture.depth() != 32 || !Prepare(window, target))
        return;
    const size_t line = size_t(picture.bytesPerLine());
    const size_t header = 24;
    const int band = int(std::max<size_t>(1, (m_maxRequestBytes - header) / line));
    for (int top = 0; top < picture.height(); top += band) {
        const int rows = std::min(band, picture.height() - top);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, target.gc, uint16_t(picture.width()),
                      uint16_t(rows), 0, int16_t(top), 0, target.depth, uint32_t(line * size_t(rows)),
                      picture.constScanLine(top));
    }
}

void CNativeWindowPresenter::Release(uint32_t window)
{
    auto known = m_targets.find(window);
    if (known == m_targets.end())
        return;
    if (known->second.gc)
        xcb_free_gc(m_connection, known->second.gc);
    m_targets.erase(known);
}

void CNativeWindowPresenter::DropEvents()
{
    // A window that went before its pictures answers with an error; nothing
    // else comes on this connection.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}
