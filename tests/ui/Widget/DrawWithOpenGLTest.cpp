// Pixel to device coordinates, and outlines drawn into a framebuffer read back
// at the pixels they were meant for. The framebuffer tests need an OpenGL
// context (they run under a virtual X server) and skip without one.
#include "Widget/CDrawWithOpenGL.h"

#include "UiTestSupport.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(DrawWithOpenGLTest, PixelsMapToDeviceCoordinates)
{
    struct Case {
        QPoint pixel;
        int w;
        int h;
        float x;
        float y;
    };
    const Case cases[] = {
        {{0, 0}, 704, 576, -1.0f, 1.0f},     {{704, 576}, 704, 576, 1.0f, -1.0f},
        {{352, 288}, 704, 576, 0.0f, 0.0f},  {{176, 432}, 704, 576, -0.5f, -0.5f},
        {{10, 10}, 64, 64, -0.6875f, 0.6875f}, {{800, -10}, 400, 100, 3.0f, 1.2f},
    };
    for (const Case& c : cases) {
        const QPointF device = CDrawWithOpenGL::PixelToDevice(c.pixel, c.w, c.h);
        EXPECT_FLOAT_EQ(static_cast<float>(device.x()), c.x) << c.pixel.x() << "," << c.pixel.y();
        EXPECT_FLOAT_EQ(static_cast<float>(device.y()), c.y) << c.pixel.x() << "," << c.pixel.y();
    }
    const QPointF half = CDrawWithOpenGL::PixelToDevice(QPointF(0.5, 575.5), 704.0f, 576.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(half.x()), static_cast<float>(0.5 / 704 * 2 - 1));
    EXPECT_FLOAT_EQ(static_cast<float>(half.y()), static_cast<float>(1 - 575.5 / 576 * 2));
    // A zero size gives no finite coordinate: callers pass the real size.
    EXPECT_FALSE(std::isfinite(CDrawWithOpenGL::PixelToDevice(QPoint(5, 5), 0, 10).x()));
}

TEST(DrawWithOpenGLTest, WithoutAContextNothingIsDrawn)
{
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    CDrawWithOpenGL draw;
    draw.SetColor(255, 0, 0);
    draw.SetLineWidth(2);
    draw.DrawRect(QPoint(1, 1), QPoint(5, 5), 10, 10);
    draw.DrawSolidRect(QPoint(1, 1), QPoint(5, 5), 10, 10);
}

namespace {

constexpr int kSize = 64;

// A compatibility-profile context current on an offscreen surface, drawing
// into a framebuffer of 64 x 64 pixels cleared to black.
class GLOverlayFramebufferTest : public testing::Test {
protected:
    void SetUp() override
    {
        QSurfaceFormat format;
        format.setVersion(2, 1);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        m_context.setFormat(format);
        if (!m_context.create())
            GTEST_SKIP() << "no OpenGL context on platform " << qPrintable(QGuiApplication::platformName());
        m_surface.setFormat(m_context.format());
        m_surface.create();
        if (!m_surface.isValid() || !m_context.makeCurrent(&m_surface))
            GTEST_SKIP() << "the OpenGL context cannot be made current";
        m_gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&m_context);
        if (!m_gl)
            GTEST_SKIP() << "the OpenGL context has no compatibility profile";
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize);
        ASSERT_TRUE(m_fbo->bind());
        m_gl->glViewport(0, 0, kSize, kSize);
        m_gl->glClearColor(0, 0, 0, 1);
        m_gl->glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        if (m_fbo) {
            m_fbo->release();
            m_fbo.reset();
        }
        m_context.doneCurrent();
    }

    QImage Read()
    {
        m_gl->glFinish();
        return m_fbo->toImage();
    }
    float LineWidth()
    {
        GLfloat width = 0;
        m_gl->glGetFloatv(GL_LINE_WIDTH, &width);
        return width;
    }

    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    QOpenGLFunctions_1_1* m_gl = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffffu;
}

}  // namespace

TEST_F(GLOverlayFramebufferTest, SolidRectangleCoversExactlyItsPixels)
{
    CDrawWithOpenGL draw;
    draw.SetColor(255, 0, 0);
    draw.DrawSolidRect(QPoint(10, 10), QPoint(50, 40), kSize, kSize);
    const QImage image = Read();
    struct Case {
        int x;
        int y;
        bool red;
    };
    // Rows count from the top, as in the window.
    const Case cases[] = {{10, 10, true}, {49, 10, true}, {10, 39, true}, {49, 39, true}, {30, 25, true},
                          {9, 10, false}, {50, 10, false}, {10, 9, false}, {10, 40, false}, {60, 60, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Pixel(image, c.x, c.y), c.red ? 0xff0000u : 0u) << c.x << "," << c.y;
}

TEST_F(GLOverlayFramebufferTest, RectangleOutlineRunsThroughItsCorners)
{
    CDrawWithOpenGL draw;
    draw.SetColor(0, 255, 0);
    // Pixel centres, so each side falls on one row or column.
    draw.DrawRectF(QPointF(20.5, 20.5), QPointF(40.5, 30.5), kSize, kSize);
    const QImage image = Read();
    for (const QPoint& onSide : {QPoint(30, 20), QPoint(30, 30), QPoint(20, 25), QPoint(40, 25)})
        EXPECT_EQ(Pixel(image, onSide.x(), onSide.y()), 0x00ff00u) << onSide.x() << "," << onSide.y();
    for (const QPoint& off : {QPoint(30, 25), QPoint(30, 19), QPoint(30, 21), QPoint(19, 25), QPoint(41, 25)})
        EXPECT_EQ(Pixel(image, off.x(), off.y()), 0u) << off.x() << "," << off.y();
}

TEST_F(GLOverlayFramebufferTest, LineWidthStartsAtOneForEachObject)
{
    {
        CDrawWithOpenGL wide;
        wide.SetLineWidth(3);
        wide.DrawLine(QPoint(0, 5), QPoint(63, 5), kSize, kSize);
        EXPECT_FLOAT_EQ(LineWidth(), 3.0f);
    }
    CDrawWithOpenGL draw;
    draw.SetColor(255, 255, 255);
    draw.DrawLine(QPointF(-1.0, 1.0 - 2 * 50.5 / kSize), QPointF(1.0, 1.0 - 2 * 50.5 / kSize));
    EXPECT_FLOAT_EQ(LineWidth(), 1.0f);
    EXPECT_EQ(Pixel(Read(), 32, 50), 0xffffffu);
    EXPECT_EQ(Pixel(Read(), 32, 51), 0u);
    draw.SetLineWidth(2);
    draw.DrawRect(QPoint(1, 1), QPoint(8, 8), kSize, kSize);
    EXPECT_FLOAT_EQ(LineWidth(), 2.0f);
    // The solid rectangle leaves the width alone.
    CDrawWithOpenGL fill;
    fill.DrawSolidRect(QPoint(1, 1), QPoint(2, 2), kSize, kSize);
    EXPECT_FLOAT_EQ(LineWidth(), 2.0f);
}
