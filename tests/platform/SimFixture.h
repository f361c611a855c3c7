#pragma once

#include "SimWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

// The demo world of the repository, loaded fresh for every test.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override { m_world = std::make_unique<ZelvioTest::SimWorld>(ZELVIO_DEMO_WORLD, true); }
    void TearDown() override { m_world.reset(); }

    static int32_t Login(const char* address, uint16_t port, CORLINK_DEVICEINFO_V30* info = nullptr,
        const char* password = "Demo12345")
    {
        CORLINK_DEVICEINFO_V30 scratch {};
        return CORLINK_Login_V30(address, port, "admin", password, info ? info : &scratch);
    }

    static std::string Serial(const CORLINK_DEVICEINFO_V30& info)
    {
        return std::string(info.serialNumber, strnlen(info.serialNumber, sizeof(info.serialNumber)));
    }

    static constexpr const char* kDvrSerial = "ZV-DVR0404-2026A0001";

    std::unique_ptr<ZelvioTest::SimWorld> m_world;
};
