// The simulated world read from its text: the device SDK stand-in's parser,
// which checks every device against those before it, beside a plain read of
// the same document's device elements.

#include "BenchSupport.h"

#include <corlink/CorlinkSim.h>

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using namespace ZelvioBench;

namespace {

std::string Address(int device)
{
    return "127.1." + std::to_string(device / 250) + "." + std::to_string(device % 250 + 1);
}

// N recorders, each with an address, a serial and a simulated name.
std::string World(int devices)
{
    std::string world = "<world domain=\"zelvio.sim\">\n";
    for (int d = 0; d < devices; ++d) {
        const std::string id = "dvr" + std::to_string(d);
        world += "  <device id=\"" + id + "\" serial=\"ZV-WORLD-" + std::to_string(d) + "\" address=\""
            + Address(d) + "\" port=\"8000\" domain=\"" + id + ".zelvio.sim\" analog=\"4\"/>\n";
    }
    return world + "</world>\n";
}

struct PlainDevice {
    std::string id;
    std::string serial;
    std::string address;
    unsigned port = 0;
    std::string domain;
};

// The same document parsed and every device's attributes copied out.
size_t ReadPlain(const std::string& text)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()))
        throw std::runtime_error("the generated world does not parse");
    std::vector<PlainDevice> devices;
    for (pugi::xml_node node : doc.document_element().children("device"))
        devices.push_back({ node.attribute("id").value(), node.attribute("serial").value(),
            node.attribute("address").value(), node.attribute("port").as_uint(),
            node.attribute("domain").value() });
    return devices.size();
}

// Load: CorlinkSim_LoadWorld of N devices. Plain: the same text through
// pugixml with each device's attributes copied. ratio = load / plain over
// the same iterations; load_us_per_device stays flat when the load grows
// linearly.
void BM_WorldLoad(benchmark::State& state)
{
    const int devices = int(state.range(0));
    const std::string text = World(devices);
    double load = 0, plain = 0;
    for (auto _ : state) {
        std::string error;
        Clock::time_point start = Clock::now();
        const bool loaded = CorlinkSim_LoadWorld(text, &error);
        Clock::time_point end = Clock::now();
        if (!loaded) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(Seconds(start, end));
        load += Seconds(start, end);

        start = Clock::now();
        benchmark::DoNotOptimize(ReadPlain(text));
        plain += Seconds(start, Clock::now());
    }
    CorlinkSim_Reset();
    const double iterations = double(state.iterations());
    if (iterations > 0 && plain > 0) {
        state.counters["plain_ms"] = plain / iterations * 1e3;
        state.counters["ratio"] = load / plain;
        state.counters["load_us_per_device"] = load / iterations / devices * 1e6;
    }
}

BENCHMARK(BM_WorldLoad)->ArgName("devices")->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
