#include "ui/anim/UIEffectHelper.h"

#include <fnmatch.h>
#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <sstream>

#include "assets/ResourcesManager.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/content/TextAsset.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"

using namespace engine;
using BraskEngine::AssetLoaderPtr;
using BraskEngine::RefSet;
using BraskEngine::ResourcesManager;

namespace {

using Params = UIEffectEditorParams;

constexpr std::string_view kEventInfo = "eventInfo";

// Reading.

pugi::xml_node Required(const pugi::xml_node& parent, const char* name) {
    const pugi::xml_node child = parent.child(name);
    if (!child) {
        throw Error("The element \"{}\" lacks its child \"{}\".", parent.name(), name);
    }
    return child;
}

std::string_view RequiredText(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found) {
        throw Error("The element \"{}\" lacks its attribute \"{}\".", node.name(), attribute);
    }
    return found.value();
}

float RequiredFloat(const pugi::xml_node& node, const char* attribute) {
    const std::string_view text = RequiredText(node, attribute);
    const std::optional<float> value = Text::TryParse<float>(text);
    if (!value) {
        throw Error("The attribute \"{}\" of \"{}\" is no number: \"{}\".", attribute, node.name(), text);
    }
    return *value;
}

Vector3 RequiredVector3(const pugi::xml_node& node) {
    return {RequiredFloat(node, "x"), RequiredFloat(node, "y"), RequiredFloat(node, "z")};
}

/// Each child must be an element.
template <class Visit>
void ForEachElement(const pugi::xml_node& parent, Visit visit) {
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() != pugi::node_element) {
            throw Error("Below \"{}\" there is something that is no element.", parent.name());
        }
        visit(child);
    }
}

pugi::xml_document Parse(std::string_view xml) {
    pugi::xml_document document;
    // Comments and processing instructions are kept, so that one among the tracks, frames or events is refused.
    const pugi::xml_parse_result result =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    if (!result) {
        throw Error("The XML does not parse at byte {}: {}.", result.offset, result.description());
    }
    return document;
}

void ReadFrame(const pugi::xml_node& node, Params::TrackData& track) {
    const float time = RequiredFloat(Required(node, "time"), "value");
    track.AddFrame(time);
    Params::KeyFrameData& frame = *track.GetFrameData(time);
    if (const pugi::xml_node active = node.child("isActive")) {
        const std::string_view text = RequiredText(active, "value");
        const std::optional<bool> value = Text::TryParse<bool>(text);
        if (!value) {
            throw Error("\"isActive\" is neither true nor false: \"{}\".", text);
        }
        frame.IsActive = *value;
    }
    frame.LocalPosition = RequiredVector3(Required(node, "localPosition"));
    frame.LocalEulerAngles = RequiredVector3(Required(node, "localEulerAngle"));
    frame.LocalScale = RequiredVector3(Required(node, "localScale"));
    const pugi::xml_node color = Required(node, "graphicColor");
    frame.GraphicColor = {RequiredFloat(color, "r"), RequiredFloat(color, "g"), RequiredFloat(color, "b"),
                          RequiredFloat(color, "a")};
    if (const pugi::xml_node alpha = node.child("canvasGroupAlpha")) {
        frame.CanvasGroupAlpha = RequiredFloat(alpha, "value");
    }
    if (const pugi::xml_node size = node.child("sizeDelta")) {
        frame.SizeDelta = {RequiredFloat(size, "x"), RequiredFloat(size, "y")};
    }
}

std::string_view RemoveCloneSuffix(std::string_view path) {
    return path.ends_with(Params::TrackData::kCloneSuffix)
               ? path.substr(0, path.size() - Params::TrackData::kCloneSuffix.size())
               : path;
}

// Writing.

void SetNumber(pugi::xml_node node, const char* attribute, float value) {
    node.append_attribute(attribute).set_value(ToText(value).c_str());
}

void SetVector3(pugi::xml_node node, const Vector3& value) {
    SetNumber(node, "x", value.x);
    SetNumber(node, "y", value.y);
    SetNumber(node, "z", value.z);
}

void WriteFrame(pugi::xml_node node, const Params::KeyFrameData& frame) {
    SetNumber(node.append_child("time"), "value", frame.FrameTime());
    node.append_child("isActive").append_attribute("value").set_value(frame.IsActive ? "True" : "False");
    SetVector3(node.append_child("localPosition"), frame.LocalPosition);
    SetVector3(node.append_child("localEulerAngle"), frame.LocalEulerAngles);
    SetVector3(node.append_child("localScale"), frame.LocalScale);
    // The tool has always written the channels in this order.
    pugi::xml_node color = node.append_child("graphicColor");
    SetNumber(color, "g", frame.GraphicColor.g);
    SetNumber(color, "b", frame.GraphicColor.b);
    SetNumber(color, "r", frame.GraphicColor.r);
    SetNumber(color, "a", frame.GraphicColor.a);
    SetNumber(node.append_child("canvasGroupAlpha"), "value", frame.CanvasGroupAlpha);
    pugi::xml_node size = node.append_child("sizeDelta");
    SetNumber(size, "x", frame.SizeDelta.x);
    SetNumber(size, "y", frame.SizeDelta.y);
}

// Event records.

std::string Record(std::string_view prefix, const pugi::xml_node& item) {
    return Concat(prefix, "<id>", item.attribute("id").value(), "</id><name>", item.attribute("menuName").value(),
                  "</name><content>", item.attribute("content").value(), "</content>");
}

/// The items of the first child whose "dlgName" is the name; none when there is no such child.
pugi::xml_node DialogOf(const pugi::xml_node& group, std::string_view dialog) {
    for (const pugi::xml_node& child : group.children()) {
        if (child.type() == pugi::node_element && child.attribute("dlgName").value() == dialog) {
            return child;
        }
    }
    return {};
}

/// The first "<tag>...</tag>" with something between, lazily; `inner` is that something.
bool FindTagged(std::string_view tag, std::string_view text, size_t from, size_t& begin, size_t& end,
                std::string_view& inner) {
    const std::string open = Concat("<", tag, ">");
    const std::string close = Concat("</", tag, ">");
    begin = text.find(open, from);
    if (begin == std::string_view::npos) {
        return false;
    }
    const size_t close_at = text.find(close, begin + open.size() + 1);
    if (close_at == std::string_view::npos) {
        return false;
    }
    inner = text.substr(begin + open.size(), close_at - begin - open.size());
    end = close_at + close.size();
    return true;
}

std::string WithoutTags(std::string_view tag, std::string_view text) {
    return Text::Replace(Text::Replace(text, Concat("<", tag, ">"), ""), Concat("</", tag, ">"), "");
}

/// Loads a text asset; `read` gets null when there is none. The bundle is let go once the text has been read.
void LoadText(const std::string& resourceName, Action<const std::string*> read) {
    const Handle<ResourcesManager> manager = ResourcesManager::Instance();
    if (!manager) {
        read(nullptr);
        return;
    }
    const auto refSet = RefSet::New();
    manager->StartLoadResource(resourceName, refSet,
                               [refSet, read](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
                                   const Handle<TextAsset> asset = loader ? loader->AssetAs<TextAsset>() : nullptr;
                                   const std::string text = asset ? std::string(asset->GetText()) : std::string();
                                   refSet->ReleaseRef();
                                   read(asset ? &text : nullptr);
                               });
}

/// The shortest decimal that reads back as the float, so that a script finds a time such as 0.51 under its literal.
double AsWritten(float value) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double decimal = value;
    std::from_chars(text.data(), written.ptr, decimal);
    return decimal;
}

void ClearTable(const LuaTable& table) {
    for (const auto& [key, value] : table.Pairs()) {
        table.Set(key, nullptr);
    }
}

}  // namespace

// Animations.

void UIEffectHelper::LoadOutput(const std::string& fileName, const std::shared_ptr<TrackList>& tracks,
                                const std::shared_ptr<EventMap>& events, StrParamDelegate callback,
                                VoidDelegate failed) {
    tracks->clear();
    events->clear();
    const auto read = [fileName, tracks, events, callback, failed](const std::string* text) {
        if (!text) {
            Debugger::LogError(Concat("UIEffectLoadComp:: can't load ", fileName, "; it plays without keys."));
            callback(fileName);
            return;
        }
        try {
            HandleLoadedOutput(*text, *tracks, *events);
        } catch (const std::exception& error) {
            Debugger::LogError(Concat("UIEffectLoadComp:: ", fileName, " can't be read: ", error.what()));
            failed();
            return;
        }
        Debugger::Log(Concat("UIEffectLoadComp::", fileName));
        callback(fileName);
    };
    if (IsLoadAssetBundle()) {
        LoadText(fileName, read);
        return;
    }
    const std::string path = Text::Contains(fileName, "/") ? fileName : GetOutputPath(fileName);
    if (path.empty() || !Files::Exists(path)) {
        Log::Error(Concat("can't find file: ", path));
        return;
    }
    const std::string text = Files::ReadText(path);
    read(&text);
}

void UIEffectHelper::HandleLoadedOutput(std::string_view xml, TrackList& tracks, EventMap& events) {
    const pugi::xml_document document = Parse(xml);
    const pugi::xml_node root = Required(document, "root");
    ForEachElement(Required(root, "trackList"), [&tracks](const pugi::xml_node& node) {
        const auto track = std::make_shared<Params::TrackData>();
        tracks.push_back(track);
        track->ObjectPath = RequiredText(Required(node, "gameObjectPath"), "value");
        if (IsContainsPath(tracks, track->ObjectPath)) {
            track->ObjectPath += Params::TrackData::kCloneSuffix;
        }
        ForEachElement(Required(node, "frameList"),
                       [&track](const pugi::xml_node& frame) { ReadFrame(frame, *track); });
    });
    if (const pugi::xml_node list = root.child("eventList")) {
        ForEachElement(list, [&events](const pugi::xml_node& node) {
            const float time = RequiredFloat(node, "time");
            if (!events.emplace(time, std::string(node.attribute("value").value())).second) {
                throw Error("Two events are at {} s.", time);
            }
        });
    }
}

void UIEffectHelper::SaveOutput(const std::string& fileNameOrPath, const std::optional<TrackList>& tracks,
                                const std::optional<EventMap>& events) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    pugi::xml_node trackList = root.append_child("trackList");
    int trackIndex = 0;
    for (const TrackPtr& track : tracks.value_or(TrackList())) {
        if (!track) {
            continue;
        }
        pugi::xml_node node = trackList.append_child("track");
        node.append_attribute("index").set_value(trackIndex++);
        const std::string path(RemoveCloneSuffix(track->ObjectPath));
        node.append_child("gameObjectPath").append_attribute("value").set_value(path.c_str());
        pugi::xml_node frameList = node.append_child("frameList");
        int frameIndex = 0;
        for (const auto& frame : track->GetFrameList()) {
            // The element's name is misspelt in every file that the tool has made.
            pugi::xml_node fame = frameList.append_child("fame");
            fame.append_attribute("index").set_value(frameIndex++);
            WriteFrame(fame, *frame);
        }
    }
    pugi::xml_node eventList = root.append_child("eventList");
    for (const auto& [time, value] : events.value_or(EventMap())) {
        pugi::xml_node node = eventList.append_child("event");
        SetNumber(node, "time", time);
        node.append_attribute("value").set_value(value.c_str());
    }
    std::ostringstream text;
    document.save(text);
    Files::Replace(Text::Contains(fileNameOrPath, "/") ? fileNameOrPath : GetOutputPath(fileNameOrPath), text.str());
}

std::string UIEffectHelper::GetOutputPath(const std::string& fileName) {
    std::vector<std::string> found;
    const std::string folder = UIEffectEditorParams::OutputPath();
    if (Files::Exists(folder)) {
        for (const std::string& file : Files::ListFiles(folder, Files::Depth::All)) {
            if (fnmatch(fileName.c_str(), Files::NameOf(file).c_str(), 0) == 0) {
                found.push_back(folder + file);
            }
        }
    }
    if (found.empty()) {
        Log::Error(Concat("!!!GetOutputPath, Error: can't find file: ", fileName));
        return Text::Replace(fileName, "\\", "/");
    }
    if (found.size() > 1) {
        Log::Error(Concat("!!!GetOutputPath, Error: repeat file: ", fileName));
    }
    return Text::Replace(found.front(), "\\", "/");
}

bool UIEffectHelper::IsLoadAssetBundle() {
    return Application::IsPlaying();
}

bool UIEffectHelper::IsContainsPath(const std::optional<TrackList>& tracks, std::string_view path) {
    if (!tracks) {
        return false;
    }
    int count = 0;
    for (const TrackPtr& track : *tracks) {
        count += track && track->ObjectPath == path;
    }
    return count >= 2;
}

// The event configuration.

void UIEffectHelper::LoadEventConfig(const std::shared_ptr<EventRecordMap>& map, const std::string& dlgGoName,
                                     VoidDelegate callback, VoidDelegate failed) {
    map->clear();
    const auto read = [map, dlgGoName, callback, failed](const std::string* text) {
        if (!text) {
            Debugger::LogError(Concat("The event configuration ", UIEffectEditorParams::EventConfigFileName,
                                      " can't be loaded, so ", dlgGoName, " plays nothing."));
            failed();
            return;
        }
        try {
            HandleLoadedEventConfig(*text, *map, dlgGoName, callback);
        } catch (const std::exception& error) {
            Debugger::LogError(
                Concat("The event configuration ", UIEffectEditorParams::EventConfigFileName, ": ", error.what()));
            failed();
        }
    };
    if (IsLoadAssetBundle()) {
        LoadText(UIEffectEditorParams::EventConfigFileName, read);
        return;
    }
    const std::string path = UIEffectEditorParams::EventConfigPath();
    const std::string text = Files::Exists(path) ? Files::ReadText(path) : std::string();
    read(Files::Exists(path) ? &text : nullptr);
}

void UIEffectHelper::HandleLoadedEventConfig(std::string_view xml, EventRecordMap& map, std::string_view dlgGoName,
                                             const VoidDelegate& callback) {
    const pugi::xml_document document = Parse(xml);
    for (const pugi::xml_node& group : Required(document, "root").children()) {
        if (group.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = group.attribute("eventType").value();
        const std::string prefix =
            Concat("<type>", kind, "</type><typeName>", group.attribute("menuName").value(), "</typeName>");
        const pugi::xml_node items = kind == "CALL_FUNC"     ? DialogOf(group, dlgGoName)
                                     : kind == "COMMON_FUNC" ? DialogOf(group, "*")
                                                             : group;
        for (const pugi::xml_node& item : items.children()) {
            if (item.type() != pugi::node_element) {
                continue;
            }
            const std::string id = item.attribute("id").value();
            if (!map.emplace(id, Record(prefix, item)).second) {
                throw Error("The event \"{}\" is configured twice.", id);
            }
        }
    }
    callback();
}

EventRecordMap UIEffectHelper::AnalyEventConfig(std::string_view record) {
    EventRecordMap fields;
    for (const char* tag : {"type", "typeName", "id", "name", "content"}) {
        fields.insert_or_assign(tag, GetMatchStr(tag, record));
    }
    return fields;
}

std::string UIEffectHelper::GetMatchStr(std::string_view tag, std::string_view text) {
    size_t begin = 0;
    size_t end = 0;
    std::string_view inner;
    return FindTagged(tag, text, 0, begin, end, inner) ? WithoutTags(tag, inner) : std::string();
}

std::string UIEffectHelper::CombineEventConfig(const std::vector<std::string>& items) {
    std::string combined;
    for (const std::string& item : items) {
        combined += Concat("<", kEventInfo, ">", item, "</", kEventInfo, ">");
    }
    return combined;
}

std::vector<std::string> UIEffectHelper::SplitEventConfig(std::string_view text) {
    std::vector<std::string> items;
    size_t begin = 0;
    size_t end = 0;
    std::string_view inner;
    for (size_t from = 0; FindTagged(kEventInfo, text, from, begin, end, inner); from = end) {
        items.push_back(WithoutTags(kEventInfo, inner));
    }
    return items;
}

Handle<GameObject> UIEffectHelper::CloneObj(Handle<GameObject> source) {
    if (!source) {
        return nullptr;
    }
    const Transform& original = *source->GetTransform();
    const Handle<GameObject> copy = Instantiate(source, original.Parent());
    copy->GetTransform()->SetLocalPose(original.LocalPosition(), original.LocalRotation(), original.LocalScale());
    copy->SetName(source->Name() + std::string(Params::TrackData::kCloneSuffix));
    return copy;
}

// For scripts.

void UIEffectHelper::LoadOutputInto(const std::string& fileName, const LuaTable& tracks, const LuaTable& events,
                                    StrParamDelegate callback) {
    ClearTable(tracks);
    ClearTable(events);
    const auto ownTracks = std::make_shared<TrackList>();
    const auto ownEvents = std::make_shared<EventMap>();
    LoadOutput(fileName, ownTracks, ownEvents, [ownTracks, ownEvents, tracks, events, callback](std::string name) {
        for (const TrackPtr& track : *ownTracks) {
            tracks.Append(track);
        }
        for (const auto& [time, value] : *ownEvents) {
            events.Set(AsWritten(time), value);
        }
        callback(std::move(name));
    });
}

void UIEffectHelper::LoadEventConfigInto(const LuaTable& map, const std::string& dlgGoName, VoidDelegate callback) {
    ClearTable(map);
    const auto own = std::make_shared<EventRecordMap>();
    LoadEventConfig(own, dlgGoName, [own, map, callback] {
        for (const auto& [id, record] : *own) {
            map.Set(id, record);
        }
        callback();
    });
}

void UIEffectHelper::Describe(ClassBuilder<UIEffectHelper>& type) {
    type.Constructor<>()
        .Method("LoadOutput", &LoadOutputInto, Scripted)
        .Defaults({nullptr})
        .Method("SaveOutput", &SaveOutput, Scripted)
        .Method("AnalyEventConfig", &AnalyEventConfig, Scripted)
        .Method("CombineEventConfig", &CombineEventConfig, Scripted)
        .Method("SplitEventConfig", &SplitEventConfig, Scripted)
        .Method("LoadEventConfig", &LoadEventConfigInto, Scripted)
        .Defaults({nullptr})
        .Method("CloneObj", &CloneObj, Scripted)
        .Method("IsContainsPath", &IsContainsPath, Scripted);
}
