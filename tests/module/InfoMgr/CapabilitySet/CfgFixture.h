#pragma once

#include "SimWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ZelvioTest {

// Devices for the configuration business; the passwords are fixtures' own.
inline const char* CfgWorld()
{
    return R"(<world domain="zelvio.sim">
  <profile name="nomulti" base="dvr" without="1161"/>
  <device id="rec" type="1" profile="dvr" serial="ZV-CFG-REC" address="127.0.0.2" port="8000"
          password="fixture-pw" analog="4" ip="8" zero="1" firstChannel="1" firstIpChannel="33"
          alarmIn="4" alarmOut="2" disks="2"/>
  <device id="plain" type="1" profile="nomulti" serial="ZV-CFG-PLAIN" address="127.0.0.3" port="8000"
          password="fixture-pw" analog="4" alarmIn="4" alarmOut="2"/>
</world>)";
}

class CfgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world = std::make_unique<SimWorld>(CfgWorld(), false);
        m_rec = Login("127.0.0.2");
        m_plain = Login("127.0.0.3");
        ASSERT_GE(m_rec, 0);
        ASSERT_GE(m_plain, 0);
        CorlinkSim_ClearCallLog();
    }
    void TearDown() override { m_world.reset(); }

    static int32_t Login(const char* address)
    {
        CORLINK_DEVICEINFO_V30 info {};
        return CORLINK_Login_V30(address, 8000, "admin", "fixture-pw", &info);
    }

    // The logged calls as "function command channel size" lines.
    static std::vector<std::string> Log()
    {
        std::vector<std::string> lines;
        for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
            lines.push_back(call.function + " " + std::to_string(call.command) + " " + std::to_string(call.channel)
                            + " " + std::to_string(call.size));
        return lines;
    }

    // Channels of the logged calls of one command.
    static std::vector<int32_t> Channels(uint32_t command)
    {
        std::vector<int32_t> channels;
        for (const CorlinkSim_Call& call : CorlinkSim_CallLog()) {
            if (call.command == command)
                channels.push_back(call.channel);
        }
        return channels;
    }

    // Bytes that differ from one position to the next, with the size word
    // in place when the record has one.
    static std::vector<uint8_t> Pattern(size_t size, uint8_t seed, bool sizeWord)
    {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(seed + i * 7 + i / 251);
        if (sizeWord) {
            const uint32_t word = uint32_t(size);
            memcpy(bytes.data(), &word, sizeof(word));
        }
        return bytes;
    }

    std::unique_ptr<SimWorld> m_world;
    int32_t m_rec = -1;
    int32_t m_plain = -1;
};

}  // namespace ZelvioTest
