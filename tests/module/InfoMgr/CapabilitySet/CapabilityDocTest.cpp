// Capability documents read into their records: one table of cases per
// document, each case a text and what the record must hold.
#include "InfoMgr/CapabilitySet/AlarmAbility.h"
#include "InfoMgr/CapabilitySet/BasicCapability.h"
#include "InfoMgr/CapabilitySet/CameraPara.h"
#include "InfoMgr/CapabilitySet/DynChannelAbility.h"
#include "InfoMgr/CapabilitySet/RAID.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Zelvio;

namespace {

using Ints = std::vector<int32_t>;
using Words = std::vector<std::string>;

template <typename Record> struct DocCase {
    const char* label;
    std::string text;
    std::function<void(const Record&)> check;
};

template <typename Record> void RunCases(const std::vector<DocCase<Record>>& cases)
{
    for (const DocCase<Record>& c : cases) {
        SCOPED_TRACE(c.label);
        c.check(Record(c.text));
    }
}

} // namespace

TEST(Capability, DocBasic)
{
    RunCases<BasicCapability>({
        { "empty", "",
          [](const BasicCapability& b) {
              EXPECT_FALSE(b.valid);
              EXPECT_FALSE(b.HardwareCapability.valid);
              EXPECT_FALSE(b.SoftwareCapability.valid);
          } },
        { "full",
          "<?xml version=\"1.0\"?><BasicCapability><HardwareCapability><AlarmInPortNum>16</AlarmInPortNum>"
          "<USBVersion>-2</USBVersion><eSATANum>1</eSATANum><WiFiSupport>1</WiFiSupport>"
          "<RAIDType>3</RAIDType></HardwareCapability><SoftwareCapability><NasNumber>8</NasNumber>"
          "<RtspSupport>1</RtspSupport><SNMPVersion>1,2,3</SNMPVersion><UploadFTP>1</UploadFTP>"
          "<IPCPlug>1</IPCPlug><LocalVout><mainVoutType opt=\"VGA,HDMI\"/></LocalVout>"
          "<DelInvalidDisk>1</DelInvalidDisk><NeedReboot><NetMultiCastIPChange>1</NetMultiCastIPChange>"
          "</NeedReboot></SoftwareCapability></BasicCapability>",
          [](const BasicCapability& b) {
              EXPECT_TRUE(b.valid);
              const HardwareCapability& h = b.HardwareCapability;
              EXPECT_EQ(h.AlarmInPortNum, 16u);
              EXPECT_EQ(h.USBVersion, -2);
              EXPECT_EQ(h.eSATANum, 1u);
              EXPECT_TRUE(h.WiFiSupport);
              EXPECT_EQ(h.RAIDType, 3);
              const SoftwareCapability& s = b.SoftwareCapability;
              EXPECT_EQ(s.NasNumber, 8u);
              EXPECT_TRUE(s.RtspSupport);
              EXPECT_EQ(s.SNMPVersion, (Ints { 1, 2, 3 }));
              EXPECT_TRUE(s.UploadFTP);
              EXPECT_TRUE(s.IPCPlug);
              EXPECT_EQ(s.LocalVout.mainVoutType.options, (Words { "VGA", "HDMI" }));
              EXPECT_TRUE(s.DelInvalidDisk);
              EXPECT_TRUE(s.NeedReboot.NetMultiCastIPChange);
          } },
        { "without root",
          "<HardwareCapability><SATANum>4</SATANum></HardwareCapability>"
          "<SoftwareCapability><NtpSupport>1</NtpSupport></SoftwareCapability>",
          [](const BasicCapability& b) {
              EXPECT_TRUE(b.valid);
              EXPECT_EQ(b.HardwareCapability.SATANum, 4u);
              EXPECT_TRUE(b.SoftwareCapability.NtpSupport);
          } },
        { "software before hardware",
          "<BasicCapability><SoftwareCapability><NtpSupport>1</NtpSupport></SoftwareCapability>"
          "<HardwareCapability><SATANum>4</SATANum></HardwareCapability></BasicCapability>",
          [](const BasicCapability& b) {
              EXPECT_TRUE(b.HardwareCapability.valid);
              EXPECT_FALSE(b.SoftwareCapability.valid);
              EXPECT_FALSE(b.SoftwareCapability.NtpSupport);
          } },
        { "software without hardware",
          "<BasicCapability><SoftwareCapability><NtpSupport>1</NtpSupport></SoftwareCapability></BasicCapability>",
          [](const BasicCapability& b) { EXPECT_TRUE(b.SoftwareCapability.NtpSupport); } },
        { "wifi 2", "<HardwareCapability><WiFiSupport>2</WiFiSupport></HardwareCapability>",
          [](const BasicCapability& b) {
              EXPECT_TRUE(b.HardwareCapability.valid);
              EXPECT_FALSE(b.HardwareCapability.WiFiSupport);
          } },
        { "wifi 1 standing before sd",
          "<HardwareCapability><WiFiSupport>1</WiFiSupport><SDSupport>1</SDSupport></HardwareCapability>",
          [](const BasicCapability& b) {
              EXPECT_TRUE(b.HardwareCapability.SDSupport);
              EXPECT_FALSE(b.HardwareCapability.WiFiSupport);  // its lookup starts after SDSupport
          } },
        { "wifi 1", "<HardwareCapability><WiFiSupport>1</WiFiSupport></HardwareCapability>",
          [](const BasicCapability& b) { EXPECT_TRUE(b.HardwareCapability.WiFiSupport); } },
        { "need reboot with only net port 0",
          "<SoftwareCapability><NeedReboot><NetPortChange>0</NetPortChange></NeedReboot></SoftwareCapability>",
          [](const BasicCapability& b) {
              const SoftwareCapability& s = b.SoftwareCapability;
              EXPECT_TRUE(s.NeedReboot.valid);
              EXPECT_TRUE(s.valid);
              EXPECT_FALSE(s.NeedReboot.NetPortChange);
              EXPECT_FALSE(s.NeedReboot.LocalOutputEnableChange);
          } },
        { "main vout without opt",
          "<SoftwareCapability><LocalVout><mainVoutType/></LocalVout></SoftwareCapability>",
          [](const BasicCapability& b) {
              EXPECT_FALSE(b.SoftwareCapability.LocalVout.valid);
              EXPECT_TRUE(b.SoftwareCapability.LocalVout.mainVoutType.options.empty());
              EXPECT_FALSE(b.SoftwareCapability.valid);
              EXPECT_FALSE(b.valid);
          } },
        { "ddns host types alone",
          "<SoftwareCapability><DDNSHostType>1,3</DDNSHostType></SoftwareCapability>",
          [](const BasicCapability& b) {
              EXPECT_EQ(b.SoftwareCapability.DDNSHostType, (Ints { 1, 3 }));
              EXPECT_TRUE(b.SoftwareCapability.valid);
              EXPECT_TRUE(b.valid);
          } },
        { "empty list", "<SoftwareCapability><DDNSHostType></DDNSHostType></SoftwareCapability>",
          [](const BasicCapability& b) { EXPECT_FALSE(b.SoftwareCapability.valid); } },
        { "not markup", "BasicCapability HardwareCapability 1",
          [](const BasicCapability& b) { EXPECT_FALSE(b.valid); } },
    });
}

TEST(Capability, DocCameraPara)
{
    const std::string brightness = "<BrightnessLevel><Min>0</Min><Max>100</Max></BrightnessLevel>";
    RunCases<CameraPara>({
        { "empty", "",
          [](const CameraPara& p) {
              EXPECT_FALSE(p.valid);
              EXPECT_TRUE(p.ChannelList.empty());
          } },
        { "list of three",
          "<CAMERAPARA><ChannelList><ChannelEntry><ChannelNumber>1</ChannelNumber>" + brightness
              + "</ChannelEntry><ChannelEntry><ChannelNumber>2</ChannelNumber></ChannelEntry>"
                "<ChannelEntry><ChannelNumber>3</ChannelNumber><Mirror><Range>0,1</Range></Mirror>"
                "</ChannelEntry></ChannelList></CAMERAPARA>",
          [](const CameraPara& p) {
              EXPECT_TRUE(p.valid);
              ASSERT_EQ(p.ChannelList.size(), 3u);
              EXPECT_EQ(p.ChannelList[0].ChannelNumber, 1u);
              EXPECT_TRUE(p.ChannelList[0].valid);
              EXPECT_EQ(p.ChannelList[0].BrightnessLevel.max, 100u);
              EXPECT_EQ(p.ChannelList[1].ChannelNumber, 2u);
              EXPECT_FALSE(p.ChannelList[1].valid);  // kept all the same
              EXPECT_EQ(p.ChannelList[2].Mirror.values, (Ints { 0, 1 }));
          } },
        { "empty entry", "<CAMERAPARA><ChannelList><ChannelEntry/><ChannelEntry></ChannelEntry></ChannelList></CAMERAPARA>",
          [](const CameraPara& p) {
              EXPECT_FALSE(p.valid);
              EXPECT_TRUE(p.ChannelList.empty());
          } },
        { "single shape", "<CAMERAPARA>" + brightness + "</CAMERAPARA>",
          [](const CameraPara& p) {
              EXPECT_TRUE(p.valid);
              ASSERT_EQ(p.ChannelList.size(), 1u);
              EXPECT_EQ(p.ChannelList[0].ChannelNumber, 1u);  // not named: channel 1
              EXPECT_TRUE(p.ChannelList[0].BrightnessLevel.valid);
          } },
        { "single shape with only the channel", "<CAMERAPARA><ChannelNumber>4</ChannelNumber></CAMERAPARA>",
          [](const CameraPara& p) {
              EXPECT_FALSE(p.valid);
              EXPECT_TRUE(p.ChannelList.empty());
          } },
        { "support flags",
          "<CAMERAPARA><HighSensitivitySupport><Range>0,1</Range></HighSensitivitySupport>"
          "<InitializeLensSupport><Range>1</Range></InitializeLensSupport>"
          "<CameraResetSupport><Default>1</Default></CameraResetSupport></CAMERAPARA>",
          [](const CameraPara& p) {
              ASSERT_EQ(p.ChannelList.size(), 1u);
              EXPECT_FALSE(p.ChannelList[0].HighSensitivitySupport);
              EXPECT_TRUE(p.ChannelList[0].InitializeLensSupport);
              EXPECT_FALSE(p.ChannelList[0].CameraResetSupport);
          } },
        { "one push focus 0", "<CAMERAPARA><OnepushFocus>0</OnepushFocus></CAMERAPARA>",
          [](const CameraPara& p) { EXPECT_FALSE(p.valid); } },
        { "one push focus 1", "<CAMERAPARA><OnepushFocus>1</OnepushFocus></CAMERAPARA>",
          [](const CameraPara& p) {
              ASSERT_EQ(p.ChannelList.size(), 1u);
              EXPECT_TRUE(p.ChannelList[0].OnepushFocus);
          } },
        { "sharpness both forms",
          "<CAMERAPARA><ChannelList><ChannelEntry><SharpnessLevel><Min>1</Min><Max>9</Max></SharpnessLevel>"
          "</ChannelEntry><ChannelEntry><SharpnessLevel><Range>2,4</Range></SharpnessLevel></ChannelEntry>"
          "</ChannelList></CAMERAPARA>",
          [](const CameraPara& p) {
              ASSERT_EQ(p.ChannelList.size(), 2u);
              EXPECT_TRUE(p.ChannelList[0].SharpnessLevel.minMax.valid);
              EXPECT_EQ(p.ChannelList[0].SharpnessLevel.minMax.max, 9u);
              EXPECT_FALSE(p.ChannelList[1].SharpnessLevel.minMax.valid);
              EXPECT_EQ(p.ChannelList[1].SharpnessLevel.range.values, (Ints { 2, 4 }));
          } },
        { "nested records",
          "<CAMERAPARA><LowLightLimit><LowLightLimitEnabled><Range>0,1</Range></LowLightLimitEnabled>"
          "</LowLightLimit><Dehaze><DehazeEnable>0,1</DehazeEnable></Dehaze>"
          "<ZoomPara><DigitalZoom><Min>1</Min><Max>16</Max></DigitalZoom></ZoomPara></CAMERAPARA>",
          [](const CameraPara& p) {
              ASSERT_EQ(p.ChannelList.size(), 1u);
              EXPECT_TRUE(p.ChannelList[0].LowLightLimit.valid);
              EXPECT_EQ(p.ChannelList[0].Dehaze.DehazeEnable, (Ints { 0, 1 }));
              EXPECT_EQ(p.ChannelList[0].ZoomPara.DigitalZoom.minMax.max, 16u);
          } },
        // WDR is looked up before DayNightFilter: found behind it, it moves
        // the search past DayNightFilter, which is then missed.
        { "wdr after day night filter",
          "<CAMERAPARA><DayNightFilter><DayNightFilterType><Range>0,1,2</Range></DayNightFilterType>"
          "</DayNightFilter><WDR><WDREnabled><Range>0,1</Range></WDREnabled></WDR>"
          "<Backlight><BacklightMode><Range>0</Range></BacklightMode></Backlight></CAMERAPARA>",
          [](const CameraPara& p) {
              ASSERT_EQ(p.ChannelList.size(), 1u);
              const CameraParaChannelEntry& e = p.ChannelList[0];
              EXPECT_TRUE(e.WDR.valid);
              EXPECT_FALSE(e.DayNightFilter.valid);
              EXPECT_TRUE(e.Backlight.valid);
          } },
        { "day night filter with its schedule",
          "<CAMERAPARA><DayNightFilter><DayNightFilterType><Range>0,1,2</Range></DayNightFilterType>"
          "<SwitchSchedule><DayNightFilterTime><Range>5,10</Range></DayNightFilterTime></SwitchSchedule>"
          "</DayNightFilter></CAMERAPARA>",
          [](const CameraPara& p) {
              ASSERT_EQ(p.ChannelList.size(), 1u);
              const DayNightFilter& f = p.ChannelList[0].DayNightFilter;
              EXPECT_TRUE(f.valid);
              EXPECT_TRUE(f.SwitchSchedule.valid);
              EXPECT_EQ(f.SwitchSchedule.DayNightFilterTime.range.values, (Ints { 5, 10 }));
          } },
        { "list without root",
          "<ChannelList><ChannelEntry><ChannelNumber>5</ChannelNumber></ChannelEntry></ChannelList>",
          [](const CameraPara& p) {
              ASSERT_EQ(p.ChannelList.size(), 1u);
              EXPECT_EQ(p.ChannelList[0].ChannelNumber, 5u);
          } },
    });
}

TEST(Capability, DocAlarm)
{
    RunCases<AlarmAbility>({
        { "empty", "", [](const AlarmAbility& a) { EXPECT_FALSE(a.valid); } },
        { "no entries", "<AlarmAbility><other/></AlarmAbility>",
          [](const AlarmAbility& a) {
              EXPECT_FALSE(a.valid);
              EXPECT_TRUE(a.channelEntries.empty());
          } },
        { "without root, two entries",
          "<channelEntry><channelID>1</channelID><PIRAlarm><enabled opt=\"true,false\"/></PIRAlarm></channelEntry>"
          "<channelEntry><channelID>2</channelID></channelEntry>",
          [](const AlarmAbility& a) {
              EXPECT_TRUE(a.valid);
              ASSERT_EQ(a.channelEntries.size(), 2u);
              EXPECT_TRUE(a.channelEntries[0].PIRAlarm.valid);
              EXPECT_EQ(a.channelEntries[0].PIRAlarm.enabled.options, (Words { "true", "false" }));
              EXPECT_EQ(a.channelEntries[1].channelID, 2u);
          } },
        { "empty entry and one of other elements",
          "<AlarmAbility><channelEntry/><channelEntry><note>x</note></channelEntry></AlarmAbility>",
          [](const AlarmAbility& a) {
              ASSERT_EQ(a.channelEntries.size(), 1u);
              EXPECT_FALSE(a.channelEntries[0].valid);
              EXPECT_TRUE(a.valid);
          } },
        { "channel 0", "<AlarmAbility><channelEntry><channelID>0</channelID></channelEntry></AlarmAbility>",
          [](const AlarmAbility& a) {
              ASSERT_EQ(a.channelEntries.size(), 1u);
              EXPECT_FALSE(a.channelEntries[0].valid);
              EXPECT_TRUE(a.valid);
          } },
        { "wireless zones only max",
          "<AlarmAbility><channelEntry><wirelessAlarm><wirelessAlarmID max=\"8\"/></wirelessAlarm>"
          "</channelEntry><channelEntry><wirelessAlarm><enabled opt=\"true\"/><wirelessAlarmID min=\"\" max=\"4\"/>"
          "</wirelessAlarm></channelEntry></AlarmAbility>",
          [](const AlarmAbility& a) {
              ASSERT_EQ(a.channelEntries.size(), 2u);
              const wirelessAlarm& w = a.channelEntries[0].wirelessAlarm;
              EXPECT_EQ(w.wirelessAlarmID.min, 0u);
              EXPECT_EQ(w.wirelessAlarmID.max, 8u);
              EXPECT_TRUE(w.wirelessAlarmID.valid);
              EXPECT_FALSE(w.valid);
              EXPECT_TRUE(a.channelEntries[1].wirelessAlarm.valid);
              EXPECT_EQ(a.channelEntries[1].wirelessAlarm.wirelessAlarmID.max, 4u);
          } },
        { "wireless before pir",
          "<channelEntry><wirelessAlarm><enabled opt=\"true\"/></wirelessAlarm>"
          "<PIRAlarm><alarmHandleType opt=\"audio\"/></PIRAlarm>"
          "<CallHelpAlarm><enabled opt=\"true\"/></CallHelpAlarm></channelEntry>",
          [](const AlarmAbility& a) {
              ASSERT_EQ(a.channelEntries.size(), 1u);
              const channelEntry& e = a.channelEntries[0];
              EXPECT_TRUE(e.PIRAlarm.valid);
              EXPECT_FALSE(e.wirelessAlarm.valid);
              EXPECT_TRUE(e.CallHelpAlarm.valid);
          } },
    });
}

TEST(Capability, DocRAID)
{
    RunCases<RAID>({
        { "empty", "",
          [](const RAID& r) {
              EXPECT_FALSE(r.valid);
              EXPECT_EQ(r.MaxPdCount, 0);
              EXPECT_EQ(r.MinVdSize, 0);
          } },
        { "count 16 alone", "<RAID><MaxPdCount><Value>16</Value></MaxPdCount></RAID>",
          [](const RAID& r) {
              EXPECT_EQ(r.MaxPdCount, 16);
              EXPECT_FALSE(r.valid);
          } },
        { "count without value", "<RAID><MaxArrayCount><Other>3</Other></MaxArrayCount></RAID>",
          [](const RAID& r) { EXPECT_EQ(r.MaxArrayCount, 0); } },
        { "full without root",
          "<RaidType><Range>1,2,5</Range><Default>5</Default></RaidType><MaxVdCount><Value>4</Value></MaxVdCount>"
          "<MigrateArrayType><RAID5><Range>6</Range></RAID5></MigrateArrayType>"
          "<MinVdSize><Value>-1</Value></MinVdSize>",
          [](const RAID& r) {
              EXPECT_TRUE(r.valid);
              EXPECT_EQ(r.RaidType.values, (Ints { 1, 2, 5 }));
              EXPECT_EQ(r.RaidType.defaultValue, 5u);
              EXPECT_EQ(r.MaxVdCount, 4);
              EXPECT_TRUE(r.MigrateArrayType.valid);
              EXPECT_EQ(r.MigrateArrayType.RAID5.values, (Ints { 6 }));
              EXPECT_FALSE(r.MigrateArrayType.RAID6.valid);
              EXPECT_EQ(r.MinVdSize, -1);
          } },
        { "raid10 before raid1",
          "<RAID><MigrateArrayType><RAID10><Range>5</Range></RAID10><RAID1><Range>3</Range></RAID1>"
          "</MigrateArrayType></RAID>",
          [](const RAID& r) {
              EXPECT_FALSE(r.MigrateArrayType.RAID10.valid);
              EXPECT_EQ(r.MigrateArrayType.RAID1.values, (Ints { 3 }));
          } },
        { "vd init before array init",
          "<RAID><VdInitType><Range>0,1</Range></VdInitType><ArrayInitType><Range>2</Range></ArrayInitType></RAID>",
          [](const RAID& r) {
              EXPECT_TRUE(r.ArrayInitType.valid);
              EXPECT_FALSE(r.VdInitType.valid);
              EXPECT_TRUE(r.valid);
          } },
    });
}

TEST(Capability, DocDynChannel)
{
    RunCases<DynChannelAbility>({
        { "empty", "",
          [](const DynChannelAbility& d) {
              EXPECT_FALSE(d.valid);
              EXPECT_EQ(d.channelNO, -1);
              EXPECT_FALSE(d.chanNICConfig.NICSelect);
          } },
        { "channel 0", "<DynChannelAbility><channelNO>0</channelNO></DynChannelAbility>",
          [](const DynChannelAbility& d) {
              EXPECT_TRUE(d.valid);
              EXPECT_EQ(d.channelNO, 0);
          } },
        { "channel read unsigned", "<channelNO>4294967295</channelNO>",
          [](const DynChannelAbility& d) { EXPECT_EQ(d.channelNO, -1); } },
        { "nic select 0",
          "<DynChannelAbility><chanNICConfig><NICSelect>0</NICSelect></chanNICConfig></DynChannelAbility>",
          [](const DynChannelAbility& d) {
              EXPECT_FALSE(d.chanNICConfig.NICSelect);
              EXPECT_TRUE(d.chanNICConfig.valid);
              EXPECT_TRUE(d.valid);
          } },
        { "nic type with and without opt",
          "<chanNICConfig><NICSelect>2</NICSelect><NICType opt=\"PoE,LAN\"/></chanNICConfig>",
          [](const DynChannelAbility& d) {
              EXPECT_TRUE(d.chanNICConfig.NICSelect);
              EXPECT_EQ(d.chanNICConfig.NICType.options, (Words { "PoE", "LAN" }));
          } },
        { "nic type without opt", "<chanNICConfig><NICType/></chanNICConfig>",
          [](const DynChannelAbility& d) {
              EXPECT_FALSE(d.chanNICConfig.valid);
              EXPECT_FALSE(d.valid);
          } },
        { "config before channel",
          "<chanNICConfig><NICSelect>1</NICSelect></chanNICConfig><channelNO>3</channelNO>",
          [](const DynChannelAbility& d) {
              EXPECT_EQ(d.channelNO, 3);
              EXPECT_FALSE(d.chanNICConfig.valid);
          } },
        // Numbers come from the inner markup as it stands.
        { "content taken verbatim", "<channelNO><!-- c -->7</channelNO>",
          [](const DynChannelAbility& d) {
              EXPECT_TRUE(d.valid);
              EXPECT_EQ(d.channelNO, 0);
          } },
    });
}
