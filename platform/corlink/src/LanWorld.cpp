// The world as the LAN search stand-in sees it.
#include "corlink/CorlinkWorld.h"

#include "World.h"

#include <arpa/inet.h>

#include <cstring>
#include <mutex>
#include <string>

using namespace CorlinkSim;

namespace {

// Clearing the field first and copying at most N - 1 characters keeps the text terminated: a
// 16-byte field takes 15 characters and cuts off the rest.
template <size_t N> void Put(char (&field)[N], const std::string& text)
{
    memset(field, 0, N);
    memcpy(field, text.data(), std::min(text.size(), N - 1));
}

void Describe(const SimDevice& device, CorlinkWorld_LanDevice& out)
{
    memset(&out, 0, sizeof out);
    Put(out.serial, device.serial);
    Put(out.mac, device.mac);
    Put(out.address, device.address);
    Put(out.mask, device.lan.mask);
    Put(out.gateway, device.lan.gateway);
    Put(out.ipv6, device.lan.ipv6);
    Put(out.ipv6Gateway, device.lan.ipv6Gateway);
    Put(out.softVersion, device.lan.softVersion);
    Put(out.secondVersion, device.lan.secondVersion);
    Put(out.startTime, device.lan.startTime);
    Put(out.typeText, device.lan.typeText);
    out.type = device.lan.type;
    out.port = device.port;
    out.activated = device.activated ? 1 : 0;
    out.echo1 = device.lan.echo1;
    out.echo2 = device.lan.echo2;
}

bool IsIpv4(const char* text)
{
    // Null is refused here, so the caller's strncmp and strcmp on the address, which come after
    // this test, are not reached with a null pointer.
    in_addr parsed {};
    return text && inet_pton(AF_INET, text, &parsed) == 1;
}

// Contiguous ones from the top, leaving at least two host bits.
bool IsMask(const char* text)
{
    in_addr parsed {};
    if (!text || inet_pton(AF_INET, text, &parsed) != 1)
        return false;
    const uint32_t mask = ntohl(parsed.s_addr);
    const uint32_t inverted = ~mask;
    return mask != 0 && inverted >= 3 && (inverted & (inverted + 1)) == 0;
}

DevicePtr FindLan(const World& world, const std::string& mac, const std::string& serial)
{
    for (const DevicePtr& device : world.Devices()) {
        if (!device->discoverable)
            continue;
        // An empty key means that it is not searched by. Without the empty tests, a search by
        // serial would also match a device whose mac is empty.
        if ((!mac.empty() && device->mac == mac) || (!serial.empty() && device->serial == serial))
            return device;
    }
    return nullptr;
}

// The result points into the device's own user list, so writing through it changes the stored
// password. Use it only under the world's lock.
std::pair<std::string, std::string>* Admin(SimDevice& device)
{
    for (auto& user : device.users)
        if (user.first == "admin")
            return &user;
    return nullptr;
}

}  // namespace

uint32_t CorlinkWorld_LanDevices(CorlinkWorld_LanDevice* devices, uint32_t capacity)
{
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    uint32_t count = 0;
    for (const DevicePtr& device : world.Devices()) {
        if (!device->discoverable)
            continue;
        // The count goes on past the capacity: with five devices and room for three, three records
        // are filled and 5 is returned. A null array just asks for the number.
        if (devices && count < capacity)
            Describe(*device, devices[count]);
        ++count;
    }
    return count;
}

uint32_t CorlinkWorld_SetLanNetwork(const char* mac, const char* password, const char* address, const char* mask,
                                    uint16_t port, uint8_t echo1, uint8_t echo2, CorlinkWorld_LanDevice* changed)
{
    if (!mac || !password)
        return CORLINK_WORLD_LAN_BAD_PARAMETER;
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = FindLan(world, mac, "");
    if (!device)
        return CORLINK_WORLD_LAN_NO_DEVICE;
    auto* admin = Admin(*device);
    // The login is checked before the new settings, so a wrong password is answered as refused
    // even when the address is bad too.
    if (!admin || admin->second != password || !device->activated)
        return CORLINK_WORLD_LAN_REFUSED;
    // Addresses stay loopback addresses, where the simulation lives.
    if (!IsIpv4(address) || strncmp(address, "127.", 4) != 0 || strcmp(address, "127.0.0.1") == 0 || !IsMask(mask)
        || port < 2000 || echo1 != device->lan.echo1 || echo2 != device->lan.echo2)
        return CORLINK_WORLD_LAN_BAD_PARAMETER;
    // The move can still be refused, so it comes before the mask is stored; a refusal then leaves
    // the mask and the kept flag as they were.
    if (!world.MoveDevice(device, address, port))
        return CORLINK_WORLD_LAN_BAD_PARAMETER;
    device->lan.mask = mask;
    device->kept.network = true;
    world.KeepState();
    // The record is optional, written only on success, and shows the device after the move.
    if (changed)
        Describe(*device, *changed);
    return 0;
}

uint32_t CorlinkWorld_RestoreLanPassword(const char* serial, const char* code)
{
    if (!serial || !code || !*code)
        return CORLINK_WORLD_LAN_BAD_PARAMETER;
    World& world = World::Instance();
    std::lock_guard<std::mutex> lock(world.Mutex());
    DevicePtr device = FindLan(world, "", serial);
    if (!device)
        return CORLINK_WORLD_LAN_NO_DEVICE;
    auto* admin = Admin(*device);
    // A device without a restore code refuses every code. With a matching one, the admin password
    // becomes the device's factory password.
    if (!admin || device->lan.restoreCode.empty() || device->lan.restoreCode != code)
        return CORLINK_WORLD_LAN_REFUSED;
    admin->second = device->lan.factoryPassword;
    device->kept.users = true;
    world.KeepState();
    return 0;
}
