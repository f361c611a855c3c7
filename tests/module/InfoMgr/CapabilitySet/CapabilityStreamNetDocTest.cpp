// The compression, snapshot, network and picture capability documents: one
// table of cases per document.
#include "InfoMgr/CapabilitySet/AudioVideoCompressInfo.h"
#include "InfoMgr/CapabilitySet/CurrentCompressInfo.h"
#include "InfoMgr/CapabilitySet/JpegCaptureAbility.h"
#include "InfoMgr/CapabilitySet/NetAppAbility.h"
#include "InfoMgr/CapabilitySet/NetworkSetting.h"
#include "InfoMgr/CapabilitySet/VideoPicAbility.h"

#include "TestSupport.h"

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

std::string Fixture(const char* name)
{
    return ZelvioTest::ReadFile(std::filesystem::path(ZELVIO_FIXTURE_DIR) / "capability" / name);
}

std::string Video(const std::string& entries)
{
    return "<VideoCompressInfo><ChannelList>" + entries + "</ChannelList></VideoCompressInfo>";
}

} // namespace

TEST(Capability, DocCompression)
{
    RunCases<AudioVideoCompressInfo>({
        { "empty", "",
          [](const AudioVideoCompressInfo& a) {
              EXPECT_FALSE(a.valid);
              EXPECT_FALSE(a.AudioCompressInfo.valid);
              EXPECT_TRUE(a.AudioCompressInfo.Audio.ChannelList.empty());
              EXPECT_TRUE(a.VideoCompressInfo.ChannelList.empty());
          } },
        { "fixture", Fixture("AudioVideoCompressInfo.xml"),
          [](const AudioVideoCompressInfo& a) {
              EXPECT_TRUE(a.valid);
              ASSERT_EQ(a.AudioCompressInfo.Audio.ChannelList.size(), 1u);
              EXPECT_EQ(a.AudioCompressInfo.Audio.ChannelList[0].MainAudioEncodeType.values, (Ints { 0, 1, 2, 6 }));
              EXPECT_EQ(a.AudioCompressInfo.Audio.ChannelList[0].AudioInVolume.max, 100u);
              ASSERT_EQ(a.AudioCompressInfo.VoiceTalk.ChannelList.size(), 1u);
              ASSERT_EQ(a.VideoCompressInfo.ChannelList.size(), 1u);
              const ChannelEntryOfVCI& v = a.VideoCompressInfo.ChannelList[0];
              EXPECT_TRUE(v.MainChannel.VideoCabac);
              ASSERT_EQ(v.MainChannel.VideoResolutionList.size(), 2u);
              // Texts of this document are the decoded element text.
              EXPECT_EQ(v.MainChannel.VideoResolutionList[0].Name, "1920*1080 & HD");
              EXPECT_EQ(v.MainChannel.VideoResolutionList[1].VideoBitrate.range.values, (Ints { 512, 1024, 2048 }));
              ASSERT_EQ(v.SubChannelList.size(), 1u);
              EXPECT_EQ(v.SubChannelList[0].index, 1u);
              EXPECT_EQ(v.SubChannelList[0].VideoResolutionList.size(), 1u);
              EXPECT_TRUE(v.EventChannel.valid);
              EXPECT_FALSE(v.Stream3.valid);
          } },
        { "no root",
          "<AudioCompressInfo><Audio><ChannelList><ChannelEntry><AudioInType><Range>1</Range></AudioInType>"
          "</ChannelEntry></ChannelList></Audio></AudioCompressInfo>"
              + Video("<ChannelEntry><ChannelNumber>3</ChannelNumber></ChannelEntry>"),
          [](const AudioVideoCompressInfo& a) {
              EXPECT_TRUE(a.AudioCompressInfo.valid);
              EXPECT_TRUE(a.VideoCompressInfo.valid);
              ASSERT_EQ(a.VideoCompressInfo.ChannelList.size(), 1u);
              EXPECT_EQ(a.VideoCompressInfo.ChannelList[0].ChannelNumber, 3u);
          } },
        { "bare channel description",
          "<AudioCompressInfo><ChannelNumber>5</ChannelNumber><AudioEncodeType><Range>1</Range></AudioEncodeType>"
          "<AudioInType><Range>0</Range></AudioInType>"
          "<VoiceTalkEncodeType><Range>2</Range></VoiceTalkEncodeType></AudioCompressInfo>",
          [](const AudioVideoCompressInfo& a) {
              const AudioCompressInfo& info = a.AudioCompressInfo;
              ASSERT_EQ(info.Audio.ChannelList.size(), 1u);
              ASSERT_EQ(info.VoiceTalk.ChannelList.size(), 1u);
              EXPECT_EQ(info.Audio.ChannelList[0].ChannelNumber, 1u);
              EXPECT_EQ(info.VoiceTalk.ChannelList[0].ChannelNumber, 1u);
              EXPECT_EQ(info.Audio.ChannelList[0].AudioEncodeType.values, (Ints { 1 }));
              EXPECT_EQ(info.VoiceTalk.ChannelList[0].VoiceTalkEncodeType.values, (Ints { 2 }));
          } },
        { "entries holding only their number",
          "<AudioCompressInfo><Audio><ChannelList><ChannelEntry><ChannelNumber>1</ChannelNumber></ChannelEntry>"
          "</ChannelList></Audio></AudioCompressInfo>"
              + Video("<ChannelEntry><ChannelNumber>1</ChannelNumber></ChannelEntry>"),
          [](const AudioVideoCompressInfo& a) {
              EXPECT_TRUE(a.AudioCompressInfo.Audio.ChannelList.empty());
              EXPECT_FALSE(a.AudioCompressInfo.valid);
              ASSERT_EQ(a.VideoCompressInfo.ChannelList.size(), 1u);
              EXPECT_FALSE(a.VideoCompressInfo.ChannelList[0].valid);
              EXPECT_TRUE(a.VideoCompressInfo.valid);
          } },
        { "sub streams",
          Video("<ChannelEntry><SubChannelList><SubChannelEntry><index>2</index></SubChannelEntry>"
                "<SubChannelEntry/><SubChannelEntry><note/></SubChannelEntry></SubChannelList></ChannelEntry>"),
          [](const AudioVideoCompressInfo& a) {
              ASSERT_EQ(a.VideoCompressInfo.ChannelList.size(), 1u);
              const ChannelEntryOfVCI& v = a.VideoCompressInfo.ChannelList[0];
              ASSERT_EQ(v.SubChannelList.size(), 1u);
              EXPECT_EQ(v.SubChannelList[0].index, 2u);
              EXPECT_TRUE(v.valid);
          } },
        { "cabac 2, 1 and absent",
          Video("<ChannelEntry><MainChannel><VideoCabac>2</VideoCabac></MainChannel>"
                "<EventChannel><VideoCabac>1</VideoCabac></EventChannel>"
                "<Stream3><VideoEncodeType><Range>1</Range></VideoEncodeType></Stream3></ChannelEntry>"),
          [](const AudioVideoCompressInfo& a) {
              ASSERT_EQ(a.VideoCompressInfo.ChannelList.size(), 1u);
              const ChannelEntryOfVCI& v = a.VideoCompressInfo.ChannelList[0];
              EXPECT_FALSE(v.MainChannel.VideoCabac);
              EXPECT_FALSE(v.MainChannel.valid);
              EXPECT_TRUE(v.EventChannel.VideoCabac);
              EXPECT_FALSE(v.EventChannel.valid);  // the flag alone does not count
              EXPECT_FALSE(v.Stream3.VideoCabac);
              EXPECT_TRUE(v.Stream3.valid);
          } },
        { "eframe 0", Video("<ChannelEntry><MainChannel><EFrame>0</EFrame></MainChannel></ChannelEntry>"),
          [](const AudioVideoCompressInfo& a) {
              ASSERT_EQ(a.VideoCompressInfo.ChannelList.size(), 1u);
              EXPECT_TRUE(a.VideoCompressInfo.ChannelList[0].MainChannel.valid);
          } },
        { "audio in type before stream 3 type",
          "<AudioCompressInfo><Audio><ChannelList><ChannelEntry><AudioInType><Range>0,1</Range></AudioInType>"
          "<Stream3AudioEncodeType><Range>2</Range></Stream3AudioEncodeType></ChannelEntry>"
          "<ChannelEntry><AudioEncodeType><Range>3</Range></AudioEncodeType><AudioInType><Range>4</Range>"
          "</AudioInType><Stream3AudioEncodeType><Range>2</Range></Stream3AudioEncodeType></ChannelEntry>"
          "</ChannelList></Audio></AudioCompressInfo>",
          [](const AudioVideoCompressInfo& a) {
              const auto& list = a.AudioCompressInfo.Audio.ChannelList;
              ASSERT_EQ(list.size(), 2u);
              EXPECT_EQ(list[0].Stream3AudioEncodeType.values, (Ints { 2 }));
              EXPECT_EQ(list[0].AudioInType.values, (Ints { 0, 1 }));  // the second pass, AudioEncodeType absent
              EXPECT_EQ(list[1].AudioInType.values, (Ints { 4 }));     // after AudioEncodeType
          } },
        { "resolution frame rates and index",
          Video("<ChannelEntry><MainChannel><VideoResolutionList><VideoResolutionEntry><Index>3</Index>"
                "<VideoFrameRate>0,,5,</VideoFrameRate></VideoResolutionEntry><VideoResolutionEntry>"
                "<Name>D1</Name></VideoResolutionEntry><VideoResolutionEntry/></VideoResolutionList>"
                "</MainChannel></ChannelEntry>"),
          [](const AudioVideoCompressInfo& a) {
              ASSERT_EQ(a.VideoCompressInfo.ChannelList.size(), 1u);
              const auto& list = a.VideoCompressInfo.ChannelList[0].MainChannel.VideoResolutionList;
              ASSERT_EQ(list.size(), 2u);
              EXPECT_EQ(list[0].VideoFrameRate, (Ints { 0, 5 }));
              EXPECT_TRUE(list[0].valid);
              EXPECT_EQ(list[1].Index, -1);  // no Index: the page skips it
              EXPECT_FALSE(list[1].valid);
          } },
    });
}

TEST(Capability, DocCurrentCompression)
{
    RunCases<CurrentCompressInfo>({
        { "empty", "",
          [](const CurrentCompressInfo& c) {
              EXPECT_FALSE(c.valid);
              EXPECT_EQ(c.ChannelNumber, 0u);
          } },
        { "fixture", Fixture("CurrentCompressInfo.xml"),
          [](const CurrentCompressInfo& c) {
              EXPECT_TRUE(c.valid);
              EXPECT_EQ(c.VideoResolution, (Ints { 27, 19 }));
              ASSERT_EQ(c.SubChannelList.size(), 1u);
              ASSERT_EQ(c.SubChannelList[0].VideoResolutionList.size(), 1u);
              EXPECT_EQ(c.SubChannelList[0].VideoResolutionList[0].Index, 6u);
          } },
        { "only the channel", "<CurrentCompressInfo><ChannelNumber>4</ChannelNumber></CurrentCompressInfo>",
          [](const CurrentCompressInfo& c) {
              EXPECT_EQ(c.ChannelNumber, 4u);
              EXPECT_FALSE(c.valid);
          } },
        { "encode types", "<VideoEncodeType>1,2</VideoEncodeType>",
          [](const CurrentCompressInfo& c) {
              EXPECT_EQ(c.VideoEncodeType, (Ints { 1, 2 }));
              EXPECT_TRUE(c.valid);
          } },
        { "entries holding only their index",
          "<SubChannelList><SubChannelEntry><index>1</index></SubChannelEntry><SubChannelEntry><index>2</index>"
          "<VideoResolutionList><VideoResolutionEntry><Index>3</Index></VideoResolutionEntry>"
          "<VideoResolutionEntry><Index>4</Index><VideoFrameRate><Range>5</Range></VideoFrameRate>"
          "</VideoResolutionEntry></VideoResolutionList></SubChannelEntry></SubChannelList>",
          [](const CurrentCompressInfo& c) {
              ASSERT_EQ(c.SubChannelList.size(), 1u);
              EXPECT_EQ(c.SubChannelList[0].index, 2u);
              ASSERT_EQ(c.SubChannelList[0].VideoResolutionList.size(), 1u);
              EXPECT_EQ(c.SubChannelList[0].VideoResolutionList[0].Index, 4u);
          } },
    });
}

TEST(Capability, DocJpegCapture)
{
    const auto timing = [](const std::string& content) {
        return "<JpegCaptureAbility><SchedCapture><TimingCap>" + content + "</TimingCap></SchedCapture></JpegCaptureAbility>";
    };
    RunCases<JpegCaptureAbility>({
        { "empty", "",
          [](const JpegCaptureAbility& j) {
              EXPECT_FALSE(j.valid);
              EXPECT_EQ(j.channelNO, -1);
              EXPECT_TRUE(j.ManualCapture.resolutionEntries.empty());
          } },
        { "fixture", Fixture("JpegCaptureAbility.xml"),
          [](const JpegCaptureAbility& j) {
              EXPECT_TRUE(j.valid);
              EXPECT_EQ(j.channelNO, 1);
              ASSERT_EQ(j.ManualCapture.resolutionEntries.size(), 2u);
              // The name is the inner markup as it stands, entity and all.
              EXPECT_EQ(j.ManualCapture.resolutionEntries[0].resolutionName, "1920*1080 &amp; HD");
              EXPECT_EQ(j.ManualCapture.resolutionEntries[0].index, 27);
              const TimingCap& t = j.SchedCapture.TimingCap;
              EXPECT_EQ(t.interval.minMax.max, 604800000u);
              EXPECT_EQ(t.interval.range.values, (Ints { 0 }));
              EXPECT_EQ(t.TimeSlot.slotNum, 8u);
              EXPECT_TRUE(t.HolidayTimeSlot.valid);
              const EventCap& e = j.SchedCapture.EventCap;
              EXPECT_EQ(e.capTimes.max, 120u);
              EXPECT_EQ(e.eventCapChan.options.size(), 4u);
          } },
        { "empty resolution entry",
          "<ManualCapture><ResolutionEntry></ResolutionEntry></ManualCapture>",
          [](const JpegCaptureAbility& j) {
              ASSERT_EQ(j.ManualCapture.resolutionEntries.size(), 1u);
              EXPECT_FALSE(j.ManualCapture.resolutionEntries[0].valid);
              EXPECT_EQ(j.ManualCapture.resolutionEntries[0].index, 0);
              EXPECT_TRUE(j.ManualCapture.valid);
          } },
        { "interval without opt", timing("<interval min=\"1\" max=\"60\"/>"),
          [](const JpegCaptureAbility& j) {
              const TimingCap& t = j.SchedCapture.TimingCap;
              EXPECT_TRUE(t.interval.minMax.valid);
              EXPECT_EQ(t.interval.minMax.min, 1u);
              EXPECT_EQ(t.interval.minMax.max, 60u);
              EXPECT_FALSE(t.interval.range.valid);
              EXPECT_FALSE(t.interval.valid);
              EXPECT_FALSE(t.valid);
          } },
        { "interval opt", timing("<interval opt=\"0,5,10\"/>"),
          [](const JpegCaptureAbility& j) {
              EXPECT_EQ(j.SchedCapture.TimingCap.interval.range.values, (Ints { 0, 5, 10 }));
              EXPECT_FALSE(j.SchedCapture.TimingCap.interval.minMax.valid);
          } },
        { "recorder duration alone", timing("<RecorderDuration min=\"0\" max=\"60\"/>"),
          [](const JpegCaptureAbility& j) {
              EXPECT_TRUE(j.SchedCapture.TimingCap.RecorderDuration.valid);
              EXPECT_FALSE(j.SchedCapture.TimingCap.valid);
          } },
        { "empty interval unit", timing("<intervalUnit></intervalUnit>"),
          [](const JpegCaptureAbility& j) {
              EXPECT_TRUE(j.SchedCapture.TimingCap.valid);
              EXPECT_EQ(j.SchedCapture.TimingCap.intervalUnit, "");
              EXPECT_TRUE(j.valid);
          } },
        { "event type after the entries",
          "<SchedCapture><EventCap><ResolutionEntry><index>1</index></ResolutionEntry>"
          "<eventType opt=\"motion\"/><ResolutionEntry><index>2</index></ResolutionEntry></EventCap></SchedCapture>",
          [](const JpegCaptureAbility& j) {
              const EventCap& e = j.SchedCapture.EventCap;
              EXPECT_EQ(e.eventType.options, (Words { "motion" }));
              ASSERT_EQ(e.resolutionEntries.size(), 1u);
              EXPECT_EQ(e.resolutionEntries[0].index, 2);
          } },
        { "time slot 0", timing("<TimeSlot><slotNum>0</slotNum></TimeSlot>"),
          [](const JpegCaptureAbility& j) {
              EXPECT_TRUE(j.SchedCapture.TimingCap.TimeSlot.valid);
              EXPECT_EQ(j.SchedCapture.TimingCap.TimeSlot.slotNum, 0u);
              EXPECT_TRUE(j.SchedCapture.TimingCap.valid);
          } },
    });
}

TEST(Capability, DocNetworkSetting)
{
    const auto security = [](const std::string& content) {
        return "<NetworkSetting><WirelessSetting><SecurityMode>" + content
            + "</SecurityMode></WirelessSetting></NetworkSetting>";
    };
    const std::string psk = "<WPA_PSK><WPAKeyLength><Min>8</Min><Max>63</Max></WPAKeyLength>"
                            "<WPAEncryptType><Range>0,1</Range></WPAEncryptType></WPA_PSK>";
    RunCases<NetworkSetting>({
        { "empty", "",
          [](const NetworkSetting& n) {
              EXPECT_FALSE(n.valid);
              EXPECT_TRUE(n.WirelessSetting.SecurityMode.modes.empty());
          } },
        { "fixture", Fixture("NetworkSetting.xml"),
          [](const NetworkSetting& n) {
              EXPECT_TRUE(n.valid);
              EXPECT_EQ(n.WirelessSetting.SecurityMode.modes, (Ints { 0, 1, 2, 3, 4, 5 }));
              EXPECT_EQ(n.WirelessSetting.SecurityMode.WPA_enterprise.EAP_TTLS.Certificate.FileType.values,
                        (Ints { 0, 1 }));
              EXPECT_TRUE(n.WPS.valid);
          } },
        { "none, wep and wpa personal",
          security("<NONE/><WEP><WEPKeyType><Range>0,1</Range></WEPKeyType></WEP>" + psk),
          [](const NetworkSetting& n) {
              EXPECT_EQ(n.WirelessSetting.SecurityMode.modes, (Ints { 0, 1, 2, 4 }));
              EXPECT_TRUE(n.WirelessSetting.SecurityMode.valid);
              EXPECT_TRUE(n.WirelessSetting.valid);
              EXPECT_TRUE(n.valid);
          } },
        { "range without none",
          security("<Range>3,1</Range><WPA_enterprise><AuthType><Range>0,1,2</Range></AuthType></WPA_enterprise>"),
          [](const NetworkSetting& n) {
              EXPECT_EQ(n.WirelessSetting.SecurityMode.modes, (Ints { 1, 3 }));
              EXPECT_EQ(n.WirelessSetting.SecurityMode.WPA2_enterprise.AuthType.values, (Ints { 0, 1, 2 }));
          } },
        { "range with none keeps duplicates", security("<Range>0,2</Range><NONE/>" + psk),
          [](const NetworkSetting& n) { EXPECT_EQ(n.WirelessSetting.SecurityMode.modes, (Ints { 0, 0, 2, 2, 4 })); } },
        { "no root", "<WirelessSetting><NetworkMode><Range>0,1</Range></NetworkMode></WirelessSetting>",
          [](const NetworkSetting& n) {
              EXPECT_EQ(n.WirelessSetting.NetworkMode.values, (Ints { 0, 1 }));
              EXPECT_TRUE(n.valid);
          } },
        { "wps before wireless",
          "<NetworkSetting><WPS><Enabled><Range>1</Range></Enabled></WPS><WirelessSetting><NetworkMode>"
          "<Range>0</Range></NetworkMode></WirelessSetting></NetworkSetting>",
          [](const NetworkSetting& n) {
              EXPECT_TRUE(n.WirelessSetting.valid);
              EXPECT_FALSE(n.WPS.valid);
          } },
        { "wpa and wpa2 copies", security(psk),
          [](const NetworkSetting& n) {
              const SecurityMode& s = n.WirelessSetting.SecurityMode;
              EXPECT_TRUE(s.WPA_PSK.valid);
              EXPECT_EQ(s.WPA_PSK.WPAKeyLength.max, s.WPA2_PSK.WPAKeyLength.max);
              EXPECT_EQ(s.WPA_PSK.WPAEncryptType.values, s.WPA2_PSK.WPAEncryptType.values);
              EXPECT_TRUE(s.modes.empty());  // no NONE, no Range
          } },
    });
}

TEST(Capability, DocNetApp)
{
    const auto net = [](const std::string& content) {
        return "<NetAppAbility><Net><NetworkInterface>" + content + "</NetworkInterface></Net></NetAppAbility>";
    };
    const std::string entries = "<NetworkInterfaceEntry><id>1</id></NetworkInterfaceEntry>"
                                "<NetworkInterfaceEntry><id>2</id></NetworkInterfaceEntry>"
                                "<NetworkInterfaceEntry><id>3</id></NetworkInterfaceEntry>";
    RunCases<NetAppAbility>({
        { "empty", "", [](const NetAppAbility& n) { EXPECT_FALSE(n.valid); } },
        { "fixture", Fixture("NetAppAbility.xml"),
          [](const NetAppAbility& n) {
              EXPECT_TRUE(n.valid);
              EXPECT_EQ(n.NTP.intervalUnit, "minute & hour");  // decoded element text
              ASSERT_EQ(n.Net.NetworkInterface.NetworkInterfaceEntry.size(), 2u);
              EXPECT_EQ(n.Net.NetworkInterface.NetworkInterfaceEntry[0].MTU.max, 9676u);
              EXPECT_TRUE(n.Email.emailTest);
              EXPECT_EQ(n.Email.receiverNum, 3u);
              EXPECT_TRUE(n.Bonjour.enabled);
              EXPECT_EQ(n.QoS.flagType.options, (Words { "video", "manage" }));
              EXPECT_EQ(n.HTTPS.Certificate.keyLen.options, (Words { "1024", "2048" }));
          } },
        { "two of three entries", net("<networkInterfaceNum>2</networkInterfaceNum>" + entries),
          [](const NetAppAbility& n) {
              ASSERT_EQ(n.Net.NetworkInterface.NetworkInterfaceEntry.size(), 2u);
              EXPECT_EQ(n.Net.NetworkInterface.NetworkInterfaceEntry[1].id, 2u);
          } },
        { "no count", net(entries),
          [](const NetAppAbility& n) {
              EXPECT_TRUE(n.Net.NetworkInterface.NetworkInterfaceEntry.empty());
              EXPECT_FALSE(n.Net.NetworkInterface.valid);
              EXPECT_FALSE(n.valid);
          } },
        { "a huge count reads what is there",
          net("<networkInterfaceNum>4294967295</networkInterfaceNum>" + entries + "<NetworkInterfaceEntry/>"),
          [](const NetAppAbility& n) {
              ASSERT_EQ(n.Net.NetworkInterface.NetworkInterfaceEntry.size(), 4u);
              EXPECT_FALSE(n.Net.NetworkInterface.NetworkInterfaceEntry[3].valid);  // empty, still added
          } },
        { "https port 0 0", "<HTTPS><HTTPSPort min=\"0\" max=\"0\"/></HTTPS>",
          [](const NetAppAbility& n) {
              EXPECT_FALSE(n.HTTPS.HTTPSPort.valid);
              EXPECT_FALSE(n.HTTPS.valid);
          } },
        { "bonjour false", "<Bonjour><enabled>false</enabled></Bonjour>",
          [](const NetAppAbility& n) {
              EXPECT_TRUE(n.Bonjour.valid);
              EXPECT_FALSE(n.Bonjour.enabled);
              EXPECT_TRUE(n.valid);
          } },
        // Email is sought before SOCKS: found behind it, it moves the search
        // past SOCKS, which is then missed.
        { "email after socks",
          "<NetAppAbility><SOCKS><SOCKSVersion opt=\"5\"/></SOCKS><Email><receiverNum>2</receiverNum></Email>"
          "</NetAppAbility>",
          [](const NetAppAbility& n) {
              EXPECT_TRUE(n.Email.valid);
              EXPECT_FALSE(n.SOCKS.valid);
          } },
        { "email before a bonjour already passed",
          "<NetAppAbility><Bonjour><enabled>true</enabled></Bonjour><Net><multicastIpAddr opt=\"ipv4\"/></Net>"
          "<Email><receiverNum>2</receiverNum></Email><SOCKS><SOCKSVersion opt=\"5\"/></SOCKS></NetAppAbility>",
          [](const NetAppAbility& n) {
              EXPECT_TRUE(n.Net.valid);
              EXPECT_TRUE(n.Email.valid);
              EXPECT_FALSE(n.Bonjour.valid);
              EXPECT_TRUE(n.SOCKS.valid);
          } },
    });
}

TEST(Capability, DocVideoPicture)
{
    RunCases<VideoPicAbility>({
        { "empty", "", [](const VideoPicAbility& v) { EXPECT_FALSE(v.valid); } },
        { "fixture", Fixture("VideoPicAbility.xml"),
          [](const VideoPicAbility& v) {
              EXPECT_TRUE(v.valid);
              EXPECT_EQ(v.OSD.OSDType.options, (Words { "0", "1", "2", "3", "4", "5" }));
              EXPECT_EQ(v.MotionDetection.Grid.VideoFormatP.rowGranularity, 18u);
              EXPECT_EQ(v.HideDetection.HideArea.NTSC.AreaY.max, 480u);
              EXPECT_EQ(v.VideoInputEffect.mode.options.size(), 5u);
              EXPECT_EQ(v.VideoInputEffect.denoising.max, 5u);
          } },
        { "date formats", "<OSD><OSDType opt=\"xx-xx-xxxxDMY,xx.xx,xxxx-xx-xxYMD\"/></OSD>",
          [](const VideoPicAbility& v) {
              EXPECT_EQ(v.OSD.OSDType.options, (Words { "4", "0" }));
              EXPECT_TRUE(v.OSD.valid);
          } },
        { "unknown date formats only", "<OSD><OSDType opt=\"dd.mm,yy\"/></OSD>",
          [](const VideoPicAbility& v) {
              EXPECT_FALSE(v.OSD.OSDType.valid);
              EXPECT_FALSE(v.OSD.valid);
              EXPECT_FALSE(v.valid);
          } },
        { "contrast alone", "<VideoInputEffect><contrast min=\"0\" max=\"100\"/></VideoInputEffect>",
          [](const VideoPicAbility& v) {
              EXPECT_TRUE(v.VideoInputEffect.contrast.valid);
              EXPECT_FALSE(v.VideoInputEffect.valid);
          } },
        { "bright 0 0", "<VideoInputEffect><bright min=\"0\" max=\"0\"/></VideoInputEffect>",
          [](const VideoPicAbility& v) {
              EXPECT_FALSE(v.VideoInputEffect.bright.valid);
              EXPECT_TRUE(v.VideoInputEffect.valid);
          } },
        { "four hide areas",
          "<HideDetection><HideAreaNum>4</HideAreaNum><HideArea><id>1</id></HideArea><HideArea><id>2</id>"
          "</HideArea><HideArea><id>3</id></HideArea><HideArea><id>4</id></HideArea>"
          "<sensitivity opt=\"low\"/></HideDetection>",
          [](const VideoPicAbility& v) {
              EXPECT_EQ(v.HideDetection.HideAreaNum, 4u);
              EXPECT_EQ(v.HideDetection.HideArea.id, 1u);
              EXPECT_EQ(v.HideDetection.sensitivity.options, (Words { "low" }));
          } },
        { "empty channel", "<VideoPicAbility><channelNO></channelNO></VideoPicAbility>",
          [](const VideoPicAbility& v) {
              EXPECT_EQ(v.channelNO, 0u);
              EXPECT_TRUE(v.valid);
          } },
        { "week True", "<OSD><Week><enabled>True</enabled></Week></OSD>",
          [](const VideoPicAbility& v) {
              EXPECT_TRUE(v.OSD.Week.valid);
              EXPECT_FALSE(v.OSD.Week.enabled);
          } },
    });
}
