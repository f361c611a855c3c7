#include "CapabilityApp.h"

#include "InfoMgr/DataProcess/StringToArray.h"
#include "Log/LogService.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/mman.h>

namespace Zelvio {

namespace {

const char kSource[] = "src/module/InfoMgr/CapabilitySet/CapabilityApp";
const uint32_t kTooSmall = 43;
const uint32_t kBadParameter = 17;
const uint32_t kNotSupported = 23;

const size_t kCompressStep = 3145728;

// How one document is asked for: the first answer buffer, its growth per
// try and the number of tries.
struct Steps {
    uint32_t ability;
    size_t first;
    size_t growth;
    unsigned tries;
};

// Failure texts (the user id, then the code) for the debug output and the
// log: after a device error, and after a buffer that stayed too small.
struct Texts {
    const char* debug;
    const char* log;
    const char* debugTooSmall;
    const char* logTooSmall;
};

constexpr Texts Same(const char* text)
{
    return { text, text, text, text };
}

const Texts kBasicTexts = Same("[ovt]failure to CCapabilityApp::GetBasicCapability, userID = [%d], error code = [%d]");
const Texts kNetworkTexts = Same("[ovt]failure to CCapabilityApp::GetNetworkSetting, userID = [%d], error code = [%d]");
const Texts kCompressTexts
    = Same("[ovt]failure to CCapabilityApp::GetAudioVideoCompressInfo, userID = [%d], error code = [%d]");
const Texts kCurrentTexts
    = Same("[ovt]failure to CCapabilityApp::GetCurrentCompressInfo, userID = [%d], error code = [%d]");
const Texts kCameraTexts = { "[ov]failure to CCapabilityApp::GetCameraParam, userID = [%d], error code = [%d]",
                             "[ovt]failure to CCapabilityApp::GetCameraParam, userID = [%d], error code = [%d]",
                             "[ov]failure to CCapabilityApp::GetCameraParam, userID = [%d], error code = [%d]",
                             "[ovt]failure to CCapabilityApp::GetCameraParam, userID = [%d], error code = [%d]" };
const Texts kRaidTexts = Same("[ovt]failure to CCapabilityApp::GetRAIDParam, userID = [%d], error code = [%d]");
const Texts kAlarmTexts = Same("[ov]failure to CCapabilityApp::GetAlarmAbility, userID = [%d], error code = [%d]");
const Texts kDynTexts = Same("[ov]failure to CCapabilityApp::GetDynChannelAbility, userID = [%d], error code = [%d]");
const Texts kNetAppTexts = Same("[ovt]failure to CCapabilityApp::GetNetAppAbility, userID = [%d], error code = [%d]");
const Texts kVideoPicTexts
    = Same("[ovt]failure to CCapabilityApp::GetVideoPicAbility, userID = [%d], error code = [%d]");
const Texts kJpegTexts = { "[ovt]failure to CCapabilityApp::GetJpegCaptureAbility, userID = [%d], error code = [%d]",
                           "[ov]failure to CCapabilityApp::GetJpegCaptureAbility, userID = [%d], error code = [%d]",
                           "[ov]failure to CCapabilityApp::GetJpegCaptureAbility, userID = [%d], error code = [%d]",
                           "[ov]failure to CCapabilityApp::GetJpegCaptureAbility, userID = [%d], error code = [%d]" };

enum class Outcome { Answered, TooSmall, Refused, NoMemory };

// A fresh zeroed answer buffer for one try. Large ones are mapped: their
// pages come zeroed from the system and cost only what the device writes,
// so the many large tries of a device that keeps answering 43 stay cheap.
class AnswerBuffer {
public:
    explicit AnswerBuffer(size_t size) : m_size(size), m_mapped(size >= kMapFrom)
    {
        if (m_mapped) {
            void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            m_data = pages == MAP_FAILED ? nullptr : static_cast<char*>(pages);
        } else {
            m_data = static_cast<char*>(std::calloc(size, 1));
        }
    }
    ~AnswerBuffer()
    {
        if (m_data && m_mapped)
            munmap(m_data, m_size);
        else
            std::free(m_data);
    }
    AnswerBuffer(const AnswerBuffer&) = delete;
    AnswerBuffer& operator=(const AnswerBuffer&) = delete;

    char* Data() const { return m_data; }

private:
    static const size_t kMapFrom = 262144;
    const size_t m_size;
    const bool m_mapped;
    char* m_data = nullptr;
};

// One try with a fresh zeroed buffer; *code is the device's error after a
// failure (43 also when the buffer could not be had).
Outcome AskOnce(int32_t userId, uint32_t ability, const std::string* request, size_t size, std::string* answer,
                uint32_t* code)
{
    AnswerBuffer buffer(size);
    if (!buffer.Data()) {
        *code = kTooSmall;
        return Outcome::NoMemory;
    }
    const int done = CORLINK_GetDeviceAbility(userId, ability, request ? request->data() : nullptr,
                                              request ? uint32_t(request->size()) : 0, buffer.Data(), uint32_t(size));
    if (!done) {
        *code = CORLINK_GetLastError();
        return *code == kTooSmall ? Outcome::TooSmall : Outcome::Refused;
    }
    // An answer that fills the buffer has no terminator: never read past it.
    answer->assign(buffer.Data(), strnlen(buffer.Data(), size));
    return Outcome::Answered;
}

// Tries with growing buffers until the device answers or refuses; TooSmall
// once the tries are spent.
Outcome Ask(int32_t userId, const Steps& steps, const std::string* request, std::string* answer, uint32_t* code)
{
    size_t size = steps.first;
    for (unsigned i = 0; i < steps.tries; ++i, size += steps.growth) {
        const Outcome outcome = AskOnce(userId, steps.ability, request, size, answer, code);
        if (outcome != Outcome::TooSmall)
            return outcome;
    }
    *code = kTooSmall;
    return Outcome::TooSmall;
}

// Nothing is reported: the caller reports what it chooses.
const Texts kQuiet = { nullptr, nullptr, nullptr, nullptr };

// The answer text is never written anywhere: only the user id and the code.
// A device that does not support the document says so: that is no error.
void Report(const Texts& texts, int32_t userId, uint32_t code)
{
    if (!texts.log)
        return;
    const bool tooSmall = code == kTooSmall;
    ZORP_OutputDebug(tooSmall ? texts.debugTooSmall : texts.debug, int(userId), int(code));
    WriteLog(code == kNotSupported ? INF : ERR, kSource, __LINE__, tooSmall ? texts.logTooSmall : texts.log,
             int(userId), int(code));
}

template <typename Record>
bool Finish(Record& record, Outcome outcome, const std::string& answer, uint32_t code, uint32_t& error,
            int32_t userId, const Texts& texts)
{
    if (outcome == Outcome::Answered) {
        record.Parse(answer);
        return true;
    }
    error = code;
    Report(texts, userId, code);
    return false;
}

// Resets the record and the error, then runs the exchange. The callers are
// interface slots: nothing may throw through them, and the only throw here
// is running out of memory on a huge answer or record.
template <typename Record, typename Exchange>
bool Guarded(Record& record, uint32_t& error, int32_t userId, const Texts& texts, Exchange exchange)
{
    try {
        record = Record(std::string());
        error = 0;
        return exchange();
    } catch (...) {
    }
    try {
        record = Record(std::string());
    } catch (...) {
    }
    error = kTooSmall;
    Report(texts, userId, kTooSmall);
    return false;
}

template <typename Record>
bool Fetch(Record& record, uint32_t& error, int32_t userId, const Steps& steps, const std::string* request,
           const Texts& texts)
{
    return Guarded(record, error, userId, texts, [&] {
        std::string answer;
        uint32_t code = 0;
        const Outcome outcome = Ask(userId, steps, request, &answer, &code);
        return Finish(record, outcome, answer, code, error, userId, texts);
    });
}

// A request that cannot be written: refused without asking the device.
template <typename Record> bool Refuse(Record& record, uint32_t& error, int32_t userId, const Texts& texts)
{
    return Guarded(record, error, userId, texts, [&] {
        error = kBadParameter;
        Report(texts, userId, kBadParameter);
        return false;
    });
}

std::string Element(const char* name, const std::string& text)
{
    return std::string("<") + name + ">" + text + "</" + name + ">";
}

std::string Number(int32_t value)
{
    return std::to_string(value);
}

std::string List(const std::vector<int>& channels)
{
    std::string text;
    ArrayToString(text, channels, ',');
    return text;
}

std::string ListOrAll(const std::vector<int>& channels)
{
    return channels.empty() ? std::string("0xff") : List(channels);
}

// Sub-element names come from the caller; anything but a plain name would
// change the request's markup.
bool IsElementName(const std::string& name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

std::string Versioned(const char* root, const std::string& content)
{
    return std::string("<") + root + " version=\"2.0\">" + content + "</" + root + ">";
}

// channelNO and, when given, the empty sub-element after it.
std::string ChannelAndElement(const char* root, int32_t channel, const std::string& element)
{
    std::string content = Element("channelNO", Number(channel));
    if (!element.empty())
        content += "<" + element + "/>";
    return Versioned(root, content);
}

} // namespace

bool CCapabilityApp::GetBasicCapability(BasicCapability& record, uint32_t& error, int32_t userId)
{
    return Fetch(record, error, userId, { 1, 8192, 8192, 100 }, nullptr, kBasicTexts);
}

bool CCapabilityApp::GetNetworkSetting(NetworkSetting& record, uint32_t& error, int32_t userId)
{
    return Fetch(record, error, userId, { 2, 8192, 8192, 100 }, nullptr, kNetworkTexts);
}

bool CCapabilityApp::GetAudioVideoCompressInfo(AudioVideoCompressInfo& record, uint32_t& error, int32_t userId)
{
    return Fetch(record, error, userId, { 3, kCompressStep, kCompressStep, 10 }, nullptr, kCompressTexts);
}

bool CCapabilityApp::GetCurrentCompressInfo(CurrentCompressInfo& record, int32_t channel, int32_t videoEncodeType,
                                            int32_t videoResolution, uint32_t& error, int32_t userId)
{
    const std::string request = "<CurrentCompressInfo>" + Element("ChannelNumber", Number(channel))
        + Element("VideoEncodeType", Number(videoEncodeType)) + Element("VideoResolution", Number(videoResolution))
        + "</CurrentCompressInfo>";
    return Fetch(record, error, userId, { 4, kCompressStep, kCompressStep, 10 }, &request, kCurrentTexts);
}

bool CCapabilityApp::GetCameraParam(CameraPara& record, uint32_t& error, int32_t userId, std::vector<int> channels)
{
    const Texts& texts = kCameraTexts;
    return Guarded(record, error, userId, texts, [&] {
        const std::string request = "<CAMERAPARA>" + Element("ChannelNumber", ListOrAll(channels)) + "</CAMERAPARA>";
        const Steps whole = { 5, 16384, 16384, 100 };
        std::string answer;
        uint32_t code = kTooSmall;
        size_t size = 16384;
        // Each refusal of ability 9 gets a full round of ability 5; a round
        // that stays too small goes back to ability 9 with its next size.
        for (unsigned i = 0; i < 100; ++i, size += 16384) {
            Outcome outcome = AskOnce(userId, 9, &request, size, &answer, &code);
            if (outcome == Outcome::TooSmall)
                continue;
            if (outcome == Outcome::Refused) {
                outcome = Ask(userId, whole, nullptr, &answer, &code);
                if (outcome == Outcome::TooSmall)
                    continue;
            }
            return Finish(record, outcome, answer, code, error, userId, texts);
        }
        return Finish(record, Outcome::TooSmall, answer, kTooSmall, error, userId, texts);
    });
}

bool CCapabilityApp::GetDeviceRAIDParam(RAID& record, uint32_t& error, int32_t userId)
{
    return Fetch(record, error, userId, { 7, 8192, 8192, 100 }, nullptr, kRaidTexts);
}

bool CCapabilityApp::GetAudioVideoCompressInfo(AudioVideoCompressInfo& record, std::vector<int> audioChannels,
                                               std::vector<int> voiceTalkChannels, std::vector<int> videoChannels,
                                               uint32_t& error, int32_t userId)
{
    const Texts& texts = kCompressTexts;
    return Guarded(record, error, userId, texts, [&] {
        std::string request = "<AudioVideoCompressInfo>";
        if (!audioChannels.empty())
            request += Element("AudioChannelNumber", List(audioChannels));
        if (!voiceTalkChannels.empty())
            request += Element("VoiceTalkChannelNumber", List(voiceTalkChannels));
        if (!videoChannels.empty())
            request += Element("VideoChannelNumber", List(videoChannels));
        request += "</AudioVideoCompressInfo>";
        std::string answer;
        uint32_t code = 0;
        const Outcome outcome
            = Ask(userId, { 8, kCompressStep, kCompressStep, 10 }, &request, &answer, &code);
        if (outcome != Outcome::Refused)
            return Finish(record, outcome, answer, code, error, userId, texts);
        // The device-wide document instead; what the caller sees is its outcome.
        if (GetAudioVideoCompressInfo(record, error, userId))
            return true;
        Report(texts, userId, error);
        return false;
    });
}

bool CCapabilityApp::GetAlarmAbility(AlarmAbility& record, uint32_t& error, int32_t userId, std::vector<int> channels)
{
    const std::string request = Versioned("AlarmAbility", Element("channelID", ListOrAll(channels)));
    return Fetch(record, error, userId, { 10, 1024, 1024, 1000 }, &request, kAlarmTexts);
}

bool CCapabilityApp::GetDynChannelAbility(DynChannelAbility& record, uint32_t& error, int32_t userId, int32_t channel,
                                          uint32_t* lastReported)
{
    const std::string request = Versioned("DynChannelAbility", Element("channelNO", Number(channel)));
    if (!lastReported)
        return Fetch(record, error, userId, { 11, 1024, 1024, 1000 }, &request, kDynTexts);
    const bool read = Fetch(record, error, userId, { 11, 1024, 1024, 1000 }, &request, kQuiet);
    if (!read && error != *lastReported) {
        Report(kDynTexts, userId, error);
        *lastReported = error;
    }
    return read;
}

bool CCapabilityApp::GetNetAppAbility(NetAppAbility& record, uint32_t& error, int32_t userId,
                                      const std::string& element)
{
    if (!IsElementName(element))
        return Refuse(record, error, userId, kNetAppTexts);
    const std::string request = Versioned("NetAppAbility", "<" + element + "/>");
    return Fetch(record, error, userId, { 13, 16384, 16384, 100 }, &request, kNetAppTexts);
}

bool CCapabilityApp::GetVideoPicAbility(VideoPicAbility& record, uint32_t& error, int32_t userId, int32_t channel,
                                        const std::string& element)
{
    if (!element.empty() && !IsElementName(element))
        return Refuse(record, error, userId, kVideoPicTexts);
    const std::string request = ChannelAndElement("VideoPicAbility", channel, element);
    return Fetch(record, error, userId, { 14, 1024, 1024, 1000 }, &request, kVideoPicTexts);
}

bool CCapabilityApp::GetJpegCaptureAbility(JpegCaptureAbility& record, uint32_t& error, int32_t userId,
                                           int32_t channel, const std::string& element)
{
    if (!element.empty() && !IsElementName(element))
        return Refuse(record, error, userId, kJpegTexts);
    const std::string request = ChannelAndElement("JpegCaptureAbility", channel, element);
    return Fetch(record, error, userId, { 15, 1024, 1024, 1000 }, &request, kJpegTexts);
}

} // namespace Zelvio
