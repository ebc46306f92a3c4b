/*
 * Turns skeleton JSON into an immutable-by-pointer SkeletonData, or into one error line that names
 * the source and the JSON pointer of the bad value. Control runs from load, which reads the file,
 * to parse, which checks syntax and duplicate keys, to fromJson, which hands the document to a
 * SkeletonReader. The reader fills bones, slots, attachments, setup attachments and animations in
 * that order, because later sections refer to earlier ones by name and are stored as indices.
 * Helpers report bad data by throwing DataError, and fromJson turns that into a failed result, so
 * a half-filled skeleton is never returned.
 */
#include "engine/skeleton/SkeletonData.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace eng {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Carries a validation failure from deep inside the reader up to fromJson. It does not derive from
// std::exception, so it needs a catch clause of its own. An empty pointer means the document root.
struct DataError {
    std::string pointer;
    std::string message;
};

// Names quoted in messages come from the input, so they pass through Log::escape before being
// shown.
std::string inQuotes(std::string_view s) {
    return "\"" + Log::escape(s) + "\"";
}

// One JSON-pointer token: '~' and '/' are escaped as the pointer syntax asks.
std::string pointerToken(std::string_view key) {
    // Working character by character keeps the '~' of an inserted escape from being escaped again:
    // the key "a/b~" becomes "a~1b~0".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return Log::escape(out);
}

// Extends a pointer by an object key. The parent pointer is taken as already escaped, so only the
// new token goes through pointerToken.
std::string child(const std::string& pointer, std::string_view key) {
    return pointer + "/" + pointerToken(key);
}
std::string child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Gives the "found ..." half of type errors. The integer, unsigned and floating-point types all
// fall to the default, since the reader's messages don't tell them apart.
const char* kindOf(const json& v) {
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    case json::value_t::discarded:
        return "nothing";
    default:
        return "a number";
    }
}

// Being noreturn, this lets callers go on after a failed check as if the condition held, with no
// error value to pass back.
[[noreturn]] void fail(std::string pointer, std::string message) {
    throw DataError{std::move(pointer), std::move(message)};
}

void expectObject(const json& v, const std::string& ptr) {
    if (!v.is_object()) fail(ptr, std::string("expected an object, found ") + kindOf(v));
}
void expectArray(const json& v, const std::string& ptr) {
    if (!v.is_array()) fail(ptr, std::string("expected an array, found ") + kindOf(v));
}

// Rejects keys outside the allowed list, so a misspelt optional key is an error rather than a
// silent fallback to its default. Callers run expectObject first, because items() on an array
// would yield indices as keys.
void checkKeys(const json& obj, const std::string& ptr, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        for (auto a : allowed)
            known = known || key == a;
        if (!known) fail(child(ptr, key), "unknown key");
    }
}

float toFloat(const json& v, const std::string& ptr) {
    if (!v.is_number()) fail(ptr, std::string("expected a number, found ") + kindOf(v));
    const double d = v.get<double>();
    // The range is tested while the value is still a double, since converting one beyond the float
    // range is undefined behaviour. For example 1e39 is refused, while a tiny 1e-60 passes and
    // becomes 0.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        fail(ptr, "number out of range");
    return static_cast<float>(d);
}

// The fallback applies only when the key is absent. An explicit null still reaches toFloat and
// fails with "expected a number, found null".
float optionalFloat(const json& obj, const std::string& ptr, const char* key, float fallback) {
    const auto it = obj.find(key);
    return it == obj.end() ? fallback : toFloat(*it, child(ptr, key));
}

// Reads a name held as a JSON value. Names that are object keys (slots, attachments, animations)
// don't pass through here, so their readers check for emptiness or look the name up themselves.
std::string toName(const json& v, const std::string& ptr) {
    if (!v.is_string()) fail(ptr, std::string("expected a string, found ") + kindOf(v));
    std::string s = v.get<std::string>();
    if (s.empty()) fail(ptr, "a name must not be empty");
    return s;
}

// The error points at the absent member itself, such as "/slots/0/bone", not at the object that
// lacks it. The returned reference lives only as long as the document.
const json& required(const json& obj, const std::string& ptr, const char* key) {
    const auto it = obj.find(key);
    if (it == obj.end()) fail(child(ptr, key), "missing");
    return *it;
}

// The sprite facts from an SVG's header, for loads that bring no loader of their own.
std::shared_ptr<const Sprite> readSpriteFile(const fs::path& assetsRoot, const std::string& name,
                                             std::string& error) {
    const fs::path file = assetsRoot / name;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    std::string head(64 * 1024, '\0'); // the root tag is all we need
    // A file shorter than the buffer sets the stream's fail state, which is expected here.
    // gcount() tells how much arrived, and the resize drops the unused zero bytes before the
    // header is parsed.
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    auto sprite = std::make_shared<Sprite>();
    if (!readSvgHeader(head, *sprite, error)) return nullptr;
    sprite->path = file.string();
    sprite->name = name;
    return sprite;
}

} // namespace

// One-shot builder for a SkeletonData. Its read methods share data_ and look names up in what has
// been stored so far, so the order of calls in read() is part of the validation.
class SkeletonReader {
  public:
    SkeletonReader(std::string_view source, const fs::path& assetsRoot, const SpriteLoader& sprites)
        : source_(source), root_(assetsRoot), loader_(sprites) {}

    std::shared_ptr<SkeletonData> read(const json& doc) {
        auto data = std::shared_ptr<SkeletonData>(new SkeletonData());
        data->source_ = source_;
        // data_ is a plain pointer to the object owned by the local shared_ptr. If a read step
        // throws, unwinding frees the partial skeleton, and data_ must not be used after that.
        data_ = data.get();
        const std::string ptr;
        expectObject(doc, ptr);
        checkKeys(doc, ptr, {"version", "bones", "slots", "attachments", "animations"});
        readVersion(required(doc, ptr, "version"));
        readBones(required(doc, ptr, "bones"), "/bones");
        // The raw slots array is kept at hand because it is visited twice: once to create the
        // slots, and again after the attachments exist to resolve each slot's setup attachment.
        const json& slots = required(doc, ptr, "slots");
        readSlots(slots, "/slots");
        if (auto it = doc.find("attachments"); it != doc.end()) readAttachments(*it, "/attachments");
        resolveSetupAttachments(slots, "/slots");
        if (auto it = doc.find("animations"); it != doc.end()) readAnimations(*it, "/animations");
        return data;
    }

  private:
    void readVersion(const json& v) {
        // The library stores 1.0 as a floating-point number, so only a version written as an
        // integer gets past this check.
        if (!v.is_number_integer()) fail("/version", std::string("expected an integer, found ") + kindOf(v));
        if (v.get<long long>() != SkeletonData::formatVersion)
            fail("/version", "unsupported version " + v.dump() + " (this build reads " +
                                 std::to_string(SkeletonData::formatVersion) + ")");
    }

    // Stores bones in document order and requires a parent to be stored before its child. A bone's
    // parent index is therefore lower than its own, so one forward pass over the bones can build
    // on finished parents, and cycles cannot occur.
    void readBones(const json& bones, const std::string& ptr) {
        expectArray(bones, ptr);
        if (bones.empty()) fail(ptr, "a skeleton needs at least one bone");
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const json& b = bones[i];
            const std::string at = child(ptr, i);
            expectObject(b, at);
            checkKeys(b, at, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
            BoneData bone;
            bone.name = toName(required(b, at, "name"), child(at, "name"));
            // The current bone has not been pushed yet, so a hit here can only be an earlier bone
            // with the same name.
            if (data_->findBone(bone.name) >= 0)
                fail(child(at, "name"), "duplicate bone name " + inQuotes(bone.name));
            // A missing parent and a null parent both leave bone.parent at its default, which
            // marks a root. More than one root is accepted.
            if (auto it = b.find("parent"); it != b.end() && !it->is_null()) {
                const std::string parent = toName(*it, child(at, "parent"));
                bone.parent = data_->findBone(parent);
                if (bone.parent < 0) {
                    // This scan only picks the better message. With bones "hand" (parent "arm")
                    // then "arm", it finds "arm" further on and reports the order. A bone naming
                    // itself as parent is reported as unknown, because the scan starts at i + 1.
                    // The is_object() test comes first since value() throws on other types.
                    bool later = false;
                    for (std::size_t j = i + 1; j < bones.size(); ++j)
                        later = later || (bones[j].is_object() && bones[j].value("name", json()) == parent);
                    fail(child(at, "parent"),
                         later ? "parent bone " + inQuotes(parent) + " must be listed before its children"
                               : "unknown bone " + inQuotes(parent));
                }
            }
            bone.x = optionalFloat(b, at, "x", 0.0f);
            bone.y = optionalFloat(b, at, "y", 0.0f);
            bone.rotation = optionalFloat(b, at, "rotation", 0.0f);
            bone.scaleX = optionalFloat(b, at, "scaleX", 1.0f);
            bone.scaleY = optionalFloat(b, at, "scaleY", 1.0f);
            data_->bones_.push_back(std::move(bone));
        }
    }

    // Pushes one slot per array entry, so slots_[i] matches slots[i]; resolveSetupAttachments
    // relies on that.
    void readSlots(const json& slots, const std::string& ptr) {
        expectArray(slots, ptr);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const json& s = slots[i];
            const std::string at = child(ptr, i);
            expectObject(s, at);
            checkKeys(s, at, {"name", "bone", "attachment"});
            SlotData slot;
            slot.name = toName(required(s, at, "name"), child(at, "name"));
            if (data_->findSlot(slot.name) >= 0)
                fail(child(at, "name"), "duplicate slot name " + inQuotes(slot.name));
            const std::string bone = toName(required(s, at, "bone"), child(at, "bone"));
            slot.bone = data_->findBone(bone);
            if (slot.bone < 0) fail(child(at, "bone"), "unknown bone " + inQuotes(bone));
            // Only the type is checked here, because the slot's attachments have not been read
            // yet. The check is what lets resolveSetupAttachments call get<std::string>() without
            // testing again.
            if (auto it = s.find("attachment"); it != s.end() && !it->is_null() && !it->is_string())
                fail(child(at, "attachment"), std::string("expected a string or null, found ") + kindOf(*it));
            data_->slots_.push_back(std::move(slot));
        }
    }

    // Fills the attachment lists of existing slots. The library's default object type iterates in
    // key order, so an attachment's index follows its sorted name and not its place in the text.
    // Setup attachments and animation keys store these indices, so the lists must not change once
    // those have been resolved.
    void readAttachments(const json& all, const std::string& ptr) {
        expectObject(all, ptr);
        for (const auto& [slotName, entries] : all.items()) {
            const std::string at = child(ptr, slotName);
            const int slot = data_->findSlot(slotName);
            if (slot < 0) fail(at, "unknown slot " + inQuotes(slotName));
            expectObject(entries, at);
            for (const auto& [name, a] : entries.items()) {
                const std::string aat = child(at, name);
                if (name.empty()) fail(aat, "a name must not be empty");
                expectObject(a, aat);
                checkKeys(a, aat, {"sprite", "x", "y", "rotation", "scaleX", "scaleY"});
                AttachmentData att;
                att.name = name;
                att.sprite = sprite(required(a, aat, "sprite"), child(aat, "sprite"));
                att.x = optionalFloat(a, aat, "x", 0.0f);
                att.y = optionalFloat(a, aat, "y", 0.0f);
                att.rotation = optionalFloat(a, aat, "rotation", 0.0f);
                att.scaleX = optionalFloat(a, aat, "scaleX", 1.0f);
                att.scaleY = optionalFloat(a, aat, "scaleY", 1.0f);
                data_->slots_[static_cast<std::size_t>(slot)].attachments.push_back(std::move(att));
            }
        }
    }

    std::shared_ptr<const Sprite> sprite(const json& v, const std::string& ptr) {
        if (!v.is_string()) fail(ptr, std::string("expected a string, found ") + kindOf(v));
        const std::string name = v.get<std::string>();
        // The name is checked before either loader sees it, so both the supplied loader and
        // readSpriteFile get only names that Assets::isSafeName accepts.
        if (!Assets::isSafeName(name))
            fail(ptr, "sprite " + inQuotes(name) + " is not a path inside the assets folder");
        // Attachments naming the same sprite share one object, and the loader runs once per name
        // within a load. Failures need no cache entry because the first one ends the load.
        if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
        std::string why;
        // An empty loader selects readSpriteFile, which looks for the name under the assets root.
        std::shared_ptr<const Sprite> s = loader_ ? loader_(name, why) : readSpriteFile(root_, name, why);
        if (!s) fail(ptr, "sprite " + inQuotes(name) + ": " + (why.empty() ? "not found" : why));
        sprites_.emplace(name, s);
        return s;
    }

    // Second pass over the slots, turning setup attachment names into indices within each slot's
    // own list. It also runs when the document has no "attachments", in which case a slot that
    // names one fails here.
    void resolveSetupAttachments(const json& slots, const std::string& ptr) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto it = slots[i].find("attachment");
            // The slot keeps its default setupAttachment when the member is absent or null.
            if (it == slots[i].end() || it->is_null()) continue;
            SlotData& slot = data_->slots_[i];
            const std::string name = it->get<std::string>();
            slot.setupAttachment = data_->findAttachment(static_cast<int>(i), name);
            if (slot.setupAttachment < 0)
                fail(child(child(ptr, i), "attachment"),
                     "slot " + inQuotes(slot.name) + " has no attachment " + inQuotes(name));
        }
    }

    // Reads animations after bones, slots and attachments, since timelines refer to all three.
    // Animations are stored in key order, so their indices follow sorted names.
    void readAnimations(const json& all, const std::string& ptr) {
        expectObject(all, ptr);
        for (const auto& [name, a] : all.items()) {
            const std::string at = child(ptr, name);
            if (name.empty()) fail(at, "a name must not be empty");
            expectObject(a, at);
            checkKeys(a, at, {"duration", "bones", "slots"});
            AnimationData anim;
            anim.name = name;
            float duration = -1.0f; // unknown until the keys are read
            if (auto it = a.find("duration"); it != a.end()) {
                duration = toFloat(*it, child(at, "duration"));
                if (duration < 0.0f) fail(child(at, "duration"), "must not be negative");
            }
            // Gathers the latest key time over all the timelines of this animation, bones and
            // slots alike, through the reference handed down to keyTime.
            float lastKey = 0.0f;
            if (auto it = a.find("bones"); it != a.end())
                readBoneTimelines(*it, child(at, "bones"), duration, lastKey, anim);
            if (auto it = a.find("slots"); it != a.end())
                readSlotTimelines(*it, child(at, "slots"), duration, lastKey, anim);
            // A given duration wins, including 0. Without one the animation ends at its last key:
            // rotate keys at 0 and 0.5 plus an attachment key at 1.25 give 1.25, and an animation
            // with no keys gets 0.
            anim.duration = duration >= 0.0f ? duration : lastKey;
            data_->animations_.push_back(std::move(anim));
        }
    }

    // Reads a key's time; times never go back and never pass a given duration.
    static float keyTime(const json& key, const std::string& ptr, float previous, float duration,
                         float& lastKey) {
        // Reads key[0] without a size check, so the key's array shape must be verified first, by
        // keyShape or by the size test in readSlotTimelines.
        const float t = toFloat(key[0], child(ptr, std::size_t{0}));
        if (t < 0.0f) fail(child(ptr, std::size_t{0}), "a key time must not be negative");
        // Equal times pass, so two keys may share a moment, for example to make a value jump. Code
        // that interpolates must allow for a zero-length gap between neighbours.
        if (t < previous) fail(child(ptr, std::size_t{0}), "key times must not go backwards");
        // A negative duration means none was given and switches this check off. A key exactly at
        // the duration is allowed.
        if (duration >= 0.0f && t > duration)
            fail(child(ptr, std::size_t{0}), "key time is past the duration");
        lastKey = std::max(lastKey, t);
        return t;
    }

    // [t, v...] with an optional trailing "stepped".
    static bool keyShape(const json& key, const std::string& ptr, std::size_t values) {
        expectArray(key, ptr);
        const std::size_t n = 1 + values;
        bool stepped = false;
        // With one value n is 2: [0.5, 30] is a plain key, [0.5, 30, "stepped"] is a stepped one,
        // and [0.5, 30, 4] falls through to the shape error because its extra element is not a
        // string.
        if (key.size() == n + 1 && key[n].is_string()) {
            if (key[n].get<std::string>() != "stepped") fail(child(ptr, n), "expected \"stepped\"");
            stepped = true;
        } else if (key.size() != n) {
            fail(ptr, "expected [time" + std::string(values == 1 ? ", value" : ", x, y") +
                          "] with an optional \"stepped\"");
        }
        return stepped;
    }

    // Builds one timeline per named bone. The three properties are optional and independent, and
    // one that is left out has an empty key list.
    void readBoneTimelines(const json& all, const std::string& ptr, float duration, float& lastKey,
                           AnimationData& anim) {
        expectObject(all, ptr);
        for (const auto& [boneName, t] : all.items()) {
            const std::string at = child(ptr, boneName);
            BoneTimeline tl;
            tl.bone = data_->findBone(boneName);
            if (tl.bone < 0) fail(at, "unknown bone " + inQuotes(boneName));
            expectObject(t, at);
            checkKeys(t, at, {"rotate", "translate", "scale"});
            if (auto it = t.find("rotate"); it != t.end()) {
                const std::string rat = child(at, "rotate");
                expectArray(*it, rat);
                float prev = 0.0f;
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const json& k = (*it)[i];
                    const std::string kat = child(rat, i);
                    FloatKey key;
                    key.stepped = keyShape(k, kat, 1);
                    // keyTime receives the old prev by value before the assignment replaces it, so
                    // the check compares with the preceding key. keyShape must come first, as it
                    // guarantees that k[0] and k[1] exist.
                    key.time = prev = keyTime(k, kat, prev, duration, lastKey);
                    key.value = toFloat(k[1], child(kat, std::size_t{1}));
                    tl.rotate.push_back(key);
                }
            }
            readVec2Keys(t, at, "translate", duration, lastKey, tl.translate);
            readVec2Keys(t, at, "scale", duration, lastKey, tl.scale);
            anim.bones.push_back(std::move(tl));
        }
    }

    // Shared by "translate" and "scale". An absent field leaves the output empty, and prev starts
    // again at 0 for each list, so key order is checked within a list and not between lists.
    static void readVec2Keys(const json& t, const std::string& at, const char* field, float duration,
                             float& lastKey, std::vector<Vec2Key>& out) {
        const auto it = t.find(field);
        if (it == t.end()) return;
        const std::string fat = child(at, field);
        expectArray(*it, fat);
        float prev = 0.0f;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& k = (*it)[i];
            const std::string kat = child(fat, i);
            Vec2Key key;
            key.stepped = keyShape(k, kat, 2);
            key.time = prev = keyTime(k, kat, prev, duration, lastKey);
            key.x = toFloat(k[1], child(kat, std::size_t{1}));
            key.y = toFloat(k[2], child(kat, std::size_t{2}));
            out.push_back(key);
        }
    }

    // Unlike a bone's properties, "attachment" is required here. Its keys have exactly two
    // elements and take no "stepped" marker, as an attachment index is not something to blend.
    void readSlotTimelines(const json& all, const std::string& ptr, float duration, float& lastKey,
                           AnimationData& anim) {
        expectObject(all, ptr);
        for (const auto& [slotName, t] : all.items()) {
            const std::string at = child(ptr, slotName);
            SlotTimeline tl;
            tl.slot = data_->findSlot(slotName);
            if (tl.slot < 0) fail(at, "unknown slot " + inQuotes(slotName));
            expectObject(t, at);
            checkKeys(t, at, {"attachment"});
            const std::string aat = child(at, "attachment");
            const json& keys = required(t, at, "attachment");
            expectArray(keys, aat);
            float prev = 0.0f;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const json& k = keys[i];
                const std::string kat = child(aat, i);
                expectArray(k, kat);
                if (k.size() != 2) fail(kat, "expected [time, \"attachment\" or null]");
                AttachmentKey key;
                key.time = prev = keyTime(k, kat, prev, duration, lastKey);
                // A null entry leaves key.attachment at its default instead of looking up a name.
                if (!k[1].is_null()) {
                    if (!k[1].is_string())
                        fail(child(kat, std::size_t{1}),
                             std::string("expected a string or null, found ") + kindOf(k[1]));
                    const std::string name = k[1].get<std::string>();
                    // The name is looked up in this slot's own list, so an attachment defined for
                    // another slot is reported as missing.
                    key.attachment = data_->findAttachment(tl.slot, name);
                    if (key.attachment < 0)
                        fail(child(kat, std::size_t{1}),
                             "slot " + inQuotes(slotName) + " has no attachment " + inQuotes(name));
                }
                tl.attachment.push_back(key);
            }
            anim.slots.push_back(std::move(tl));
        }
    }

    std::string source_;
    fs::path root_;
    // Held by reference, so the reader must not outlive the loader it was given. fromJson keeps
    // the reader on its stack, within the lifetime of the argument.
    const SpriteLoader& loader_;
    SkeletonData* data_ = nullptr;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

namespace {

// Builds the single error line, such as: skeletons/boy.json: /bones/2/parent: unknown bone "arm".
// An empty pointer is left out, so errors about the whole file don't show a stray colon.
std::string message(std::string_view source, const std::string& pointer, const std::string& what) {
    std::string out = Log::escape(source);
    out += ": ";
    if (!pointer.empty()) out += pointer + ": ";
    return out + what;
}

// Tracks where the parser is so that a key given twice in one object (which the
// document model would silently collapse) can be reported with its JSON pointer.
class DuplicateKeyFinder {
  public:
    // Called by the JSON parser as it meets each event. frames_ mirrors the open objects and
    // arrays, innermost last. It returns true throughout, so the parser keeps all values and the
    // resulting document is unaffected.
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            // The enclosing array must count this element before the new frame is pushed;
            // afterwards back() would be the new container.
            enterValue();
            frames_.push_back(Frame{event == E::object_start, {}, {}, -1});
            break;
        case E::object_end:
        case E::array_end:
            if (!frames_.empty()) frames_.pop_back();
            break;
        case E::key: {
            Frame& f = frames_.back();
            f.key = parsed.get<std::string>();
            // The insert runs for each key, but only the first duplicate is recorded.
            if (!f.keys.insert(f.key).second && !found) {
                std::string at;
                // The last frame is skipped so the pointer names the object holding the duplicate.
                // For {"bones":[{"name":"a","name":"b"}]} the frames give "/bones" and "/0", hence
                // "/bones/0".
                for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
                    at += frames_[i].token();
                found = DataError{at, "duplicate key " + inQuotes(f.key)};
            }
            break;
        }
        case E::value:
            enterValue();
            break;
        }
        return true;
    }
    std::optional<DataError> found;

  private:
    // One open container. An object uses keys and its current key, while an array uses index,
    // which starts at -1 so that its first element becomes 0.
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        long index;
        std::string token() const { return "/" + (object ? pointerToken(key) : std::to_string(index)); }
    };
    // Advances the position in an enclosing array. In an object the key event has already set the
    // position, and a top-level value has no frame at all.
    void enterValue() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

} // namespace

SkeletonLoadResult SkeletonData::fromJson(const json& document, std::string_view source,
                                          const fs::path& assetsRoot, const SpriteLoader& sprites) {
    // Only these two exception types become a failed result; others, for example one thrown by the
    // sprite loader, pass through to the caller. Library errors carry no pointer of ours, so they
    // are reported against the source alone.
    try {
        SkeletonReader reader(source, assetsRoot, sprites);
        return {reader.read(document), {}};
    } catch (const DataError& e) {
        return {nullptr, message(source, e.pointer, e.message)};
    } catch (const json::exception& e) {
        return {nullptr, message(source, {}, e.what())};
    }
}

// Text must come through here to have duplicate keys detected. A document passed straight to
// fromJson has already lost them.
SkeletonLoadResult SkeletonData::parse(std::string_view jsonText, std::string_view source,
                                       const fs::path& assetsRoot, const SpriteLoader& sprites) {
    DuplicateKeyFinder duplicates;
    json doc;
    try {
        // std::ref is needed because the parser takes its callback as a std::function, which would
        // store a copy, and anything found would be lost with that copy.
        doc = json::parse(jsonText.begin(), jsonText.end(), std::ref(duplicates));
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
        if (const auto close = what.find("] "); what.starts_with("[json.") && close != std::string::npos)
            what.erase(0, close + 2);
        return {nullptr, message(source, {}, "not valid JSON: " + what)};
    }
    // Checked before the reader runs, since the document holds just one of the duplicate values
    // and validating it could report something misleading.
    if (duplicates.found)
        return {nullptr, message(source, duplicates.found->pointer, duplicates.found->message)};
    return fromJson(doc, source, assetsRoot, sprites);
}

SkeletonLoadResult SkeletonData::load(const fs::path& file, const fs::path& assetsRoot,
                                      const SpriteLoader& sprites) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, message(file.string(), {}, "cannot be read")};
    std::ostringstream text;
    // An empty file yields an empty string here, which parse then reports as not valid JSON.
    text << in.rdbuf();
    return parse(text.str(), file.string(), assetsRoot, sprites);
}

// Linear search, also used while bones_ is still being filled, when it sees only the bones read so
// far. The name lookups below follow the same pattern and give -1 for no match.
int SkeletonData::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findAnimation(std::string_view name) const {
    for (std::size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Finds an index within one slot's list, meaningful only together with that slot. The range check
// lets a caller pass on a -1 from findSlot and get -1 back.
int SkeletonData::findAttachment(int slot, std::string_view name) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return -1;
    const auto& list = slots_[static_cast<std::size_t>(slot)].attachments;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace eng
