/*
 * Holds two comparisons for the skill system. The first loads 2,000 Base64 rows into
 * ConfigCacheManager and sets that against a bare walk over the same decoded bytes into plain
 * structs. The second runs engine frames with 200 casters playing a skill, against a loop of
 * virtual calls over as many plain tracks. Rows and casters are built once in function statics and
 * reused whenever the benchmark library calls a side again.
 */
#include <string>
#include <string_view>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/base/Base64.h"
#include "engine/base/ByteReader.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/runtime/AssetCacheManager.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/SkillSystemGlobal.h"
#include "tests/skill/support/SkillFixture.h"

namespace {

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;

constexpr int kRows = 2000;
constexpr int kCasters = 200;
constexpr int kTracks = 10;
constexpr double kStep = 1.0 / 30;

/// 2,000 skills of about 4 KiB of Base64 each, in several groups of event tracks.
const std::vector<std::string>& Rows() {
    // Built on the first call and shared by both parsing sides. They call this before their loops,
    // so the building is not timed.
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> made;
        for (int row = 0; row < kRows; ++row) {
            std::vector<test::TrackSpec> tracks;
            for (int track = 0; track < 8; ++track) {
                // Even tracks carry two parameters and odd ones none. Track 2, for example, gets
                // the numbers 2 and 22 and the event name 1202.
                tracks.push_back({track,
                                  track + 20,
                                  {1, 4, 9},
                                  track % 2 ? "AttackEventPointPlugin" : "FrequencyEventPlugin",
                                  track % 2 ? std::vector<std::pair<std::string, Value>>{}
                                            : std::vector<std::pair<std::string, Value>>{
                                                  {"m_eventNameID", 1200 + track}, {"m_count", 3}}});
            }
            // The first argument runs from 10000 to 11999, so no two rows are made from the same
            // arguments.
            made.push_back(Base64::Encode(test::MakeSkillBytes(10000 + row, 1, 60, tracks)));
        }
        return made;
    }();
    return rows;
}

// Each iteration adds every row to the shared cache. Emptying it again happens with the clock
// paused, so the next iteration adds all the rows anew and the removal is not counted.
void Parse(benchmark::State& state) {
    const std::vector<std::string>& rows = Rows();
    ConfigCacheManager& cache = ConfigCacheManager::instance();
    for (auto _ : state) {
        for (const std::string& row : rows) {
            cache.AddBase64(row);
        }
        benchmark::DoNotOptimize(cache.Count());
        state.PauseTiming();
        cache.RemoveAll();
        state.ResumeTiming();
    }
    // Averages the length of the Base64 text, not of the decoded bytes.
    size_t bytes = 0;
    for (const std::string& row : rows) {
        bytes += row.size();
    }
    state.counters["row_bytes"] = static_cast<double>(bytes) / kRows;
}

/// One entry or record of a stream, as plain data.
struct PlainEntry {
    std::string_view name;
    uint8_t tag;
    // Where the value's tag byte lies, counted from the start of the node's own bytes and not of
    // the whole stream, since Walk gives each child only its slice.
    size_t offset;
};

struct PlainNode {
    std::vector<PlainEntry> entries;
    std::vector<PlainNode> children;
};

// Returns the size of the value at `at` with its tag byte included. Tag 1 has a 16-bit length
// after the tag, so 10 bytes of content make 3 + 10 = 13. The result is at least 1 for every tag,
// unknown ones too, which keeps Walk moving forward.
size_t ValueSize(std::string_view bytes, size_t at) {
    ByteReader reader(bytes);
    reader.Seek(at);
    const auto tag = reader.Read<uint8_t>();
    switch (tag) {
        case 1:
            return 3 + reader.Read<uint16_t>();
        case 2:
        case 3:
        case 6:
            return 5;
        case 4:
        case 5:
        case 10:
            return 9;
        case 7:
        case 8:
            return 1;
        case 9:
        case 12:
            return 17;
        case 11:
            return 13;
        case 13:
        case 14:
        case 15:
        case 18:
            // One byte lies between the tag and the 16-bit length, hence a header of 4: a length
            // of 6 gives 10.
            reader.Skip(1);
            return 4 + reader.Read<uint16_t>();
        case 17: {
            const auto kind = reader.Read<uint8_t>();
            const auto count = reader.Read<uint16_t>();
            // Only kind 2 has elements after its header, 4 bytes each: a count of 3 gives 16.
            return kind == 2 ? 4 + 4u * count : 4;
        }
        default:
            return 1;
    }
}

// Reads the entries of a node first and then its child records, calling itself on the body of each
// child. The first byte that fits neither loop ends the walk, and what follows it is left unread.
PlainNode Walk(std::string_view bytes) {
    PlainNode node;
    size_t at = 0;
    while (at < bytes.size() && (bytes[at] == 99 || bytes[at] == 0)) {
        if (bytes[at] == 0) {
            ++at;
            continue;
        }
        ByteReader reader(bytes);
        // An entry is the byte 99, one byte that is passed over, a 16-bit name length, the name
        // and the value. With a name of 4 bytes at offset 0, the value starts at 8.
        reader.Seek(at + 2);
        const auto length = reader.Read<uint16_t>();
        const std::string_view name = reader.ReadBytes(length);
        const size_t value = reader.Position();
        node.entries.push_back({name, static_cast<uint8_t>(bytes[value]), value});
        at = value + ValueSize(bytes, value);
    }
    while (at < bytes.size() && static_cast<uint8_t>(bytes[at]) >= 101 && static_cast<uint8_t>(bytes[at]) <= 105) {
        ByteReader reader(bytes);
        reader.Seek(at + 1);
        const auto length = reader.Read<uint16_t>();
        node.children.push_back(Walk(reader.ReadBytes(length)));
        // The reader now stands behind the child's body. A child at 20 with a length of 50 covers
        // 23 to 72, and the next record starts at 73.
        at = reader.Position();
    }
    return node;
}

void ParsePlainly(benchmark::State& state) {
    const std::vector<std::string>& rows = Rows();
    std::vector<PlainNode> skills;
    for (auto _ : state) {
        skills.reserve(rows.size());
        for (const std::string& row : rows) {
            skills.push_back(Walk(Base64::Decode(row)));
        }
        benchmark::DoNotOptimize(skills.data());
        state.PauseTiming();
        // Freeing the trees is kept off the clock, as RemoveAll is in Parse. The vector keeps its
        // capacity, so later calls of reserve allocate nothing.
        skills.clear();
        state.ResumeTiming();
    }
}

/// 200 casters, each playing a skill of ten tracks of event plug-ins that never ends.
struct Casters {
    Casters() {
        test::RegisterSkillTestTypes();
        std::vector<test::TrackSpec> tracks;
        for (int track = 0; track < kTracks; ++track) {
            tracks.push_back({0, 1000000, {5, 9, 20}, track % 2 ? "AttackEventPointPlugin" : "AttackAttributePlugin"});
        }
        ConfigCacheManager::instance().AddByte(test::MakeSkillBytes(77, 1, 100, tracks, true));
        for (int caster = 0; caster < kCasters; ++caster) {
            const Handle<GameObject> object = GameObject::Create("Caster");
            const Handle<SkillSystem> host = object->AddComponent<SkillSystem>();
            // The callback holds `this`, so the object must stay where it is for as long as the
            // hosts can raise events. StepFrame keeps it in a static.
            host->OnEvents = [this](int, const Value&, int) { ++events; };
            host->Play(77, 1);
        }
        // Runs one second of frames, 30 steps of 1/30, before anything is timed.
        for (int frame = 0; frame < 30; ++frame) {
            FrameLoop::RunFrame(kStep);
        }
    }

    int events = 0;
};

void StepFrame(benchmark::State& state) {
    static Casters casters;
    for (auto _ : state) {
        FrameLoop::RunFrame(kStep);
    }
    state.counters["events_per_frame"] =
        static_cast<double>(casters.events) / static_cast<double>(state.iterations() + 30);
}

struct PlainTrack {
    virtual ~PlainTrack() = default;
    virtual void Control(const TimeDataStr& data, int frame) = 0;
    int startFrame = 0;
    int endFrame = 1000000;
    std::vector<int> events = {5, 9, 20};
};

// Does the least a track needs: one virtual call and the frame test from Common, with the same
// event frames 5, 9 and 20 as the casters' skill.
struct PlainEventPoint : PlainTrack {
    int raised = 0;
    void Control(const TimeDataStr& data, int frame) override {
        if (Common::GetPluginEventFrameWorld(frame, data) >= 1) {
            ++raised;
        }
    }
};

void StepPlainly(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainTrack>> tracks;
    for (int i = 0; i < kCasters * kTracks; ++i) {
        tracks.push_back(std::make_unique<PlainEventPoint>());
    }
    // Counting goes on from the 30 frames that Casters runs in advance, so the first timed frame
    // is 31, past the last event at 20.
    int frame = 30;
    for (auto _ : state) {
        ++frame;
        for (const std::unique_ptr<PlainTrack>& track : tracks) {
            // Made anew for each track in each frame, so building it is part of the baseline's
            // time.
            const TimeDataStr view{false, track->startFrame, track->endFrame, "t", true, track->events};
            track->Control(view, frame);
        }
        // Makes the compiler treat the counters in memory as read, so it cannot drop the loop's
        // writes.
        benchmark::ClobberMemory();
    }
}

const bench::Comparison kParse("skill/parse", 3, Parse, ParsePlainly);
const bench::Comparison kFrame("skill/frame", 2, StepFrame, StepPlainly);

}  // namespace
