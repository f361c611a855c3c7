/*
 * Saves the client's changes to the simulated devices as one XML file and lays them over a loaded
 * world again. The flags in a device's kept member link the two directions: Write stores just the
 * parts they mark, and Read sets them for the parts it restores. Without that, the next Write,
 * which replaces the whole file, would lose what an earlier run had saved. Read needs the world's
 * devices in place first, since it changes existing devices and creates none. Neither function
 * takes World's mutex, which World.h wants held around such access, so that is left to the caller.
 */
#include "WorldState.h"

#include "ConfigCatalog.h"
#include "LiveFeeds.h"
#include "Ptz.h"
#include "World.h"

#include "corlink/Corlink.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CorlinkSim {

namespace {

// Write creates the root under this name and Read refuses a file with any other, so changing it
// makes existing state files unreadable.
constexpr const char* kRoot = "simulationState";

// Base64 text of the bytes, for use in an attribute. Decode is the reverse.
std::string Encode(const std::vector<uint8_t>& bytes)
{
    // Four characters for every three bytes begun, plus one spare: 4 bytes need 8 characters, so
    // the buffer has 9. The resize below cuts it to the length the encoder reports.
    std::string text(((bytes.size() + 2) / 3) * 4 + 1, '\0');
    const int length = Encrypt_Base64(bytes.data(), int(bytes.size()), text.data());
    text.resize(size_t(length));
    return text;
}

// Succeeds only for text that holds exactly size bytes, so a caller never gets a block or id of
// the wrong length.
bool Decode(const std::string& text, size_t size, std::vector<uint8_t>* bytes)
{
    // Checked before decoding, so that a wrong length allocates nothing. Padding can make the text
    // stand for up to two bytes more than it holds: an id of 64 bytes is 88 characters, which
    // gives 66, within 64 to 66.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 < size || text.size() / 4 * 3 > size + 2)
        return false;
    // Sized for the padded length, not for size, because the text may decode to that many bytes.
    bytes->assign(text.size() / 4 * 3, 0);
    const int length = Decrypt_Base64(text.data(), bytes->data(), int(text.size()));
    // The check above cannot tell 64 bytes from 65 or 66, as all three take 88 characters; the
    // decoded length settles it.
    if (length < 0 || size_t(length) != size)
        return false;
    bytes->resize(size);
    return true;
}

// One kept block as read: applied only when its layout still has that size
// and the channel exists on the device.
bool ReadBlock(const pugi::xml_node& node, SimDevice& device)
{
    const uint32_t key = node.attribute("key").as_uint();
    const int32_t channel = node.attribute("channel").as_int();
    const BlockLayout* layout = FindByKey(key);
    if (!layout || layout->live || !ChannelExists(device, layout->scope, channel))
        return false;
    std::vector<uint8_t> bytes;
    if (!Decode(node.attribute("bytes").value(), layout->size, &bytes))
        return false;
    // A device-wide block is filed under channel 0 whatever channel the file gives, so it has one
    // key. If a key occurs twice in the file, the later block wins.
    const std::pair<uint32_t, int32_t> where { key, layout->scope == Scope::Device ? 0 : channel };
    device.store[where] = std::move(bytes);
    // Marks the block so that the next Write saves it again.
    device.kept.blocks.insert(where);
    return true;
}

// Leaves id untouched when the attribute is missing or does not decode to 64 bytes.
bool DecodeId(const pugi::xml_node& node, std::array<uint8_t, 64>* id)
{
    std::vector<uint8_t> bytes;
    if (!Decode(node.attribute("id").value(), id->size(), &bytes))
        return false;
    std::copy(bytes.begin(), bytes.end(), id->begin());
    return true;
}

std::string EncodeId(const std::array<uint8_t, 64>& id)
{
    return Encode(std::vector<uint8_t>(id.begin(), id.end()));
}

// The catalogue whose tags a kept <tags> names: a channel's own, or a copy
// of another device's channel.
RecordCatalogue* TagsCatalogue(const pugi::xml_node& node, SimDevice& device)
{
    // The presence of a source attribute decides the case. A copy the device does not hold gives
    // null and not the device's own channel, so its tags cannot land in the wrong catalogue.
    if (pugi::xml_attribute source = node.attribute("source")) {
        const int32_t channel = node.attribute("sourceChannel").as_int();
        for (HeldRecordings& copy : device.held) {
            if (copy.sourceId == source.value() && copy.sourceChannel == channel)
                return &copy.catalogue;
        }
        return nullptr;
    }
    auto own = device.recordings.find(node.attribute("channel").as_int());
    return own == device.recordings.end() ? nullptr : &own->second;
}

// Kept tag changes as read: entries that cannot be read are dropped, the
// others laid over the catalogue.
bool ReadTags(const pugi::xml_node& node, SimDevice& device)
{
    RecordCatalogue* catalogue = TagsCatalogue(node, device);
    if (!catalogue)
        return false;
    RecordCatalogue::TagChanges changes;
    // The count is saved apart from the list and taken as it stands, so an entry dropped below
    // does not lower it.
    changes.insertedCount = node.attribute("inserted").as_uint();
    for (pugi::xml_node entry : node.children()) {
        std::array<uint8_t, 64> id {};
        if (!DecodeId(entry, &id))
            continue;
        const std::string kind = entry.name();
        if (kind == "tag") {
            RecordTag tag;
            tag.id = id;
            tag.name = entry.attribute("name").value();
            tag.time = time_t(entry.attribute("time").as_llong());
            changes.inserted.push_back(tag);
        } else if (kind == "renamed") {
            changes.renamed.emplace_back(id, entry.attribute("name").value());
        } else if (kind == "deleted") {
            changes.deleted.push_back(id);
        }
    }
    catalogue->Restore(changes);
    return true;
}

// Appends the catalogue's tag changes, if any; where names the catalogue.
void AppendTags(
    pugi::xml_node& node, const RecordCatalogue& catalogue, const std::function<void(pugi::xml_node&)>& where)
{
    // A catalogue without changes adds no element, so the callback runs only when there is
    // something to name.
    const RecordCatalogue::TagChanges changes = catalogue.Changes();
    if (changes.Empty())
        return;
    pugi::xml_node tags = node.append_child("tags");
    where(tags);
    tags.append_attribute("inserted") = changes.insertedCount;
    for (const RecordTag& tag : changes.inserted) {
        pugi::xml_node one = tags.append_child("tag");
        one.append_attribute("id") = EncodeId(tag.id).c_str();
        one.append_attribute("time") = static_cast<long long>(tag.time);
        one.append_attribute("name") = tag.name.c_str();
    }
    for (const auto& rename : changes.renamed) {
        pugi::xml_node one = tags.append_child("renamed");
        one.append_attribute("id") = EncodeId(rename.first).c_str();
        one.append_attribute("name") = rename.second.c_str();
    }
    for (const auto& id : changes.deleted)
        tags.append_child("deleted").append_attribute("id") = EncodeId(id).c_str();
}

// Kept presets of a channel's head as read: one that is out of range or
// not a number is dropped.
bool ReadPresets(const pugi::xml_node& node, SimDevice& device)
{
    // Presets are laid over those the head already has: a number in the file replaces that preset,
    // the others stay. The result is true even when no entry was usable, as long as the channel
    // exists.
    const int32_t channel = node.attribute("channel").as_int();
    if (!device.HasVideoChannel(channel))
        return false;
    std::map<uint32_t, PtzPosition> presets;
    for (pugi::xml_node entry : node.children("preset")) {
        // A missing or unreadable number reads as 0, which the range check below drops.
        const uint32_t number = entry.attribute("number").as_uint();
        PtzPosition position;
        position.pan = entry.attribute("pan").as_double();
        position.tilt = entry.attribute("tilt").as_double();
        position.zoom = entry.attribute("zoom").as_double(1);
        // Pan runs from 0 up to but not including 360, tilt from -90 to 90, zoom from 1 to 30. The
        // tilt and zoom tests are negated because a NaN fails every comparison and so is dropped;
        // pan is compared the other way round and needs isfinite for that.
        if (number < 1 || number > CORLINK_PTZ_PRESETS || !std::isfinite(position.pan) || position.pan < 0
            || position.pan >= 360 || !(std::fabs(position.tilt) <= 90) || !(position.zoom >= 1 && position.zoom <= 30))
            continue;
        presets[number] = position;
    }
    // Applied in a single Change call, after all entries have been checked.
    HeadOf(device, channel)->Change([&](PtzState& state) {
        for (const auto& preset : presets)
            state.presets[preset.first] = preset.second;
        return 0;
    });
    return true;
}

}  // namespace

// Fails only when the path exists but is no readable state file, and then before any device is
// touched. Single entries that do not fit the world are skipped and the result is still true.
bool WorldState::Read(const std::string& path, World& world, std::string* error)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return true;  // nothing kept yet
    pugi::xml_document doc;
    if (!S_ISREG(info.st_mode) || !doc.load_file(path.c_str()) || std::string(doc.document_element().name()) != kRoot) {
        if (error)
            *error = path + ": not a state of the simulation";
        return false;
    }
    for (pugi::xml_node node : doc.document_element().children("device")) {
        DevicePtr device = world.FindById(node.attribute("id").value());
        // Both id and serial must match, so a device that was replaced under the same id does not
        // inherit the old one's state.
        if (!device || device->serial != node.attribute("serial").value())
            continue;
        SimDevice& d = *device;
        if (pugi::xml_node users = node.child("users")) {
            std::vector<std::pair<std::string, std::string>> kept;
            for (pugi::xml_node user : users.children("user"))
                kept.emplace_back(user.attribute("name").value(), user.attribute("password").value());
            // The kept list replaces the world file's users as a whole; an empty one is ignored,
            // which leaves those users in place.
            if (!kept.empty()) {
                d.users = std::move(kept);
                d.kept.users = true;
            }
        }
        if (pugi::xml_attribute activated = node.attribute("activated")) {
            d.activated = activated.as_bool();
            d.kept.activation = true;
        }
        // The firmware of an online upgrade, which offers no update any more.
        if (pugi::xml_attribute firmware = node.attribute("firmware")) {
            d.firmware = firmware.as_uint();
            d.updateAvailable = false;
            d.kept.firmware = true;
        }
        if (pugi::xml_node network = node.child("network")) {
            const std::string address = network.attribute("address").value();
            const unsigned port = network.attribute("port").as_uint();
            // The range is tested before the cast, which would turn 65537 into port 1. MoveDevice
            // is used instead of setting the fields because World also looks devices up by address
            // and port. The mask is taken over only if the move succeeds.
            if (port > 0 && port <= 0xFFFF && world.MoveDevice(device, address, uint16_t(port))) {
                if (pugi::xml_attribute mask = network.attribute("mask"))
                    d.lan.mask = mask.value();
                d.kept.network = true;
            }
        }
        for (pugi::xml_node block : node.children("block"))
            ReadBlock(block, d);
        for (pugi::xml_node tags : node.children("tags")) {
            if (ReadTags(tags, d))
                d.kept.tags = true;
        }
        for (pugi::xml_node ptz : node.children("ptz")) {
            if (ReadPresets(ptz, d))
                d.kept.presets = true;
        }
        // A kept RAID that cannot be read leaves the world file's.
        if (pugi::xml_node raid = node.child("raid"); raid && d.raid.present) {
            // ParseRaidText takes text, so the element is printed back to XML first. A device
            // without a RAID in the world file does not gain one here.
            std::ostringstream text;
            raid.print(text, "", pugi::format_raw);
            if (ParseRaidText(text.str(), &d.raid))
                d.kept.raid = true;
        }
    }
    return true;
}

// Builds the whole document in memory before touching the disk. False means that the file at path
// was not replaced.
bool WorldState::Write(const std::string& path, const World& world)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const DevicePtr& device : world.Devices()) {
        const SimDevice& d = *device;
        // A device with nothing kept is left out, so later edits to it in the world file take full
        // effect.
        if (!d.kept.Any())
            continue;
        pugi::xml_node node = root.append_child("device");
        node.append_attribute("id") = d.id.c_str();
        node.append_attribute("serial") = d.serial.c_str();
        if (d.kept.activation)
            node.append_attribute("activated") = d.activated;
        if (d.kept.firmware)
            node.append_attribute("firmware") = d.firmware;
        if (d.kept.users) {
            pugi::xml_node users = node.append_child("users");
            for (const auto& user : d.users) {
                pugi::xml_node one = users.append_child("user");
                one.append_attribute("name") = user.first.c_str();
                one.append_attribute("password") = user.second.c_str();
            }
        }
        if (d.kept.network) {
            pugi::xml_node network = node.append_child("network");
            network.append_attribute("address") = d.address.c_str();
            network.append_attribute("port") = unsigned(d.port);
            network.append_attribute("mask") = d.lan.mask.c_str();
        }
        if (d.kept.raid)
            d.raid.AppendTo(node);
        for (const auto& key : d.kept.blocks) {
            auto stored = d.store.find(key);
            // A key can be marked as kept without a stored block; there is nothing to save for it
            // then.
            if (stored == d.store.end())
                continue;
            pugi::xml_node block = node.append_child("block");
            block.append_attribute("key") = key.first;
            block.append_attribute("channel") = key.second;
            block.append_attribute("bytes") = Encode(stored->second).c_str();
        }
        if (d.kept.presets) {
            for (const auto& head : d.ptzHeads) {
                const PtzState state = head.second->State();
                if (state.presets.empty())
                    continue;
                pugi::xml_node ptz = node.append_child("ptz");
                ptz.append_attribute("channel") = head.first;
                for (const auto& preset : state.presets) {
                    pugi::xml_node one = ptz.append_child("preset");
                    one.append_attribute("number") = preset.first;
                    one.append_attribute("pan") = preset.second.pan;
                    one.append_attribute("tilt") = preset.second.tilt;
                    one.append_attribute("zoom") = preset.second.zoom;
                }
            }
        }
        if (d.kept.tags) {
            for (const auto& own : d.recordings) {
                // The callbacks write the attributes by which TagsCatalogue finds the catalogue
                // again: channel for the device's own recordings, source and sourceChannel for
                // copies. The two sides must change together.
                AppendTags(node, own.second,
                    [&](pugi::xml_node& tags) { tags.append_attribute("channel") = own.first; });
            }
            for (const HeldRecordings& copy : d.held) {
                AppendTags(node, copy.catalogue, [&](pugi::xml_node& tags) {
                    tags.append_attribute("source") = copy.sourceId.c_str();
                    tags.append_attribute("sourceChannel") = copy.sourceChannel;
                });
            }
        }
    }
    std::ostringstream text;
    doc.save(text, "  ");
    const std::string content = text.str();

    // Written beside it and renamed over it: a stop half-way keeps the old
    // state. It holds the devices' passwords: readable by its owner only.
    const std::string temporary = path + ".new";
    // O_TRUNC empties a leftover of an interrupted write; otherwise a shorter text would keep the
    // old one's tail.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < content.size()) {
        // write may take fewer bytes than asked: if 300 of 500 go out, the next round sends the
        // remaining 200 from offset 300.
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    const bool whole = written == content.size();
    ::close(fd);
    // The rename is tried only for a complete file, so a full disk cannot replace a good state
    // with a cut one. On either failure the temporary file is removed.
    if (!whole || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace CorlinkSim
