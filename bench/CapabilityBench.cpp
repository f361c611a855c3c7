// A large audio and video compression capability document (64 channels with
// main, sub and event streams) read into its record, each parser building a
// document of its own fragment, beside one plain pugixml load of the same text.

#include "BenchSupport.h"

#include "InfoMgr/CapabilitySet/AudioVideoCompressInfo.h"

#include <pugixml.hpp>

#include <string>

using namespace ZelvioBench;

namespace {

// The children of one stream element.
std::string StreamContent(int resolutions)
{
    std::string text = "<VideoEncodeType><Range>1,7,10</Range></VideoEncodeType>"
        "<VideoEncodeEfficiency><Range>0,1</Range></VideoEncodeEfficiency><VideoCabac>1</VideoCabac>"
        "<VideoResolutionList>";
    // Entry r carries r as both its Index and its Resolution value, and its name grows with it: r
    // = 0 gives 320*180, r = 7 gives 2560*1440.
    for (int r = 0; r < resolutions; ++r) {
        text += "<VideoResolutionEntry><Index>" + std::to_string(r) + "</Index><Name>" + std::to_string(320 * (r + 1))
            + "*" + std::to_string(180 * (r + 1)) + "</Name><Resolution>" + std::to_string(r)
            + "</Resolution><VideoFrameRate>0,1,2,3,5,6,7,8,9,10,11,12,13,14</VideoFrameRate>"
              "<VideoBitrate><Min>32</Min><Max>16384</Max><Default>2048</Default></VideoBitrate>"
              "</VideoResolutionEntry>";
    }
    // VideoFrameRate and VideoBitrate occur again here at stream level, now as Range lists, while
    // inside an entry the same names hold a bare list and a Min/Max/Default triple. A reader has
    // to tell them apart by depth.
    text += "</VideoResolutionList><VideoFrameRate><Range>0,5,10,15,20,25</Range></VideoFrameRate>"
            "<VideoBitrate><Range>256,512,1024,2048,4096</Range></VideoBitrate>"
            "<IntervalBPFrame><Range>0,1,2</Range></IntervalBPFrame><EFrame>1</EFrame>";
    return text;
}

// Used for the main and event streams. The sub stream calls StreamContent directly, because its
// index element has to stand in front of the same children.
std::string Stream(const char* name, int resolutions)
{
    return std::string("<") + name + ">" + StreamContent(resolutions) + "</" + name + ">";
}

// One loop builds both lists, so audio and video name the same channels, counted from 1. Each
// video channel holds 8 + 4 + 8 = 20 resolution entries, which makes 1280 for 64 channels. Voice
// talk keeps its single channel whatever the count.
std::string Document(int channels)
{
    std::string audio;
    std::string video;
    for (int c = 1; c <= channels; ++c) {
        const std::string number = "<ChannelNumber>" + std::to_string(c) + "</ChannelNumber>";
        audio += "<ChannelEntry>" + number + "<MainAudioEncodeType><Range>0,1,2,6</Range></MainAudioEncodeType>"
                 "<SubAudioEncodeType><Range>1,2</Range></SubAudioEncodeType><AudioInType><Range>0,1</Range>"
                 "</AudioInType><AudioInVolume><Min>0</Min><Max>100</Max></AudioInVolume></ChannelEntry>";
        video += "<ChannelEntry>" + number + Stream("MainChannel", 8) + "<SubChannelList><SubChannelEntry>"
                 "<index>1</index>" + StreamContent(4) + "</SubChannelEntry>"
                 "</SubChannelList>" + Stream("EventChannel", 8) + "</ChannelEntry>";
    }
    return "<?xml version=\"1.0\"?><AudioVideoCompressInfo><AudioCompressInfo><Audio><ChannelList>" + audio
        + "</ChannelList></Audio><VoiceTalk><ChannelList><ChannelEntry><ChannelNumber>1</ChannelNumber>"
          "<VoiceTalkEncodeType><Range>0,1,2</Range></VoiceTalkEncodeType></ChannelEntry></ChannelList>"
          "</VoiceTalk></AudioCompressInfo><VideoCompressInfo><ChannelList>" + video
        + "</ChannelList></VideoCompressInfo></AudioVideoCompressInfo>";
}

// Capability: the whole record from the text. Plain: one pugixml load of the
// same text, no fields read. ratio = capability / plain.
void BM_CompressionDocument(benchmark::State& state)
{
    const int channels = int(state.range(0));
    // Built once ahead of the loop, so the cost of composing the text is in neither measurement.
    const std::string text = Document(channels);
    double parsed = 0, plain = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        const Zelvio::AudioVideoCompressInfo info(text);
        // The end is read while the record is still alive: its destruction falls at the end of the
        // iteration, outside both measurements, as does that of the pugixml document.
        Clock::time_point end = Clock::now();
        // The channel count is checked as well as the flag, so a record that lost channels is not
        // timed as a success. The break is needed because SkipWithError does not leave the loop by
        // itself.
        if (!info.valid || info.VideoCompressInfo.ChannelList.size() != size_t(channels)) {
            state.SkipWithError("the document did not parse");
            break;
        }
        // With manual time only this span is reported. The plain load below runs in the same
        // iteration but reaches the counters alone.
        state.SetIterationTime(Seconds(start, end));
        parsed += Seconds(start, end);

        start = Clock::now();
        pugi::xml_document document;
        // load_buffer parses a copy of its own, so the text stays intact for the next iteration.
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
        plain += Seconds(start, Clock::now());
    }
    const double iterations = double(state.iterations());
    // A failure in the first iteration leaves plain at 0, and the counters are then left out
    // instead of dividing by it.
    if (iterations > 0 && plain > 0) {
        state.counters["plain_ms"] = plain / iterations * 1e3;
        state.counters["ratio"] = parsed / plain;
        state.counters["kib"] = double(text.size()) / 1024;
    }
}

} // namespace

BENCHMARK(BM_CompressionDocument)->ArgName("channels")->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
