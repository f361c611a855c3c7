/*
 * Simulates a device's Wi-Fi card: it fills the access point and PIN blocks, carries out WPS
 * connects and PIN renewals, and takes certificate uploads as file jobs. PINs are computed from
 * the device's serial and a renewal count, so a device shows the same PINs on every run. A renewal
 * puts its PIN block into the device's store, while connects and uploads leave their traces in
 * device.wifi, which CorlinkSim_GetWifiState copies out under the world's mutex.
 */
#include "Wifi.h"

#include "ConfigCatalog.h"
#include "Jobs.h"
#include "SdkState.h"
#include "SearchFields.h"
#include "World.h"

#include <corlink/Corlink.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace CorlinkSim {

namespace {

// A WPS PIN: seven digits and the checksum digit routers verify.
std::string WpsPin(const std::string& seed, int renewal)
{
    // The FNV-1a hash of serial, '#' and renewal count. The '#' keeps serial "A1" with renewal 2
    // apart from serial "A" with renewal 12.
    uint32_t value = 2166136261u;
    for (char c : seed + "#" + std::to_string(renewal))
        value = (value ^ uint8_t(c)) * 16777619u;
    const uint32_t body = value % 10000000u;
    // Digits are taken from the right with weights 3, 1, 3 and so on. Body 1234567 sums to
    // 21+6+15+4+9+2+3 = 60, so its check digit is 0 and the PIN 12345670.
    uint32_t sum = 0;
    uint32_t rest = body;
    for (int i = 0; i < 7; ++i, rest /= 10)
        sum += (rest % 10) * (i % 2 == 0 ? 3 : 1);
    char text[9];
    snprintf(text, sizeof text, "%07u%u", body, (10 - sum % 10) % 10);
    return text;
}

void StorePin(SimDevice& device, const std::string& pin)
{
    const BlockLayout* layout = FindByKey(CORLINK_GET_DEVICE_PIN);
    if (!layout)
        return;
    std::vector<uint8_t> block = CurrentBlock(*layout, device, 0);
    auto* record = reinterpret_cast<CORLINK_PIN_PARAM*>(block.data());
    // Clears the old PIN first and leaves the rest of the block as CurrentBlock gave it.
    memset(record->pin, 0, sizeof record->pin);
    memcpy(record->pin, pin.data(), pin.size());
    device.store[{ CORLINK_GET_DEVICE_PIN, 0 }] = std::move(block);
}

}  // namespace

void FillAccessPoints(const SimDevice& device, int32_t, uint8_t* block)
{
    auto* list = reinterpret_cast<CORLINK_AP_INFO_LIST*>(block);
    // The count is what the card sees; the list holds the first twenty.
    list->count = uint32_t(device.accessPoints.size());
    for (size_t i = 0; i < device.accessPoints.size() && i < CORLINK_MAX_AP_COUNT; ++i) {
        const AccessPoint& point = device.accessPoints[i];
        CORLINK_AP_INFO& entry = list->entry[i];
        // Longer names are cut; one that fills the field has no terminating zero.
        memcpy(entry.ssid, point.ssid.data(), std::min(point.ssid.size(), sizeof entry.ssid));
        entry.mode = point.mode;
        entry.security = point.security;
        entry.channel = point.channel;
        entry.signal = point.signal;
        entry.rate = point.rate;
    }
}

void FillDevicePin(const SimDevice& device, int32_t, uint8_t* block)
{
    const std::string pin = WpsPin(device.serial, 0);
    memcpy(reinterpret_cast<CORLINK_PIN_PARAM*>(block)->pin, pin.data(), pin.size());
}

bool IsWifiControl(uint32_t command)
{
    return command == CORLINK_REMOTE_WPS_CONNECT || command == CORLINK_REMOTE_UPDATE_PIN;
}

uint32_t WifiControlStep(SimDevice& device, uint32_t command, const uint8_t* record)
{
    CorlinkSim_WifiState& wifi = device.wifi;
    if (command == CORLINK_REMOTE_UPDATE_PIN) {
        // Counts up before hashing, so the first renewal uses 1 and differs from the 0 that
        // FillDevicePin uses.
        StorePin(device, WpsPin(device.serial, ++wifi.pinRenewals));
        return 0;
    }
    CORLINK_WPS_CONNECT_PARAM request;
    memcpy(&request, record, sizeof request);
    // Refused before anything is recorded, so a bad request leaves the counter and the last WPS
    // values as they were.
    if (request.kind > 1)
        return 17;
    ++wifi.wpsConnects;
    wifi.lastWpsKind = request.kind;
    wifi.lastWpsPin = FieldText(request.pin, sizeof request.pin);
    wifi.lastWpsSsid = FieldText(request.ssid, sizeof request.ssid);
    return 0;
}

}  // namespace CorlinkSim

using namespace CorlinkSim;

int32_t CORLINK_UploadFile(int32_t userId, uint32_t type, const void* request, uint32_t requestSize, const char* path)
{
    CountCall(__func__);
    LogCall(__func__, type, -1, requestSize);
    CORLINK_UPLOAD_REQUEST asked {};
    // A null request or one of another size leaves asked all zero, and the size check below then
    // refuses it with error 17.
    if (request && requestSize == sizeof asked)
        memcpy(&asked, request, sizeof asked);
    if (type != CORLINK_UPLOAD_CERTIFICATE || asked.size != sizeof asked || asked.kind > 2) {
        Fail(17);
        return -1;
    }
    const uint32_t kind = asked.kind;
    return StartFileJob(__func__, userId, path, CORLINK_SIM_JOB_UPLOAD, {},
        [kind](SimDevice& device) { device.wifi.certificates.insert(kind); });
}

int CORLINK_GetUploadState(int32_t handle, uint32_t* progress)
{
    CorlinkSim_JobStep step {};
    if (!JobStep(__func__, handle, CORLINK_SIM_JOB_UPLOAD, &step))
        return -1;
    // A negative state leaves the caller's progress untouched.
    if (step.state >= 0 && progress)
        *progress = uint32_t(step.progress);
    return step.state;
}

int CORLINK_UploadClose(int32_t handle)
{
    return JobClose(__func__, handle, CORLINK_SIM_JOB_UPLOAD);
}

bool CorlinkSim_GetWifiState(const std::string& id, CorlinkSim_WifiState* state)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = world.FindById(id);
    if (!device || !state)
        return false;
    *state = device->wifi;
    return true;
}
