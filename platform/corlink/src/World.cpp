/*
 * Builds and holds the simulated network: it reads devices, servers, hosts and shares from XML and
 * answers lookups by id, serial, endpoint and host name. WorldParser works in document order and
 * puts off to the end the checks on elements that may come later. Load parses into a fresh World
 * and takes it over on success, so a failed load changes nothing, while AddDevice parses straight
 * into the live world. The device list and its indexes must agree, which AppendDevice, EraseDevice
 * and MoveDevice see to. ResolveSimulatedName, installed as the library's resolver, takes the
 * world's mutex; the World methods here take no lock themselves.
 */
#include "World.h"
#include "WorldState.h"
#include "Shares.h"
#include "SdkState.h"

#include "ConfigCatalog.h"

#include <corlink/Corlink.h>

#include <zorp/Zorp.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <ctime>

namespace CorlinkSim {

namespace {

// Reads plain decimal or 0x-prefixed hexadecimal digits; signs, blanks and trailing characters
// fail. A leading zero does not mean octal, so "010" is 10, and "0x" alone fails at its x because
// the prefix counts only with a digit after it. *value is written on success alone, so callers
// keep their default on a fault.
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t* value)
{
    if (text.empty() || text.size() > 20)
        return false;
    uint64_t result = 0;
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    for (size_t i = hex ? 2 : 0; i < text.size(); ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        result = result * (hex ? 16 : 10) + uint64_t(digit);
        // Checked after each digit: with a max of 255, "256" is refused at its last digit.
        if (result > max)
            return false;
    }
    *value = result;
    return true;
}

// Runs of separators count as one and empty items are dropped, so "a, b,,c" gives a, b and c, and
// a text of separators gives an empty list. Callers that need at least one item must check for
// that themselves.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n') {
            if (!item.empty())
                items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty())
        items.push_back(item);
    return items;
}

bool IsSimulatedAddress(const std::string& text)
{
    unsigned char bytes[4];
    return ZORP_InetPton(ZORP_AF_INET, text.c_str(), bytes) == 1 && bytes[0] == 127
        && !(bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 1);
}

// Names compare without regard to ASCII case, as strcasecmp compares them.
std::string Lower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// Takes the device out of one list of an index and drops the key with its last device. The key
// must go, because FindByEndpoint calls front() on whatever list it finds and Resolve treats a
// present domain key as a list of devices with addresses. A key that is not there is no error.
template <typename Map>
void EraseFromList(Map& map, const typename Map::key_type& key, const DevicePtr& device)
{
    auto found = map.find(key);
    if (found == map.end())
        return;
    std::vector<DevicePtr>& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), device), list.end());
    if (list.empty())
        map.erase(found);
}

bool NameMatches(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& candidate : names) {
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0)
            return true;
    }
    return false;
}

}  // namespace

// Reads a world text into a fresh world; every fault names its line.
class WorldParser {
public:
    WorldParser(const std::string& text, const std::string& source)
        : m_text(text)
        , m_source(source)
    {
    }

    // A lone <raid> element, as the state file keeps it.
    bool ParseRaidOnly(RaidModel& raid)
    {
        // The document lives as long as this call, and so do the nodes that Fail uses to find a
        // line.
        pugi::xml_document doc;
        if (!LoadDocument(doc))
            return false;
        pugi::xml_node root = doc.document_element();
        if (strcmp(root.name(), "raid") != 0)
            return Fail(root, "a kept RAID is a <raid>, not <" + std::string(root.name()) + ">");
        return ParseRaid(root, raid);
    }

    // Goes through the top-level elements in document order, so a profile must stand before the
    // devices and profiles that use it. The first fault ends the parse and leaves world half
    // filled; Load therefore hands in a World it can throw away.
    bool ParseWorld(World& world)
    {
        pugi::xml_document doc;
        if (!LoadDocument(doc))
            return false;
        pugi::xml_node root = doc.document_element();
        if (strcmp(root.name(), "world") != 0)
            return Fail(root, "the top element must be <world>, not <" + std::string(root.name()) + ">");
        m_world = &world;
        // Comes before any element is read, so that a <profile> can build on a built-in one, or
        // replace it by taking its name.
        AddBuiltInProfiles();
        if (pugi::xml_attribute domain = root.attribute("domain"))
            world.m_domain = domain.value();
        for (pugi::xml_node node : root.children()) {
            // Steps over nodes between the elements that are not elements themselves.
            if (node.type() != pugi::node_element)
                continue;
            std::string name = node.name();
            bool ok;
            if (name == "profile")
                ok = ParseProfile(node);
            else if (name == "device" || name == "nvr")
                ok = ParseDevice(node);
            else if (name == "resolveServer")
                ok = ParseResolveServer(node);
            else if (name == "streamServer")
                ok = ParseStreamServer(node);
            else if (name == "host")
                ok = ParseHost(node);
            else if (name == "share")
                ok = ParseShare(node);
            else
                ok = Fail(node, "unknown element <" + name + ">");
            if (!ok)
                return false;
        }
        // Servers may follow the devices that register with them, and
        // sources the recorders that hold their recordings.
        return CheckRegistrations() && ResolveHeld();
    }

    // One <device> or <nvr> element into a world that exists.
    bool ParseOneDevice(World& world)
    {
        pugi::xml_document doc;
        if (!LoadDocument(doc))
            return false;
        pugi::xml_node node = doc.document_element();
        std::string name = node.name();
        if (name != "device" && name != "nvr")
            return Fail(node, "expected <device> or <nvr>, not <" + name + ">");
        m_world = &world;
        // A world that was never loaded, or was cleared, has no profiles yet. One that has some
        // keeps them, since adding the built-in ones again would undo a <profile> that replaced
        // one.
        if (world.m_profiles.empty())
            AddBuiltInProfiles();
        if (!ParseDevice(node))
            return false;
        // ParseDevice has already appended the device to the live world, so it is the last of
        // m_devices and has to be taken out again when a check that was put off fails.
        if (!CheckRegistrations() || !ResolveHeld()) {
            world.EraseDevice(world.m_devices.back());
            return false;
        }
        return true;
    }

    // Holds a message once one of the parse methods has returned false.
    const std::string& Error() const { return m_error; }

private:
    // Copies of recordings come from their source device's schedule.
    bool ResolveHeld()
    {
        // Runs when the devices are in the world, with their schedules built and their camera
        // names set. The holder is reached through its DevicePtr, so its list of held recordings
        // can still grow here, after ParseDevice has finished with it.
        for (const PendingHold& pending : m_holds) {
            DevicePtr source = m_world->FindById(pending.sourceId);
            if (!source)
                return Fail(pending.node, "<holds> names device '" + pending.sourceId + "', which does not exist");
            auto recorded = source->recordings.find(pending.sourceChannel);
            if (recorded == source->recordings.end())
                return Fail(pending.node,
                    "<holds>: device '" + pending.sourceId + "' records nothing on channel "
                        + std::to_string(pending.sourceChannel));
            HeldRecordings copy;
            copy.sourceId = source->id;
            copy.sourceAddress = source->address.substr(0, 16);
            copy.sourcePort = source->port;
            copy.sourceSerial = source->serial.substr(0, 48);
            copy.sourceChannel = pending.sourceChannel;
            copy.channel = pending.channel;
            // Without a span of its own the hold takes over the source's catalogue as it is,
            // camera included.
            copy.catalogue = recorded->second;
            // For a source recorded from 1000 to 5000, end 3000 alone gives 1000 to 3000. Start
            // 6000 alone gives 6000 to 5000 and is refused below.
            if (pending.first != 0 || pending.last != 0) {
                // Same slots and frames as the source, over the recorder's own span.
                RecordSchedule kept = recorded->second.Schedule();
                if (pending.first != 0)
                    kept.first = pending.first;
                if (pending.last != 0) {
                    // A given end replaces the source's, so the copy no longer counts as live even
                    // when the source does.
                    kept.last = pending.last;
                    kept.live = false;
                }
                if (kept.first >= kept.last)
                    return Fail(pending.node, "<holds> ends before it starts");
                copy.catalogue = RecordCatalogue(kept, pending.sourceChannel, source->alarmIns);
                // The rebuilt catalogue lacks the camera that ParseDevice set on the source's, so
                // it is carried over.
                const SimStream::Encoder::Source& camera = recorded->second.Camera();
                copy.catalogue.SetCamera(camera.cameraName, camera.info.device, camera.info.channel);
            }
            pending.holder->held.push_back(copy);
        }
        m_holds.clear();
        return true;
    }

    // Checks what can be known now and queues the rest for ResolveHeld, because the source device
    // may stand further down in the document. The recorder's own channels are already sized at
    // this point, so 'as' can be checked at once.
    bool ParseHolds(const pugi::xml_node& node, const DevicePtr& holder)
    {
        PendingHold pending;
        pending.node = node;
        pending.holder = holder;
        uint32_t channel = 0, as = 0;
        if (!Text(node, "device", &pending.sourceId, true))
            return false;
        if (!node.attribute("channel"))
            return Fail(node, "<holds> needs the attribute 'channel'");
        if (!Number(node, "channel", &channel, 255) || !Number(node, "as", &as, 255))
            return false;
        // 0 stands for no 'as' given and passes unchecked.
        if (as != 0 && holder->HasVideoChannel(int32_t(as)) == false)
            return Fail(node, "<holds> 'as' names channel " + std::to_string(as) + ", which the recorder lacks");
        pending.sourceChannel = int32_t(channel);
        pending.channel = int32_t(as);
        for (auto [name, time] : { std::make_pair("start", &pending.first), std::make_pair("end", &pending.last) }) {
            std::string text;
            // An attribute left out keeps the 0 that ResolveHeld reads as the source's own bound.
            if (node.attribute(name) && (!Text(node, name, &text) || !ParseRecordTime(text, time)))
                return Fail(node,
                    std::string("<holds> '") + name + "' must be seconds or YYYY-MM-DD HH:MM:SS, not '" + text + "'");
        }
        m_holds.push_back(pending);
        return true;
    }

    // Builds one schedule and gives each chosen channel a catalogue made from it. Without
    // attributes that is the last three days up to now on all video channels. A second
    // <recordings> that names the same channel replaces the first one's catalogue.
    bool ParseRecordings(const pugi::xml_node& node, SimDevice& d)
    {
        RecordSchedule schedule;
        uint32_t days = 3;
        std::string types, channels = "*", start, end = "now";
        bool cards = false;
        if (!Number(node, "days", &days, 36600) || !Number(node, "length", &schedule.length, 86400)
            || !Number(node, "gapEvery", &schedule.gapEvery, 1000000)
            || !Number(node, "lockEvery", &schedule.lockEvery, 1000000)
            || !Number(node, "tagEvery", &schedule.tagEvery, 1000000) || !Flag(node, "cards", &cards))
            return false;
        if (schedule.length == 0)
            return Fail(node, "'length' must be at least 1 second");
        schedule.cards = cards;
        // Text fails just for an attribute that is required, so its result can be ignored here and
        // in the calls like it below.
        Text(node, "types", &types);
        if (node.attribute("types")) {
            // Given types replace the schedule's default types; they are not added to them.
            schedule.types.clear();
            for (const std::string& item : SplitList(types)) {
                uint64_t type;
                if (!ParseUnsigned(item, 9, &type))
                    return Fail(node, "'types' must list record types from 0 to 9, not '" + item + "'");
                schedule.types.push_back(uint8_t(type));
            }
            if (schedule.types.empty())
                return Fail(node, "'types' must list at least one record type");
        }
        Text(node, "end", &end);
        // The end is settled before the start, because 'days' counts back from it.
        if (end == "now" || end == "live") {
            schedule.last = Now();
            schedule.live = end == "live";
        } else if (!ParseRecordTime(end, &schedule.last)) {
            return Fail(node, "'end' must be now, live, seconds or YYYY-MM-DD HH:MM:SS, not '" + end + "'");
        }
        if (Text(node, "start", &start) && node.attribute("start")) {
            if (!ParseRecordTime(start, &schedule.first))
                return Fail(node, "'start' must be seconds or YYYY-MM-DD HH:MM:SS, not '" + start + "'");
            // A given start also becomes the schedule's anchor; counted from 'days', the anchor
            // keeps its default.
            schedule.anchor = schedule.first;
        } else {
            // With end 1000000 and 3 days the span starts at 1000000 - 259200 = 740800. With 0
            // days start and end are equal, which the check below refuses.
            schedule.first = schedule.last - time_t(days) * 86400;
        }
        if (schedule.first >= schedule.last)
            return Fail(node, "<recordings> ends before it starts");
        Text(node, "channels", &channels);
        std::vector<int32_t> numbers;
        // Analog channels count from firstChannel and IP channels from firstIpChannel: with 1 and
        // 33, four analog and two IP channels give 1 to 4, 33 and 34.
        if (channels == "*") {
            for (size_t i = 0; i < d.analog.size(); ++i)
                numbers.push_back(d.firstChannel + int32_t(i));
            for (size_t i = 0; i < d.ip.size(); ++i)
                numbers.push_back(d.firstIpChannel + int32_t(i));
        } else {
            for (const std::string& item : SplitList(channels)) {
                uint64_t number;
                if (!ParseUnsigned(item, 255, &number) || !d.HasVideoChannel(int32_t(number)))
                    return Fail(node, "'channels' names '" + item + "', which is not a channel of the device");
                numbers.push_back(int32_t(number));
            }
        }
        // The camera is set later, at the end of ParseDevice, once the channel names are known.
        for (int32_t number : numbers)
            d.recordings[number] = RecordCatalogue(schedule, number, d.alarmIns);
        return true;
    }

    // One entry of the device's own log, or with a count that many, each
    // 'every' seconds after the one before.
    bool ParseLog(const pugi::xml_node& node, SimDevice& d)
    {
        CorlinkSim_LogEntry given;
        uint32_t count = 1, every = 60, ago = 0;
        std::string when;
        if (!Number(node, "major", &given.majorType, 0xFFFFFFFFu) || !Number(node, "minor", &given.minorType, 0xFFFFFFFFu)
            || !Number(node, "channel", &given.channel, 0xFFFFFFFFu) || !Number(node, "count", &count, 100000)
            || !Number(node, "every", &every, 86400) || !Number(node, "ago", &ago, 36600u * 86400u)
            || !Text(node, "local", &given.localOperator) || !Text(node, "remote", &given.remoteOperator)
            || !Text(node, "host", &given.remoteHost) || !Text(node, "text", &given.description))
            return false;
        given.time = Now() - time_t(ago);
        // A given 'time' wins over 'ago'. Either one is the time of the first entry.
        if (Text(node, "time", &when) && node.attribute("time") && !ParseRecordTime(when, &given.time))
            return Fail(node, "'time' must be seconds or YYYY-MM-DD HH:MM:SS, not '" + when + "'");
        if (given.description.size() > CORLINK_LOG_DESCRIPTION)
            return Fail(node, "a log text has at most " + std::to_string(CORLINK_LOG_DESCRIPTION) + " bytes");
        SimDevice::LogEntry entry = SimDevice::MakeLogEntry(given);
        // The entries run forward in time: a count of 3 with 'every' 60 gives T, T+60 and T+120,
        // so 'ago' 120 puts the last one at the present. A count of 0 adds nothing.
        for (uint32_t i = 0; i < count; ++i) {
            d.logEntries.push_back(entry);
            entry.time += time_t(every);
        }
        return true;
    }

    bool CheckRegistrations()
    {
        // Compares address texts exactly; ports play no part. When a single device is added, the
        // servers already in the world are the ones that count.
        for (const auto& pending : m_registrations) {
            bool known = false;
            for (const ResolveServer& server : m_world->m_resolveServers)
                known = known || server.address == pending.second;
            if (!known)
                return Fail(pending.first, "no <resolveServer> has the address " + pending.second);
        }
        return true;
    }

    // Parses the text held by the parser into a document of the caller's, which must outlive all
    // use of its nodes.
    bool LoadDocument(pugi::xml_document& doc)
    {
        pugi::xml_parse_result result = doc.load_buffer(m_text.data(), m_text.size());
        if (!result) {
            // A text that is not well formed has no node to point at, so the line comes from the
            // offset at which the XML parser stopped.
            m_error = Where(result.offset) + result.description();
            return false;
        }
        if (!doc.document_element())
            return Fail(doc, "the text holds no element");
        return true;
    }

    std::string Where(ptrdiff_t offset) const
    {
        int line = 1;
        if (offset > 0)
            line += int(std::count(
                m_text.begin(), m_text.begin() + std::min<ptrdiff_t>(offset, m_text.size()), '\n'));
        return (m_source.empty() ? std::string("simulated world") : m_source) + " line "
            + std::to_string(line) + ": ";
    }

    // Returns false whatever happens, so that a check can end with "return Fail(...)". A later
    // call replaces the message of an earlier one, which lets a caller put a fuller message over
    // that of Number.
    bool Fail(const pugi::xml_node& node, const std::string& message)
    {
        m_error = Where(node.offset_debug()) + message;
        return false;
    }

    // An absent attribute leaves *value alone, which is how callers give defaults: they set the
    // variable first and then read over it. An attribute that is present but empty counts as given
    // and overwrites the default, even where it is required.
    bool Text(const pugi::xml_node& node, const char* name, std::string* value, bool required = false)
    {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            return required
                ? Fail(node, std::string("<") + node.name() + "> needs the attribute '" + name + "'")
                : true;
        *value = attribute.value();
        return true;
    }

    // Follows the same rule as Text for an absent attribute. The template lets fields of different
    // widths be read directly; max must fit into T, since the cast would cut a larger value
    // without a word.
    template <typename T> bool Number(const pugi::xml_node& node, const char* name, T* value, uint64_t max)
    {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            return true;
        uint64_t parsed;
        if (!ParseUnsigned(attribute.value(), max, &parsed))
            return Fail(node,
                std::string("'") + name + "' must be a number from 0 to " + std::to_string(max) + ", not '"
                    + attribute.value() + "'");
        *value = T(parsed);
        return true;
    }

    // A list of numbers apart by blanks; absent: the list stays as it is.
    bool NumberList(const pugi::xml_node& node, const char* name, std::vector<uint32_t>* values, uint64_t max)
    {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            return true;
        // An attribute that is present but empty empties the list. Blanks are the one separator
        // here, unlike in SplitList, so "1,2" is a single word and is refused.
        values->clear();
        std::istringstream words(attribute.value());
        for (std::string word; words >> word;) {
            uint64_t parsed;
            if (!ParseUnsigned(word.c_str(), max, &parsed))
                return Fail(node,
                    std::string("'") + name + "' must list numbers from 0 to " + std::to_string(max) + ", not '"
                        + word + "'");
            values->push_back(uint32_t(parsed));
        }
        return true;
    }

    // <raid step> with <pd>, <array> and <vd> children; arrays name disks by
    // number from 0, virtual disks their array by id.
    bool ParseRaid(const pugi::xml_node& node, RaidModel& raid)
    {
        // Starts from a new model, so a second <raid> in a device replaces the first instead of
        // adding to it. Children are checked against those before them, which makes the order
        // <pd>, <array>, <vd> necessary.
        raid = RaidModel();
        raid.present = true;
        uint32_t step = 0;
        if (!Number(node, "step", &step, 60000))
            return false;
        // One step time serves both the scan and the unplug task.
        raid.scan.stepMs = raid.unplug.stepMs = step;
        if (!Number(node, "autoRebuild", &raid.autoRebuild, 1))
            return false;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string name = child.name();
            if (name == "pd") {
                RaidModel::Disk disk;
                // The default serial follows the disk's place, ZV-PD-1 for the first; a 'serial'
                // attribute overwrites it.
                disk.serial = "ZV-PD-" + std::to_string(raid.disks.size() + 1);
                std::string spare;
                if (!Number(child, "capacity", &disk.capacityGb, 0xFFFFFFFFu) || !Text(child, "serial", &disk.serial)
                    || !Number(child, "status", &disk.status, 1) || !Text(child, "spare", &spare))
                    return false;
                if (!spare.empty() && spare != "global")
                    return Fail(child, "a <pd> spare is 'global'; an array names its own spares");
                disk.globalSpare = spare == "global";
                if (raid.disks.size() >= 16)
                    return Fail(child, "a RAID adapter has at most 16 disks");
                raid.disks.push_back(disk);
            } else if (name == "array") {
                RaidModel::Array array;
                // The default id is the number of arrays before this one. Mixing given and default
                // ids can clash: after a first array with id 1, a second without an id also gets 1
                // and is refused below.
                array.id = uint16_t(raid.arrays.size());
                std::vector<uint32_t> disks;
                std::vector<uint32_t> spares;
                if (!Number(child, "id", &array.id, 15) || !Text(child, "name", &array.name, true)
                    || !Number(child, "level", &array.level, 9) || !Number(child, "status", &array.status, 6)
                    || !NumberList(child, "disks", &disks, 15) || !NumberList(child, "spares", &spares, 15)
                    || !Number(child, "taskSince", &array.taskSince, uint64_t(INT64_MAX))
                    || !Number(child, "taskActivity", &array.taskActivity, 255))
                    return false;
                for (uint32_t number : disks)
                    array.disks.push_back(uint16_t(number));
                for (uint32_t number : spares)
                    array.spares.push_back(uint16_t(number));
                if (raid.FindArray(array.id) || raid.arrays.size() >= 8)
                    return Fail(child, "arrays have ids of their own, at most 8 of them");
                // Disk numbers count from 0 among the <pd> elements read so far, so with four of
                // them the highest valid number is 3.
                for (uint16_t number : array.disks) {
                    if (number >= raid.disks.size())
                        return Fail(child, "an array names disk " + std::to_string(number) + ", which is no <pd>");
                }
                raid.arrays.push_back(array);
            } else if (name == "vd") {
                RaidModel::VirtualDisk vd;
                // Like an array's, the default id is the count of virtual disks before this one.
                vd.id = uint16_t(raid.virtualDisks.size());
                bool repairable = false;
                if (!Number(child, "id", &vd.id, 127) || !Number(child, "array", &vd.array, 15)
                    || !Text(child, "name", &vd.name, true) || !Number(child, "capacity", &vd.capacityGb, 0xFFFFFFFFu)
                    || !Number(child, "status", &vd.status, 7) || !Flag(child, "repairable", &repairable))
                    return false;
                vd.repairable = repairable;
                if (!raid.FindArray(vd.array))
                    return Fail(child, "a <vd> lies on an <array> given before it");
                raid.virtualDisks.push_back(vd);
            } else {
                return Fail(child, "unknown element <" + name + "> in <raid>");
            }
        }
        return true;
    }

    bool ParseAlarm(const pugi::xml_node& node, SimDevice& d)
    {
        // Attributes left out keep ScriptedAlarm's defaults.
        ScriptedAlarm alarm;
        std::string command = "v30";
        if (!Text(node, "command", &command))
            return false;
        if (command == "v30")
            alarm.command = 0x4000;
        else if (command == "old")
            alarm.command = 0x1100;
        else
            return Fail(node, "'command' must be v30 or old, not '" + command + "'");
        if (!(Number(node, "type", &alarm.type, 0xFFFFFFFFu) && Number(node, "input", &alarm.input, 0xFFFFFFFFu)
              && NumberList(node, "channels", &alarm.channels, 255)
              && NumberList(node, "inputChannels", &alarm.inputChannels, 255)
              && NumberList(node, "disks", &alarm.disks, 64) && Number(node, "every", &alarm.everyMs, 3600000)
              && Number(node, "for", &alarm.forSeconds, 86400) && Number(node, "period", &alarm.periodSeconds, 86400)))
            return false;
        // Number lets 0 through, so both are checked after reading, whether the value came from
        // the attribute or from the default.
        if (alarm.periodSeconds == 0 || alarm.everyMs == 0)
            return Fail(node, "<alarm> needs a 'period' and an 'every' above 0");
        d.alarmScript.push_back(alarm);
        return true;
    }

    // What the LAN search reports of a device, with defaults from the device.
    bool ParseLan(const pugi::xml_node& node, SimDevice& d)
    {
        SimDevice::LanData& lan = d.lan;
        // The defaults come from the device as read so far. The profile, type and firmware are
        // attributes and thus already known when <discover> is reached.
        lan.type = d.profile == "nvr" ? 0x9f01u : d.type;
        lan.typeText = d.profile == "nvr" ? "NVR" : (d.profile == "dvr" || d.profile == "recorder" ? "DVR" : "IPC");
        char version[48];
        // Firmware "4.30" with build "211005" gives "V4.30.0 build 211005", undoing the packing
        // done by Version and BuildDate.
        snprintf(version, sizeof version, "V%u.%u.0 build %02u%02u%02u", unsigned(d.firmware >> 16),
                 unsigned(d.firmware & 0xffff), unsigned(d.firmwareBuild >> 16 & 0xff),
                 unsigned(d.firmwareBuild >> 8 & 0xff), unsigned(d.firmwareBuild & 0xff));
        lan.softVersion = version;
        lan.secondVersion = "V1.0";
        // The default start time is the moment of parsing, in local time.
        time_t now = time(nullptr);
        struct tm local {};
        localtime_r(&now, &local);
        char started[32];
        strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", &local);
        lan.startTime = started;
        // The last admin account read so far gives the default. A <user> child that follows
        // <discover> comes too late to change it.
        for (const auto& user : d.users)
            if (user.first == "admin")
                lan.factoryPassword = user.second;
        uint32_t echo1 = lan.echo1, echo2 = lan.echo2;
        if (!(Text(node, "mask", &lan.mask) && Text(node, "gateway", &lan.gateway) && Text(node, "ipv6", &lan.ipv6)
              && Text(node, "ipv6Gateway", &lan.ipv6Gateway) && Text(node, "startTime", &lan.startTime)
              && Text(node, "softVersion", &lan.softVersion) && Text(node, "secondVersion", &lan.secondVersion)
              && Text(node, "typeText", &lan.typeText) && Text(node, "restoreCode", &lan.restoreCode)
              && Text(node, "factoryPassword", &lan.factoryPassword) && Number(node, "lanType", &lan.type, 0xffffffffu)
              && Number(node, "echo1", &echo1, 255) && Number(node, "echo2", &echo2, 255)))
            return false;
        lan.echo1 = uint8_t(echo1);
        lan.echo2 = uint8_t(echo2);
        return true;
    }

    // "major.minor" as major << 16 | minor.
    bool Version(const pugi::xml_node& node, const char* name, uint32_t* value)
    {
        // "4.30" becomes 4 << 16 | 30 = 262174. The minor part is a whole number and not a
        // fraction, so "5.4" has minor 4. A second dot ends up in the minor part and fails there.
        // Absent or empty leaves *value alone.
        std::string text;
        Text(node, name, &text);
        if (text.empty())
            return true;
        size_t dot = text.find('.');
        uint64_t major = 0, minor = 0;
        if (dot == std::string::npos || !ParseUnsigned(text.substr(0, dot), 0xFFFF, &major)
            || !ParseUnsigned(text.substr(dot + 1), 0xFFFF, &minor))
            return Fail(node, std::string("'") + name + "' must be major.minor, not '" + text + "'");
        *value = uint32_t(major << 16 | minor);
        return true;
    }

    // "YYMMDD" as the device keeps a build date: year << 16 | month << 8 | day.
    bool BuildDate(const pugi::xml_node& node, const char* name, uint32_t* value)
    {
        // "211005" becomes 21 << 16 | 10 << 8 | 5 = 1378821, with one byte for each part. Absent
        // or empty leaves *value alone.
        std::string text;
        Text(node, name, &text);
        if (text.empty())
            return true;
        uint64_t year = 0, month = 0, day = 0;
        if (text.size() != 6 || !ParseUnsigned(text.substr(0, 2), 99, &year)
            || !ParseUnsigned(text.substr(2, 2), 12, &month) || !ParseUnsigned(text.substr(4, 2), 31, &day)
            || month == 0 || day == 0)
            return Fail(node, std::string("'") + name + "' must be a date YYMMDD, not '" + text + "'");
        *value = uint32_t(year << 16 | month << 8 | day);
        return true;
    }

    // <user level rights ip mac>: rights lists the granted right numbers
    // (0-31, local and remote alike), every right when absent.
    bool ParseUserTraits(const pugi::xml_node& node, SimDevice::UserTraits& traits)
    {
        std::vector<uint32_t> rights;
        // Remembered apart from the list, because an empty 'rights' grants nothing while an absent
        // one leaves the traits' default rights. The list is empty in both cases.
        bool listed = node.attribute("rights");
        if (!Number(node, "level", &traits.level, 255) || !NumberList(node, "rights", &rights, 31)
            || !Text(node, "ip", &traits.ip))
            return false;
        if (listed) {
            traits.localRights.fill(0);
            traits.remoteRights.fill(0);
            // The numbers are at most 31, checked by NumberList, so they can serve as indexes into
            // both sets.
            for (uint32_t right : rights)
                traits.localRights[right] = traits.remoteRights[right] = 1;
        }
        unsigned char address[4];
        if (!traits.ip.empty() && ZORP_InetPton(ZORP_AF_INET, traits.ip.c_str(), address) != 1)
            return Fail(node, "'ip' must be an IPv4 address, not '" + traits.ip + "'");
        std::string mac;
        Text(node, "mac", &mac);
        if (!mac.empty()) {
            unsigned bytes[6];
            // Catches anything after the sixth byte: "00:11:22:33:44:55" converts 6 items, the
            // same with an x behind it 7, and five bytes only 5. Just a result of 6 is a whole
            // address with nothing left over.
            char end;
            if (sscanf(mac.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &bytes[0], &bytes[1], &bytes[2], &bytes[3],
                       &bytes[4], &bytes[5], &end) != 6)
                return Fail(node, "'mac' must be six hexadecimal bytes apart by colons, not '" + mac + "'");
            for (int i = 0; i < 6; ++i)
                traits.mac[size_t(i)] = uint8_t(bytes[i]);
        }
        return true;
    }

    // Takes the six spellings below in lower case alone; "Yes" is a fault. Absent leaves *value
    // alone.
    bool Flag(const pugi::xml_node& node, const char* name, bool* value)
    {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            return true;
        std::string text = attribute.value();
        if (text == "yes" || text == "true" || text == "1")
            *value = true;
        else if (text == "no" || text == "false" || text == "0")
            *value = false;
        else
            return Fail(node, std::string("'") + name + "' must be yes or no, not '" + text + "'");
        return true;
    }

    // Reads an address that the simulation may use. The check runs on a copy, so a refused text
    // never reaches *value.
    bool Address(const pugi::xml_node& node, const char* name, std::string* value, bool required)
    {
        std::string text;
        if (!Text(node, name, &text, required))
            return false;
        // An absent optional attribute must not reach the check below, which would refuse the text
        // that was never set.
        if (!node.attribute(name))
            return true;
        if (!IsSimulatedAddress(text))
            return Fail(node,
                std::string("'") + name + "' must be a loopback address 127.x.y.z other than "
                    + "127.0.0.1, not '" + text + "'");
        *value = text;
        return true;
    }

    // Needs m_world set. An entry of the same name is overwritten.
    void AddBuiltInProfiles()
    {
        for (const char* name : { "dvr", "encoder", "nvr" }) {
            Profile profile;
            profile.name = name;
            ProfileCommands(name, &profile.commands);
            m_world->m_profiles[name] = profile;
        }
    }

    // Reads one <set> into an edit: some bytes at an offset of a command's block. Nothing is
    // written to a block here; a profile's edits wait for each device that uses it, and a device's
    // own for the end of ParseDevice.
    bool ParseEdit(const pugi::xml_node& node, std::vector<BlockEdit>* edits)
    {
        BlockEdit edit;
        if (!node.attribute("command"))
            return Fail(node, "<set> needs the attribute 'command'");
        if (!Number(node, "command", &edit.command, 0xFFFFFFFFu))
            return false;
        const BlockLayout* layout = FindByKey(edit.command);
        if (!layout)
            return Fail(node, "<set> names command " + std::to_string(edit.command) + ", which has no block");
        std::string channel;
        Text(node, "channel", &channel);
        // Absent, empty and "*" all leave the edit for every channel. A given number is not
        // compared with a device's channels, as an edit in a profile belongs to no device yet.
        if (!channel.empty() && channel != "*") {
            uint32_t number = 0;
            if (!Number(node, "channel", &number, 0x7FFFFFFF))
                return false;
            edit.allChannels = false;
            edit.channel = int32_t(number);
        }
        if (!node.attribute("offset"))
            return Fail(node, "<set> needs the attribute 'offset'");
        if (!Number(node, "offset", &edit.offset, layout->size - 1))
            return false;
        uint32_t value = 0;
        // The first of u8, u16, u32 and text that is present decides, and any others are ignored.
        if (node.attribute("u8")) {
            if (!Number(node, "u8", &value, 0xFF))
                return false;
            edit.bytes.push_back(uint8_t(value));
        } else if (node.attribute("u16")) {
            if (!Number(node, "u16", &value, 0xFFFF))
                return false;
            edit.bytes.resize(2);
            // Copies the first two bytes of the 32-bit value, which on a little-endian host are
            // its low half: 0x1234 is stored as 34 12.
            memcpy(edit.bytes.data(), &value, 2);
        } else if (node.attribute("u32")) {
            if (!Number(node, "u32", &value, 0xFFFFFFFFu))
                return false;
            edit.bytes.resize(4);
            memcpy(edit.bytes.data(), &value, 4);
        } else if (node.attribute("text")) {
            std::string text = node.attribute("text").value();
            // The text goes in without a terminating zero, so bytes behind it keep what the block
            // held before.
            edit.bytes.assign(text.begin(), text.end());
        } else {
            return Fail(node, "<set> needs one of 'u8', 'u16', 'u32' or 'text'");
        }
        // The offset alone was checked above; this covers the length too. In a 64-byte block a u32
        // at offset 62 would end at 66 and is refused.
        if (edit.offset + edit.bytes.size() > layout->size)
            return Fail(
                node, "<set> writes past the end of the " + std::to_string(layout->size) + "-byte block");
        edits->push_back(edit);
        return true;
    }

    // A document for every channel, or with 'channel' for requests that
    // name that channel.
    bool ParseAbility(const pugi::xml_node& node, std::map<uint32_t, std::string>* abilities,
                      std::map<std::pair<uint32_t, int32_t>, std::string>* channelAbilities)
    {
        uint32_t number = 0;
        if (!node.attribute("number"))
            return Fail(node, "<ability> needs the attribute 'number'");
        if (!Number(node, "number", &number, 0xFFFFFFFFu))
            return false;
        // These two are built from the device's own picture sizes, so a fixed text would
        // contradict them.
        if (number == CORLINK_ABILITY_PICTURE || number == CORLINK_ABILITY_COMPRESSION)
            return Fail(
                node, "ability " + std::to_string(number) + " is made from the device's picture sizes");
        std::string text;
        // The first child alone counts. Text and CDATA are taken as they stand, and an element is
        // written back out as unformatted XML. The XML parser drops white space between elements
        // by default, so an indented element still comes first. With no child the document is
        // empty.
        pugi::xml_node document = node.first_child();
        if (document.type() == pugi::node_cdata || document.type() == pugi::node_pcdata) {
            text = document.value();
        } else if (document.type() == pugi::node_element) {
            std::ostringstream out;
            document.print(out, "", pugi::format_raw);
            text = out.str();
        }
        if (node.attribute("channel")) {
            int32_t channel = 0;
            if (!Number(node, "channel", &channel, 255))
                return false;
            (*channelAbilities)[{ number, channel }] = text;
        } else {
            (*abilities)[number] = text;
        }
        return true;
    }

    // <atmProtocol mode code name>: one more protocol of the input mode's
    // list (0 network interception, 1 IP network, 2 serial interception, 3
    // serial network); mode "custom" gives the code of a custom protocol.
    bool ParseAtmProtocol(const pugi::xml_node& node, Profile& profile)
    {
        uint32_t code = 0;
        if (!node.attribute("code"))
            return Fail(node, "<atmProtocol> needs the attribute 'code'");
        if (!Number(node, "code", &code, 0xFFFFFFFFu))
            return false;
        // Turns each change into a block edit of the profile, so that ATM protocols take the same
        // way into the store as <set> elements and are inherited with the other edits.
        const auto edit = [&](size_t offset, const void* bytes, size_t size) {
            BlockEdit change;
            change.command = kKeyAtmProtocol;
            change.offset = uint32_t(offset);
            change.bytes.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
            profile.edits.push_back(change);
        };
        std::string mode;
        Text(node, "mode", &mode);
        if (mode == "custom") {
            edit(offsetof(CORLINK_ATM_PROTOCOL, customCode), &code, sizeof code);
            return true;
        }
        // The order of this table is the meaning of 'mode' 0 to 3.
        const size_t lists[] = { offsetof(CORLINK_ATM_PROTOCOL, netListen), offsetof(CORLINK_ATM_PROTOCOL, netProtocol),
                                 offsetof(CORLINK_ATM_PROTOCOL, serialListen),
                                 offsetof(CORLINK_ATM_PROTOCOL, serialProtocol) };
        uint32_t index = 0;
        // This message replaces the one Number may just have left.
        if (mode.empty() || !Number(node, "mode", &index, 3))
            return Fail(node, "<atmProtocol> 'mode' must be 0 to 3 or custom");
        // The count is a reference into the profile and was copied from the base profile, so a
        // derived profile goes on with the list it inherited.
        uint32_t& count = profile.atmProtocolCounts[index];
        if (count >= 256)
            return Fail(node, "an ATM protocol list holds at most 256 entries");
        CORLINK_ATM_PROTOCOL_ENTRY entry {};
        entry.code = code;
        const std::string name = node.attribute("name").value();
        memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name));
        const size_t list = lists[index];
        // With two entries in the list the third goes to index 2, behind the part of the list that
        // precedes the entries.
        edit(list + offsetof(CORLINK_ATM_PROTOCOL_LIST, entry) + count * sizeof entry, &entry, sizeof entry);
        ++count;
        // Writes the raised count to the start of the list. Each entry adds such an edit, and as
        // edits are applied in order, the last and highest count stays.
        edit(list, &count, sizeof count);
        return true;
    }

    // Copies everything but the name from an existing profile and then changes the copy. The base
    // has to be built in or stand earlier in the document.
    bool ParseProfile(const pugi::xml_node& node)
    {
        Profile profile;
        if (!Text(node, "name", &profile.name, true))
            return false;
        std::string base = "dvr";
        Text(node, "base", &base);
        const Profile* parent = m_world->FindProfile(base);
        if (!parent)
            return Fail(node, "profile '" + profile.name + "' builds on unknown profile '" + base + "'");
        profile.commands = parent->commands;
        profile.abilities = parent->abilities;
        profile.channelAbilities = parent->channelAbilities;
        profile.edits = parent->edits;
        profile.atmProtocolCounts = parent->atmProtocolCounts;
        std::string without;
        Text(node, "without", &without);
        for (const std::string& item : SplitList(without)) {
            uint64_t command;
            // The command must still be in the set, so one that is listed twice fails the second
            // time.
            if (!ParseUnsigned(item, 0xFFFFFFFFu, &command) || !profile.commands.count(uint32_t(command)))
                return Fail(node, "'without' names '" + item + "', which the profile does not serve");
            profile.commands.erase(uint32_t(command));
        }
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            std::string name = child.name();
            if (name == "ability") {
                if (!ParseAbility(child, &profile.abilities, &profile.channelAbilities))
                    return false;
            } else if (name == "set") {
                if (!ParseEdit(child, &profile.edits))
                    return false;
            } else if (name == "atmProtocol") {
                if (!ParseAtmProtocol(child, profile))
                    return false;
            } else {
                return Fail(child, "unknown element <" + name + "> in <profile>");
            }
        }
        // Stored after all children have been read. A profile of the same name is replaced, and
        // devices look their profile up by name when their edits are applied.
        m_world->m_profiles[profile.name] = profile;
        return true;
    }

    // Sets the name and state of one channel, which the counts of the device have already created.
    bool ParseChannel(const pugi::xml_node& node, SimDevice& device)
    {
        std::string kind = "analog";
        Text(node, "kind", &kind);
        std::vector<ChannelState>* run;
        if (kind == "analog")
            run = &device.analog;
        else if (kind == "ip")
            run = &device.ip;
        else
            return Fail(node, "<channel> 'kind' must be analog or ip, not '" + kind + "'");
        uint32_t index = 0;
        if (!node.attribute("index"))
            return Fail(node, "<channel> needs the attribute 'index' (from 1)");
        if (!Number(node, "index", &index, 64))
            return false;
        // The index counts from 1 within its kind and is not the device's channel number: kind ip
        // with index 1 is d.ip[0], whose channel number is firstIpChannel.
        if (index < 1 || index > run->size())
            return Fail(node,
                "<channel> index " + std::to_string(index) + " is outside the device's "
                    + std::to_string(run->size()) + " " + kind + " channels");
        ChannelState& state = (*run)[index - 1];
        Text(node, "name", &state.name);
        return Flag(node, "online", &state.online);
    }

    // Adds one IP alarm input. The place in the list matters: ApplyEdits numbers these inputs from
    // 32 on, so the first <ipAlarmIn> is input 32 and the third 34.
    bool ParseIpAlarmInput(const pugi::xml_node& node, SimDevice& device)
    {
        IpAlarmInput input;
        if (!Number(node, "ipDevice", &input.ipDeviceId, 64) || !Number(node, "input", &input.input, 255))
            return false;
        if (input.ipDeviceId == 0)
            return Fail(node, "<ipAlarmIn> needs 'ipDevice' from 1 to 64");
        Text(node, "name", &input.name);
        std::string linked;
        Text(node, "linked", &linked);
        for (const std::string& item : SplitList(linked)) {
            uint64_t index;
            if (!ParseUnsigned(item, 63, &index))
                return Fail(node, "'linked' must list channel indexes from 0 to 63, not '" + item + "'");
            input.linkedChannels.push_back(uint8_t(index));
        }
        if (device.ipAlarmInputs.size() >= 128)
            return Fail(node, "a device has at most 128 IP alarm inputs");
        device.ipAlarmInputs.push_back(input);
        return true;
    }

    bool ParseMotionRecord(const pugi::xml_node& node, SimDevice& device)
    {
        uint8_t channel = 0;
        if (!Number(node, "channel", &channel, 63))
            return false;
        std::string linked;
        Text(node, "linked", &linked);
        // Creates the entry even when 'linked' lists nothing. Several elements for the same
        // channel add their links to one list.
        std::vector<uint8_t>& channels = device.motionRecords[channel];
        for (const std::string& item : SplitList(linked)) {
            uint64_t index;
            if (!ParseUnsigned(item, 63, &index))
                return Fail(node, "'linked' must list channel indexes from 0 to 63, not '" + item + "'");
            channels.push_back(uint8_t(index));
        }
        return true;
    }

    // Reads the attributes, then the children, then fills in what depends on both. The device
    // joins the world as the last step, so a fault on the way leaves the world's lists without it.
    // Defaults are set on the device before each attribute is read over them.
    bool ParseDevice(const pugi::xml_node& node)
    {
        auto device = std::make_shared<SimDevice>();
        SimDevice& d = *device;
        bool isNvr = std::string(node.name()) == "nvr";
        // Just defaults: the attributes 'profile' and 'type' can still change both for an <nvr>.
        if (isNvr) {
            d.profile = "nvr";
            d.type = 202;
        } else {
            d.profile = "dvr";
        }
        if (!Text(node, "id", &d.id, true))
            return false;
        if (d.id.empty())
            return Fail(node, "'id' must not be empty");
        if (m_world->FindById(d.id))
            return Fail(node, "a device with id '" + d.id + "' exists already");
        // Name and serial follow from the id unless given: id "cam1" gives the serial "ZVSIMcam1".
        d.name = d.id;
        d.serial = "ZVSIM" + d.id;
        Text(node, "name", &d.name);
        Text(node, "profile", &d.profile);
        if (!m_world->FindProfile(d.profile))
            return Fail(node, "unknown profile '" + d.profile + "'");
        Text(node, "serial", &d.serial);
        // Applies to the default serial too: the prefix takes five characters, so an id of more
        // than 43 needs a 'serial' of its own.
        if (d.serial.empty() || d.serial.size() > 48)
            return Fail(node, "'serial' must have 1 to 48 characters");
        // Serials must be unique because OpenTunnel finds its device by serial.
        if (m_world->FindBySerial(d.serial))
            return Fail(node, "serial '" + d.serial + "' is used by another device");
        // Read into locals first, since the channel lists are sized from them further down.
        uint32_t analog = 0, ip = 0, zero = 0;
        bool ipcPlug = false;
        if (!Address(node, "address", &d.address, false) || !Number(node, "port", &d.port, 65535)
            || !Number(node, "rtspPort", &d.rtspPort, 65535) || !Number(node, "type", &d.type, 65535)
            || !Number(node, "analog", &analog, 64) || !Number(node, "ip", &ip, 64)
            || !Number(node, "zero", &zero, 16) || !Number(node, "firstChannel", &d.firstChannel, 255)
            || !Number(node, "firstIpChannel", &d.firstIpChannel, 255)
            || !Number(node, "alarmIn", &d.alarmIns, 32) || !Number(node, "alarmOut", &d.alarmOuts, 32)
            || !Number(node, "disks", &d.disks, 33) || !Number(node, "support", &d.supportFlags, 255)
            || !Number(node, "latency", &d.latencyMs, 60000)
            || !Number(node, "resolution", &d.resolution, 255) || !Flag(node, "online", &d.online)
            || !Flag(node, "updateAvailable", &d.updateAvailable)
            || !Number(node, "rebootTime", &d.rebootTimeMs, 600000)
            || !Flag(node, "importReboots", &d.importReboots)
            || !Flag(node, "pictureAbility", &d.pictureAbility)
            || !Number(node, "interfaces", &d.netInterfaces, 8) || !Flag(node, "bonding", &d.bonding)
            || !Number(node, "playbackRate", &d.playbackRate, 10000000))
            return false;
        if (d.netInterfaces < 1)
            return Fail(node, "a device has at least one network interface");
        if (d.address.empty() && node.attribute("port") && !node.attribute("tunnel"))
            return Fail(node, "a device without an address must be reachable through the tunnel kit");
        // Catches two devices at one address and port at parse time; the same address with
        // different ports is allowed.
        if (!d.address.empty() && m_world->FindByEndpoint(d.address, d.port))
            return Fail(node, "another device answers at " + d.address + ":" + std::to_string(d.port));
        // More than 32 analog channels would run into the usual IP range, so the IP channels move
        // up behind them: firstChannel 1 with 40 analog channels gives 41. A given
        // 'firstIpChannel' is kept.
        if (!node.attribute("firstIpChannel") && analog > 32)
            d.firstIpChannel = uint8_t(d.firstChannel + analog);
        d.analog.resize(analog);
        for (uint32_t i = 0; i < analog; ++i)
            d.analog[i].name = "Camera " + std::to_string(i + 1);
        d.ip.resize(ip);
        for (uint32_t i = 0; i < ip; ++i)
            d.ip[i].name = "IPCamera " + std::to_string(i + 1);
        // Zero channels start enabled; a <zeroChannel> can switch one off.
        d.zeroEnabled.assign(zero, true);

        if (!Version(node, "firmware", &d.firmware) || !Version(node, "dsp", &d.dspVersion)
            || !BuildDate(node, "build", &d.firmwareBuild) || !BuildDate(node, "dspBuild", &d.dspBuild)
            || !Number(node, "panel", &d.panelVersion, 0xFFFFFFFFu)
            || !Number(node, "hardware", &d.hardwareVersion, 0xFFFFFFFFu)
            || !Flag(node, "ipcPlug", &ipcPlug) || !Number(node, "number", &d.number, 0xFFFFFFFFu))
            return false;
        d.ipcPlug = ipcPlug ? 1 : 0;
        Text(node, "typeName", &d.typeName);
        if (d.typeName.size() > 24)
            return Fail(node, "'typeName' has at most 24 characters");
        std::string user = "admin", password;
        Text(node, "user", &user);
        Text(node, "password", &password);
        // The main account comes first in the list, before those of the <user> children.
        d.users.emplace_back(user, password);
        // The account the device is set up with administers it.
        d.userTraits[user].level = 2;
        d.domains = SplitList(node.attribute("domain").value());

        std::string jpeg = "yes";
        Text(node, "jpeg", &jpeg);
        if (jpeg == "refuse")
            d.jpegRefused = true;
        else if (jpeg != "yes")
            return Fail(node, "'jpeg' must be yes or refuse, not '" + jpeg + "'");
        if (node.attribute("jpegSizes")) {
            // A given list replaces the default sizes, in the order written.
            d.jpegSizes.clear();
            for (const std::string& item : SplitList(node.attribute("jpegSizes").value())) {
                uint64_t code;
                if (!ParseUnsigned(item, 19, &code))
                    return Fail(node, "'jpegSizes' must list size codes from 0 to 19, not '" + item + "'");
                d.jpegSizes.push_back(uint32_t(code));
            }
        }
        std::string tunnel = "no";
        Text(node, "tunnel", &tunnel);
        static const std::pair<const char*, TunnelMode> kTunnelModes[] = { { "no", TunnelMode::None },
            { "yes", TunnelMode::Direct }, { "p2p", TunnelMode::PeerToPeer }, { "relay", TunnelMode::Relay },
            { "noport", TunnelMode::NoLocalPort }, { "refuse", TunnelMode::Refused } };
        // Tells an unknown word from "no", as both would leave the tunnel mode at a valid value.
        bool known = false;
        for (const auto& mode : kTunnelModes) {
            if (tunnel == mode.first) {
                d.tunnel = mode.second;
                known = true;
            }
        }
        if (!known)
            return Fail(node, "'tunnel' must be no, yes, p2p, relay, noport or refuse, not '" + tunnel + "'");
        // The modes "noport" and "refuse" count as a tunnel here, although OpenTunnel hands out no
        // local port for them.
        if (d.address.empty() && d.tunnel == TunnelMode::None)
            return Fail(node, "device '" + d.id + "' has no address and no tunnel: nothing reaches it");

        // Comes after the attributes, because <channel>, <zeroChannel>, <holds> and <recordings>
        // are checked against the channels created from them.
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            std::string name = child.name();
            bool ok = true;
            if (name == "user") {
                std::string childUser, childPassword;
                ok = Text(child, "name", &childUser, true) && Text(child, "password", &childPassword);
                if (ok) {
                    d.users.emplace_back(childUser, childPassword);
                    // A child that names the main account changes that account's traits, which
                    // begin at level 2, instead of starting new ones.
                    ok = ParseUserTraits(child, d.userTraits[childUser]);
                }
            } else if (name == "channel") {
                ok = ParseChannel(child, d);
            } else if (name == "zeroChannel") {
                uint32_t index = 0;
                bool enabled = true;
                ok = Number(child, "index", &index, 16) && Flag(child, "enabled", &enabled);
                // Index 0 passes Number, so both ends are checked before index - 1 is used.
                if (ok && (index < 1 || index > d.zeroEnabled.size()))
                    ok = Fail(child,
                        "<zeroChannel> index " + std::to_string(index) + " is outside the device's "
                            + std::to_string(d.zeroEnabled.size()) + " zero channels");
                if (ok)
                    d.zeroEnabled[index - 1] = enabled;
            } else if (name == "ipAlarmIn") {
                ok = ParseIpAlarmInput(child, d);
            } else if (name == "motionRecord") {
                ok = ParseMotionRecord(child, d);
            } else if (name == "register") {
                Registration registration;
                ok = Address(child, "server", &registration.server, true)
                    && Text(child, "name", &registration.name) && Text(child, "serial", &registration.serial);
                if (ok && registration.name.empty() && registration.serial.empty())
                    ok = Fail(child, "<register> needs a 'name', a 'serial' or both");
                if (ok && d.address.empty())
                    ok = Fail(child, "a device without an address cannot register with a resolution server");
                if (ok) {
                    d.registrations.push_back(registration);
                    // Whether a <resolveServer> has this address is checked after the whole
                    // document, by CheckRegistrations. The node is kept for the line in its
                    // message.
                    m_registrations.emplace_back(child, registration.server);
                }
            } else if (name == "netDisk") {
                NetDisk disk;
                ok = Text(child, "address", &disk.address, true) && Text(child, "directory", &disk.directory, true);
                // 15 characters hold the longest IPv4 text, 255.255.255.255.
                if (ok && disk.address.size() > 15)
                    ok = Fail(child, "a network disk's address is an IPv4 address");
                if (ok && d.netDisks.size() >= 16)
                    ok = Fail(child, "a device has at most 16 network disks");
                if (ok)
                    d.netDisks.push_back(disk);
            } else if (name == "backupDisk") {
                CorlinkSim_BackupDisk disk;
                ok = Text(child, "name", &disk.name, true) && Number(child, "free", &disk.freeSpace, 0xFFFFFFFFu);
                if (ok && disk.name.size() > 32)
                    ok = Fail(child, "a backup disk's name has at most 32 bytes");
                if (ok && d.backupDisks.size() >= 256)
                    ok = Fail(child, "a device has at most 256 backup disks");
                if (ok)
                    d.backupDisks.push_back(disk);
            } else if (name == "accessPoint") {
                AccessPoint point;
                ok = Text(child, "ssid", &point.ssid, true) && Number(child, "mode", &point.mode, 0xFFFFFFFFu)
                    && Number(child, "security", &point.security, 0xFFFFFFFFu)
                    && Number(child, "channel", &point.channel, 0xFFFFFFFFu)
                    && Number(child, "signal", &point.signal, 0xFFFFFFFFu)
                    && Number(child, "rate", &point.rate, 0xFFFFFFFFu);
                if (ok && point.ssid.size() > 32)
                    ok = Fail(child, "an access point's SSID has at most 32 bytes");
                if (ok)
                    d.accessPoints.push_back(point);
            } else if (name == "disk") {
                SimDevice::DiskSpace disk;
                ok = Number(child, "capacity", &disk.capacity, 0xFFFFFFFFu)
                    && Number(child, "free", &disk.freeSpace, 0xFFFFFFFFu) && Number(child, "group", &disk.group, 16)
                    && Number(child, "status", &disk.status, 0xFFFFFFFFu)
                    && Number(child, "attribute", &disk.attribute, 255);
                if (ok && disk.freeSpace > disk.capacity)
                    ok = Fail(child, "a disk has no more free space than capacity");
                if (ok && d.diskSpaces.size() >= 33)
                    ok = Fail(child, "a device has at most 33 disks");
                if (ok)
                    d.diskSpaces.push_back(disk);
            } else if (name == "raid") {
                ok = ParseRaid(child, d.raid);
            } else if (name == "log") {
                ok = ParseLog(child, d);
            } else if (name == "recordings") {
                ok = ParseRecordings(child, d);
            } else if (name == "holds") {
                ok = ParseHolds(child, device);
            } else if (name == "alarm") {
                ok = ParseAlarm(child, d);
            } else if (name == "discover") {
                // The presence of <discover> alone makes the device answer the search, even
                // without attributes.
                d.discoverable = true;
                ok = Flag(child, "activated", &d.activated) && Text(child, "mac", &d.mac) && ParseLan(child, d);
            } else if (name == "ability") {
                ok = ParseAbility(child, &d.abilities, &d.channelAbilities);
            } else if (name == "set") {
                std::vector<BlockEdit> edits;
                ok = ParseEdit(child, &edits);
                // Held back until ApplyEdits, so that default blocks are made from the finished
                // device and not from one whose channels are still being read.
                if (ok)
                    m_deviceEdits.insert(m_deviceEdits.end(), edits.begin(), edits.end());
            } else {
                ok = Fail(child, "unknown element <" + name + "> in <" + node.name() + ">");
            }
            if (!ok)
                return false;
        }
        // <disk> elements give the disks one by one; without them each of
        // the 'disks' is a 2 TB disk, half free.
        if (!d.diskSpaces.empty()) {
            // A given 'disks' must match the elements; without it their number is taken, which the
            // limit of 33 above keeps within a byte.
            if (node.attribute("disks") && d.disks != d.diskSpaces.size())
                return Fail(node, "'disks' differs from the number of <disk> elements");
            d.disks = uint8_t(d.diskSpaces.size());
        } else {
            d.diskSpaces.resize(d.disks);
        }
        // Files are named after their camera only once every <channel> is read.
        for (auto& recorded : d.recordings) {
            // A channel without a name, or one the device does not have, is called "Camera" with
            // its number.
            const ChannelState* channel = d.VideoChannel(recorded.first);
            recorded.second.SetCamera(channel && !channel->name.empty() ? channel->name
                                                                        : "Camera " + std::to_string(recorded.first),
                                      d.serial, recorded.first);
        }
        // Must come after everything that changes the device, because DefaultBlock makes its
        // blocks from it.
        ApplyEdits(d);
        // Last, as the indexes are built from the final id, serial, address and domains.
        m_world->AppendDevice(device);
        return true;
    }

    // Edits become stored blocks at once, so that the store holds them.
    void ApplyEdits(SimDevice& d)
    {
        const Profile* profile = m_world->FindProfile(d.profile);
        // The profile's edits come first and the device's own after them, so where both write the
        // same bytes the device wins.
        std::vector<BlockEdit> edits = profile->edits;
        edits.insert(edits.end(), m_deviceEdits.begin(), m_deviceEdits.end());
        // Emptied here so that the next device in the document does not receive these edits.
        m_deviceEdits.clear();
        for (const BlockEdit& edit : edits) {
            const BlockLayout* layout = FindByKey(edit.command);
            std::vector<int32_t> channels;
            // A block with device scope is kept under channel 0, whatever channel the edit names.
            if (layout->scope == Scope::Device) {
                channels.push_back(0);
            } else if (!edit.allChannels) {
                channels.push_back(edit.channel);
            } else if (layout->scope == Scope::VideoChannel) {
                for (size_t i = 0; i < d.analog.size(); ++i)
                    channels.push_back(d.firstChannel + int32_t(i));
                for (size_t i = 0; i < d.ip.size(); ++i)
                    channels.push_back(d.firstIpChannel + int32_t(i));
            } else if (layout->scope == Scope::ZeroChannel) {
                for (size_t i = 0; i < d.zeroEnabled.size(); ++i)
                    channels.push_back(int32_t(i + 1));
            } else if (layout->scope == Scope::AlarmInput) {
                for (int32_t i = 0; i < d.alarmIns; ++i)
                    channels.push_back(i);
                // The device's own inputs are at most 32 and take 0 to 31, so the IP inputs from
                // 32 on cannot collide with them.
                for (size_t i = 0; i < d.ipAlarmInputs.size(); ++i)
                    channels.push_back(32 + int32_t(i));
            } else if (layout->scope == Scope::AlarmOutput) {
                for (int32_t i = 0; i < d.alarmOuts; ++i)
                    channels.push_back(i);
            } else if (layout->scope == Scope::CustomProtocol) {
                for (int32_t i = 1; i <= 16; ++i)
                    channels.push_back(i);
            } else {
                // The remaining scopes get the numbers 0 to 15.
                for (int32_t i = 0; i <= 15; ++i)
                    channels.push_back(i);
            }
            for (int32_t channel : channels) {
                auto key = std::make_pair(layout->Key(), channel);
                auto found = d.store.find(key);
                // The first edit of a block creates it with its default content; later ones write
                // over what is there, so several edits of one block add up.
                if (found == d.store.end())
                    found = d.store.emplace(key, DefaultBlock(*layout, d, channel)).first;
                memcpy(found->second.data() + edit.offset, edit.bytes.data(), edit.bytes.size());
            }
        }
        // Copied after the edits, so the factory state includes what the world file set and not
        // just the plain defaults.
        d.factoryStore = d.store;
    }

    bool ParseResolveServer(const pugi::xml_node& node)
    {
        ResolveServer server;
        if (!Address(node, "address", &server.address, true))
            return false;
        // The default pair holds as long as 'ports' is absent; a given list replaces it. A server
        // whose list is empty is never found by FindResolveServer, which needs a matching port.
        std::string ports = "80 7071";
        Text(node, "ports", &ports);
        for (const std::string& item : SplitList(ports)) {
            uint64_t port;
            if (!ParseUnsigned(item, 65535, &port))
                return Fail(node, "'ports' must list port numbers, not '" + item + "'");
            server.ports.push_back(uint16_t(port));
        }
        server.domains = SplitList(node.attribute("domain").value());
        m_world->m_resolveServers.push_back(server);
        return true;
    }

    bool ParseStreamServer(const pugi::xml_node& node)
    {
        StreamServer server;
        if (!Text(node, "name", &server.name, true) || !Address(node, "address", &server.address, true)
            || !Number(node, "port", &server.port, 65535) || !Number(node, "controlPort", &server.controlPort, 65535)
            || !Number(node, "poolLower", &server.poolLower, 65535)
            || !Number(node, "poolUpper", &server.poolUpper, 65535) || !Flag(node, "online", &server.online))
            return false;
        server.domains = SplitList(node.attribute("domain").value());
        m_world->m_streamServers.push_back(server);
        return true;
    }

    bool ParseHost(const pugi::xml_node& node)
    {
        std::string name, address;
        if (!Text(node, "name", &name, true) || !Address(node, "address", &address, true))
            return false;
        m_world->m_hosts.emplace_back(name, address);
        // The same name may be given several times; Resolve then returns all its addresses.
        return true;
    }

    // A network share: a folder of recording files, named relative to the
    // world file's folder.
    bool ParseShare(const pugi::xml_node& node)
    {
        WorldShare share;
        if (!Text(node, "host", &share.host, true) || !Text(node, "path", &share.path, true)
            || !Text(node, "directory", &share.share.directory, true) || !Text(node, "user", &share.share.user)
            || !Text(node, "password", &share.share.password))
            return false;
        if (share.host.empty() || share.share.directory.empty())
            return Fail(node, "<share> needs a host and a directory");
        // Host and path identify a share, and the directory or the account do not make it a
        // different one.
        for (const WorldShare& other : m_world->m_shares)
            if (other.host == share.host && Shares::SamePath(other.path, share.path))
                return Fail(node, "<share> " + share.host + " " + share.path + " exists already");
        std::filesystem::path directory(share.share.directory);
        // With the source /sim/devices.xml the directory rec/../files becomes /sim/files. This
        // works on the text alone: whether the folder exists is not checked. An absolute
        // directory, or one in a text without a source, is just normalised.
        if (directory.is_relative() && !m_source.empty())
            directory = std::filesystem::path(m_source).parent_path() / directory;
        share.share.directory = directory.lexically_normal().string();
        m_world->m_shares.push_back(share);
        return true;
    }

    // Held by reference, so the caller's string must outlive the parser; Where counts lines in it.
    const std::string& m_text;
    std::string m_source;
    std::string m_error;
    // Null until ParseWorld or ParseOneDevice sets it. The element parsers that look up or add to
    // the world rely on it; ParseRaid does without.
    World* m_world = nullptr;
    // The <set> edits of the device being read, collected until ApplyEdits uses and empties them.
    std::vector<BlockEdit> m_deviceEdits;
    // References to servers, checked after the document. The nodes belong to the document local to
    // ParseWorld or ParseOneDevice and must not be used once that call has returned.
    std::vector<std::pair<pugi::xml_node, std::string>> m_registrations;
    // A <holds> waiting for its source device. It keeps the recorder alive through its DevicePtr,
    // and its node is bound to the document like those above.
    struct PendingHold {
        pugi::xml_node node;
        DevicePtr holder;
        std::string sourceId;
        int32_t sourceChannel = 0;
        int32_t channel = 0;
        // The span the recorder kept, on the source's slots; 0: the source's own.
        time_t first = 0;
        time_t last = 0;
    };
    std::vector<PendingHold> m_holds;
};

namespace {

// The library's resolver callback. It returns -1 for a name that is not the simulation's and 0 for
// one that is, with a list of its addresses.
int ResolveSimulatedName(const char* name, ZORP_ADDRINFO** list, void*)
{
    std::vector<std::string> addresses;
    {
        World& world = World::Instance();
        // Held just while the addresses are copied, as the list is built from the copies. The
        // mutex is not recursive, so a thread that already holds it must not resolve a name
        // through this function.
        std::lock_guard<std::mutex> lock(world.Mutex());
        if (!world.Resolve(name, &addresses))
            return -1;
    }
    // Points at the link to fill next, which keeps the addresses in the order Resolve gave them
    // without a special case for the first.
    ZORP_ADDRINFO** tail = list;
    for (const std::string& address : addresses) {
        unsigned char bytes[4];
        if (ZORP_InetPton(ZORP_AF_INET, address.c_str(), bytes) != 1)
            continue;
        ZORP_ADDRINFO* entry = ZORP_AllocAddressInfo(ZORP_AF_INET, bytes);
        // Out of memory: the entries made so far are still returned.
        if (!entry)
            break;
        *tail = entry;
        tail = &entry->next;
    }
    // A name of the simulation that has no address resolves to nothing,
    // without asking the system.
    return 0;
}

}  // namespace

// The one shared world, made on first use; the language makes that first construction happen once
// even with several threads.
World& World::Instance()
{
    static World world;
    return world;
}

// Replaces the whole world with that of the text. Devices handed out earlier stay alive through
// their DevicePtr but no longer belong to the world.
bool World::Load(const std::string& text, const std::string& source, std::string* error)
{
    World fresh;
    WorldParser parser(text, source);
    if (!parser.ParseWorld(fresh)) {
        // The caller may pass null when the message does not matter.
        if (error)
            *error = parser.Error();
        return false;
    }
    m_domain = fresh.m_domain;
    m_profiles = std::move(fresh.m_profiles);
    m_devices = std::move(fresh.m_devices);
    m_devicesById = std::move(fresh.m_devicesById);
    m_devicesBySerial = std::move(fresh.m_devicesBySerial);
    m_devicesByEndpoint = std::move(fresh.m_devicesByEndpoint);
    m_devicesByDomain = std::move(fresh.m_devicesByDomain);
    m_resolveServers = std::move(fresh.m_resolveServers);
    m_streamServers = std::move(fresh.m_streamServers);
    m_hosts = std::move(fresh.m_hosts);
    // The shares of the world file go with it; those a test added stay.
    for (const WorldShare& share : m_shares)
        Shares::Instance().Remove(share.host, share.path);
    // The old shares had to be unregistered before this line, because it overwrites the list that
    // names them.
    m_shares = std::move(fresh.m_shares);
    for (const WorldShare& share : m_shares)
        Shares::Instance().Add(share.host, share.path, share.share);
    // Tunnels hold devices of the former world, so they cannot be kept.
    m_tunnels.clear();
    m_loaded = true;
    // KeepState writes nothing until UseState is called again, so a newly loaded world does not
    // overwrite the state file of the one before.
    m_statePath.clear();
    ZORP_SetResolver(ResolveSimulatedName, nullptr);
    return true;
}

// Reads a kept RAID state into *raid. It parses into a local model, so a fault leaves *raid as it
// was.
bool ParseRaidText(const std::string& text, RaidModel* raid)
{
    WorldParser parser(text, "");
    RaidModel parsed;
    if (!parser.ParseRaidOnly(parsed))
        return false;
    // The adapter's own parts come from the world file, not the state.
    parsed.version = raid->version;
    parsed.interfaceTypes = raid->interfaceTypes;
    parsed.raidTypes = raid->raidTypes;
    parsed.scan = raid->scan;
    parsed.unplug = raid->unplug;
    *raid = std::move(parsed);
    return true;
}

// Adds one device to the world as it stands; tunnels, shares and the state path are not touched.
bool World::AddDevice(const std::string& deviceXml, std::string* error)
{
    WorldParser parser(deviceXml, "");
    if (!parser.ParseOneDevice(*this)) {
        if (error)
            *error = parser.Error();
        return false;
    }
    // A device added to a world that was never loaded makes it count as loaded, so from here on
    // its names must resolve too.
    if (!m_loaded) {
        m_loaded = true;
        ZORP_SetResolver(ResolveSimulatedName, nullptr);
    }
    return true;
}

bool World::RemoveDevice(const std::string& id)
{
    DevicePtr device = FindById(id);
    if (!device)
        return false;
    // Tunnels go with the device. One left behind would keep it alive and let FindByEndpoint still
    // reach it through 127.0.0.1.
    for (auto it = m_tunnels.begin(); it != m_tunnels.end();) {
        // Erasing yields the next iterator, so the loop moves on by itself in the other case
        // alone.
        if (it->second.device == device)
            it = m_tunnels.erase(it);
        else
            ++it;
    }
    EraseDevice(device);
    return true;
}

// Enters a device into the list and the indexes. The caller has to make sure that id and serial
// are unused: emplace keeps an existing entry, and the new device would then be in the list but
// not be found by them.
void World::AppendDevice(const DevicePtr& device)
{
    m_devices.push_back(device);
    m_devicesById.emplace(device->id, device);
    m_devicesBySerial.emplace(device->serial, device);
    // Without an address it has no endpoint and its domains lead nowhere; a tunnel is the way to
    // reach it.
    if (device->address.empty())
        return;
    // A list, because MoveDevice can put several devices at one endpoint.
    m_devicesByEndpoint[std::make_pair(device->address, device->port)].push_back(device);
    for (const std::string& domain : device->domains) {
        // Keys are in lower case and Resolve lowers the name it looks up, so case does not matter.
        std::vector<DevicePtr>& named = m_devicesByDomain[Lower(domain)];
        // A device that lists a domain twice, say as "A.sim a.sim", is entered once.
        if (std::find(named.begin(), named.end(), device) == named.end())
            named.push_back(device);
    }
}

// Takes the pointer by value on purpose: ParseOneDevice passes m_devices.back(), an element of the
// very list from which it is erased first, and the steps after that still need the device.
void World::EraseDevice(DevicePtr device)
{
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    auto byId = m_devicesById.find(device->id);
    // Removes the entry if it belongs to this device and not to another with the same id; the
    // serial below is treated the same way.
    if (byId != m_devicesById.end() && byId->second == device)
        m_devicesById.erase(byId);
    auto bySerial = m_devicesBySerial.find(device->serial);
    if (bySerial != m_devicesBySerial.end() && bySerial->second == device)
        m_devicesBySerial.erase(bySerial);
    if (device->address.empty())
        return;
    // The keys are made from the device's present values, so address and port must not change
    // except through MoveDevice, or the old entry would stay behind.
    EraseFromList(m_devicesByEndpoint, std::make_pair(device->address, device->port), device);
    for (const std::string& domain : device->domains)
        EraseFromList(m_devicesByDomain, Lower(domain), device);
}

// Gives a device of this world a new endpoint. It refuses null, an empty address and a device that
// is not in the list, and does not check whether another device is already there.
bool World::MoveDevice(const DevicePtr& device, const std::string& address, uint16_t port)
{
    if (!device || address.empty() || std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end())
        return false;
    // The old entry must go before the new values are set, because its key consists of the old
    // address and port. The domain index holds the device itself, so Resolve gives the new address
    // without a change there.
    if (!device->address.empty())
        EraseFromList(m_devicesByEndpoint, std::make_pair(device->address, device->port), device);
    device->address = address;
    device->port = port;
    m_devicesByEndpoint[std::make_pair(device->address, device->port)].push_back(device);
    return true;
}

// Empties the list and its four indexes together, since a lookup through one left over would
// return a device that is no longer listed. Tunnels hold devices as well and are left to the
// caller.
void World::ClearDevices()
{
    m_devices.clear();
    m_devicesById.clear();
    m_devicesBySerial.clear();
    m_devicesByEndpoint.clear();
    m_devicesByDomain.clear();
}

void World::Clear()
{
    m_profiles.clear();
    ClearDevices();
    m_resolveServers.clear();
    m_streamServers.clear();
    m_hosts.clear();
    m_shares.clear();
    m_tunnels.clear();
    // Back to the default domain, which decides in Resolve which unknown names still belong to the
    // simulation.
    m_domain = "zelvio.sim";
    m_loaded = false;
    m_statePath.clear();
    // Takes the simulation's resolver out again, the counterpart to Load and AddDevice.
    ZORP_SetResolver(nullptr, nullptr);
}

// Reads the state kept at path into this world and goes on keeping it there. An empty path ends
// the keeping and counts as success.
bool World::UseState(const std::string& path, std::string* error)
{
    // Cleared before reading, so that a KeepState during the read, or after a failed one, does not
    // write over the file.
    m_statePath.clear();
    if (path.empty())
        return true;
    if (!WorldState::Read(path, *this, error))
        return false;
    m_statePath = path;
    return true;
}

// Does nothing without a state path. A write that fails is reported to the debug output alone, as
// the caller gets no result.
void World::KeepState()
{
    if (!m_statePath.empty() && !WorldState::Write(m_statePath, *this))
        ZORP_OutputDebug("corlink: the simulation's state cannot be written to %s\n", m_statePath.c_str());
}

DevicePtr World::FindById(const std::string& id) const
{
    auto found = m_devicesById.find(id);
    return found == m_devicesById.end() ? nullptr : found->second;
}

DevicePtr World::FindBySerial(const std::string& serial) const
{
    auto found = m_devicesBySerial.find(serial);
    return found == m_devicesBySerial.end() ? nullptr : found->second;
}

// Finds the device a client reaches at an address and port, where the address may also be a host
// name or the local end of a tunnel.
DevicePtr World::FindByEndpoint(const std::string& address, uint16_t port) const
{
    if (address == "127.0.0.1") {
        auto found = m_tunnels.find(port);
        // The port is the tunnel's local one. A tunnel to the RTSP port is open but does not lead
        // to the device's command port, so it finds no device here. The comparison uses the
        // device's present port.
        if (found == m_tunnels.end() || found->second.remotePort != found->second.device->port)
            return nullptr;
        return found->second.device;
    }
    std::vector<std::string> addresses;
    // Resolve returns false for text it does not know, which is then taken as an address. For an
    // unknown name in the simulation's domain it returns true without addresses, and the search
    // finds nothing.
    if (!Resolve(address, &addresses))
        addresses.push_back(address);
    DevicePtr first;
    size_t matches = 0;
    for (const std::string& candidate : addresses) {
        auto found = m_devicesByEndpoint.find(std::make_pair(candidate, port));
        if (found == m_devicesByEndpoint.end())
            continue;
        if (!first)
            first = found->second.front();
        // Counts addresses that answer and not devices, so two devices at one endpoint are a
        // single match and the first entered there wins.
        ++matches;
    }
    if (matches < 2)
        return first;
    // A name of several addresses that all answer: the earliest device wins.
    for (const DevicePtr& device : m_devices) {
        if (!device->address.empty() && device->port == port
            && std::find(addresses.begin(), addresses.end(), device->address) != addresses.end())
            return device;
    }
    return nullptr;
}

// The server must match by address or domain and also listen on the port. The pointer leads into a
// vector and is good until the list of servers changes.
const ResolveServer* World::FindResolveServer(const std::string& address, uint16_t port) const
{
    for (const ResolveServer& server : m_resolveServers) {
        if ((server.address == address || NameMatches(server.domains, address))
            && std::find(server.ports.begin(), server.ports.end(), port) != server.ports.end())
            return &server;
    }
    return nullptr;
}

// Shared by the two lookups below, which differ just in the port they compare; the member pointer
// picks it. The first match in document order wins, and a server that is offline is returned too,
// so callers must look at 'online' themselves.
StreamServer* World::FindServerAt(const std::string& address, uint16_t port, uint16_t StreamServer::*which)
{
    for (StreamServer& server : m_streamServers) {
        if ((server.address == address || NameMatches(server.domains, address)) && server.*which == port)
            return &server;
    }
    return nullptr;
}

StreamServer* World::FindStreamServer(const std::string& address, uint16_t controlPort)
{
    return FindServerAt(address, controlPort, &StreamServer::controlPort);
}

StreamServer* World::FindRtspServer(const std::string& address, uint16_t rtspPort)
{
    return FindServerAt(address, rtspPort, &StreamServer::port);
}

// Compares the name exactly, case included, unlike the domain lookups. Several servers may have
// one name, and then the first is returned.
StreamServer* World::FindStreamServerByName(const std::string& name)
{
    for (StreamServer& server : m_streamServers) {
        if (server.name == name)
            return &server;
    }
    return nullptr;
}

// Returns null for an unknown name. The pointer leads into the stored profile, so a world that is
// loaded or cleared afterwards makes it useless.
const Profile* World::FindProfile(const std::string& name) const
{
    auto found = m_profiles.find(name);
    return found == m_profiles.end() ? nullptr : &found->second;
}

// Collects the addresses of a name from devices, resolution servers, stream servers and hosts, in
// that order and without duplicates. The result tells whether the name belongs to the simulation,
// not whether it has an address. *addresses is added to and not emptied first.
bool World::Resolve(const std::string& name, std::vector<std::string>* addresses) const
{
    bool ours = false;
    auto add = [&](const std::string& address) {
        ours = true;
        if (std::find(addresses->begin(), addresses->end(), address) == addresses->end())
            addresses->push_back(address);
    };
    auto named = m_devicesByDomain.find(Lower(name));
    if (named != m_devicesByDomain.end()) {
        for (const DevicePtr& device : named->second)
            add(device->address);
    }
    for (const ResolveServer& server : m_resolveServers) {
        if (NameMatches(server.domains, name))
            add(server.address);
    }
    for (const StreamServer& server : m_streamServers) {
        if (NameMatches(server.domains, name))
            add(server.address);
    }
    for (const auto& host : m_hosts) {
        if (strcasecmp(host.first.c_str(), name.c_str()) == 0)
            add(host.second);
    }
    if (ours)
        return true;
    // Any other name under the simulation's domain is simply unknown.
    std::string suffix = "." + m_domain;
    return strcasecmp(name.c_str(), m_domain.c_str()) == 0
        || (name.size() > suffix.size()
            && strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0);
}

// Opens a local port to a device, which is looked up by its serial. The result is 0 for a direct
// tunnel, 1 for peer to peer and 2 for a relay; 3 means no such device or no tunnel to it, 4 that
// it is offline, 5 a port it does not serve, and 6 that no local port is free. *localPort is 0
// unless a port was opened.
uint32_t World::OpenTunnel(const std::string& deviceId, uint16_t remotePort, uint16_t* localPort)
{
    *localPort = 0;
    DevicePtr device = FindBySerial(deviceId);
    if (!device || device->tunnel == TunnelMode::None || device->tunnel == TunnelMode::Refused)
        return 3;
    if (!device->online)
        return 4;
    if (remotePort != device->port && remotePort != device->rtspPort)
        return 5;
    uint32_t status = device->tunnel == TunnelMode::PeerToPeer ? 1
        : device->tunnel == TunnelMode::Relay                  ? 2
                                                               : 0;
    // This mode reports success with local port 0 and records no tunnel.
    if (device->tunnel == TunnelMode::NoLocalPort)
        return status;
    // The ports 40000 to 59999 are 20000, so this many tries go once around the range before
    // giving up.
    for (int tries = 0; tries < 20000; ++tries) {
        uint16_t port = m_nextTunnelPort;
        // Moves on even when the port is taken, and 59999 is followed by 40000. A port that was
        // just closed is thus not handed out again at once.
        m_nextTunnelPort = m_nextTunnelPort >= 59999 ? 40000 : uint16_t(m_nextTunnelPort + 1);
        if (!m_tunnels.count(port)) {
            m_tunnels[port] = Tunnel { device, remotePort };
            *localPort = port;
            return status;
        }
    }
    return 6;
}

bool World::CloseTunnel(uint16_t localPort)
{
    // False when no tunnel had that local port.
    return m_tunnels.erase(localPort) > 0;
}

void World::CloseAllTunnels()
{
    m_tunnels.clear();
}

namespace {

// The executable's folder with its "/", empty when unknown.
std::string ExecutableDir()
{
    char exe[4096];
    // Without a known path the callers get an empty folder and decide themselves what that means.
    if (ZORP_GetCurExePath(exe, sizeof(exe)) != 0)
        return std::string();
    const std::string path(exe);
    const size_t slash = path.find_last_of('/');
    // Keeps the slash, so /opt/sim/app gives /opt/sim/ and a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string DefaultWorldPath()
{
    // A variable that is set but empty counts as not set. When the executable's folder is unknown
    // too, the path is relative to the working directory.
    if (const char* path = getenv("ZELVIO_SIM"); path && *path)
        return path;
    return ExecutableDir() + "sim/devices.xml";
}

std::string DefaultStatePath()
{
    // Here an empty variable is a value of its own: it gives an empty path, with which UseState
    // keeps no state. The same happens when the executable's folder is unknown, so no state file
    // lands in the working directory.
    if (const char* path = getenv("ZELVIO_SIM_STATE"))
        return path;
    const std::string dir = ExecutableDir();
    return dir.empty() ? std::string() : dir + "SimState.xml";
}

}  // namespace CorlinkSim
