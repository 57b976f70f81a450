/*
 * Builds a skeleton description of bones, slots, skins, event names and animations from JSON text
 * and answers lookups by name. createFromJson checks the nesting, parses the text and hands the
 * root to SkeletonJsonReader, which turns names into indices as it goes. Bad input does not give
 * null: the object comes back empty or partly filled, and the message is logged and stored in
 * error if the caller passed one. Single bad entries are mostly skipped or replaced by defaults,
 * so the rest of the skeleton stays usable. Curve::apply is separate and turns linear progress
 * into eased progress.
 */
#include "engine/SkeletonData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include <nlohmann/json.hpp>

#include "JsonDepth.h"
#include "engine/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------- curves

float Curve::apply(float p) const {
    // The ends are exact for each curve type, so Stepped holds 0 and jumps to 1 only when p
    // reaches 1.
    if (p <= 0.f) return 0.f;
    if (p >= 1.f) return 1.f;
    switch (type) {
        case Linear: return p;
        case Stepped: return 0.f;
        case Bezier: break;
    }
    // Cubic from (0,0) to (1,1) with control points (cx1,cy1), (cx2,cy2):
    // find the parameter whose x is p, then return its y.
    auto bx = [&](float s) {
        // The start point (0,0) adds nothing to the sum and the end point (1,1) adds s cubed. With
        // cx1 = 0.25, cx2 = 0.75 and s = 0.5 the terms are 0.09375 + 0.28125 + 0.125 = 0.5.
        float u = 1.f - s;
        return 3.f * u * u * s * cx1 + 3.f * u * s * s * cx2 + s * s * s;
    };
    auto by = [&](float s) {
        float u = 1.f - s;
        return 3.f * u * u * s * cy1 + 3.f * u * s * s * cy2 + s * s * s;
    };
    // Control x values outside [0, 1] would make x(s) non-monotonic; the
    // bisection below still lands on a parameter with x(s) close to p.
    float lo = 0.f, hi = 1.f, s = p;
    for (int i = 0; i < 8; ++i) {  // Newton, guarded by the bracket
        float x = bx(s) - p;
        if (std::fabs(x) < 1e-6f) return by(s);
        // Keeps bx(lo) <= p <= bx(hi). This holds at the start because x is 0 at s = 0 and 1 at s
        // = 1.
        if (x > 0.f) hi = s; else lo = s;
        float u = 1.f - s;
        float dx = 3.f * u * u * cx1 + 6.f * u * s * (cx2 - cx1) + 3.f * s * s * (1.f - cx2);
        // A flat slope gives no Newton step. The -1 lies below any lo, so the next line falls back
        // to the midpoint.
        float next = dx != 0.f ? s - x / dx : -1.f;
        s = (next > lo && next < hi) ? next : 0.5f * (lo + hi);
    }
    // Newton can close in from one side and leave the bracket wide, so halving finishes the job
    // when the eight steps did not reach the tolerance.
    for (int i = 0; i < 30 && hi - lo > 1e-7f; ++i) {
        s = 0.5f * (lo + hi);
        if (bx(s) > p) hi = s; else lo = s;
    }
    return by(0.5f * (lo + hi));
}

// A slot outside the table gives null, so the -1 of a failed findSlotIndex can be passed straight
// in. The pointer refers into the skin's own list and is valid only while that list is unchanged.
const RegionAttachment* Skin::find(int slot, const std::string& name) const {
    if (slot < 0 || slot >= int(attachments.size())) return nullptr;
    for (const auto& a : attachments[size_t(slot)])
        if (a.name == name) return &a;
    return nullptr;
}

// ---------------------------------------------------------------- reader

class SkeletonJsonReader {
public:
    SkeletonJsonReader(SkeletonData& data, float scale) : _d(data), _scale(scale) {}

    // The order is fixed by the lookups: slots need the bone indices, skins need the slot count
    // and slot names, and animations need both bones and slots. Read earlier, a section would find
    // its names unknown and drop the entries.
    void read(const Json& root) {
        readBones(root);
        readSlots(root);
        readSkins(root);
        readEvents(root);
        readAnimations(root);
    }

private:
    SkeletonData& _d;
    // Multiplies lengths, positions and sizes. Angles, scale factors, shear and times are stored
    // as read.
    float _scale;

    const char* src() const { return _d._sourceName.c_str(); }

    // A number past the float range would be undefined as a float: clamp it.
    static float asFloat(const Json& v) {
        return float(std::clamp(v.get<double>(), -double(FLT_MAX), double(FLT_MAX)));
    }
    // A missing key and a value of the wrong type both give the fallback, so a stray string in a
    // number's place does not stop the load. The other small readers below follow the same rule.
    static float number(const Json& j, const char* key, float fallback) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return fallback;
        return asFloat(*it);
    }
    // Out-of-range and non-finite values clamp instead of being undefined.
    static int wholeNumber(const Json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return 0;
        const double v = it->get<double>();
        // NaN has to be caught here, since clamp would pass it through to the cast. The cast
        // itself drops the fraction, so 2.9 becomes 2.
        if (std::isnan(v)) return 0;
        return int(std::clamp(v, -2147483648.0, 2147483647.0));
    }
    static std::string text(const Json& j, const char* key, const std::string& fallback = {}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return fallback;
        return it->get<std::string>();
    }
    static bool boolean(const Json& j, const char* key, bool fallback) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_boolean()) return fallback;
        return it->get<bool>();
    }

    // Reads six or eight hex digits, red first and alpha last: "ff8000" gives red 1, green 128 /
    // 255 or about 0.5, blue 0 and alpha 1. A missing or non-string value gives the default colour
    // without a message, while a wrong length is logged.
    Color4F color(const Json& j, const char* key) const {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return Color4F();
        std::string hex = it->get<std::string>();
        auto channel = [&](size_t i, float fallback) {
            // Alpha is channel 3 and needs eight digits, so a six-digit colour gets the fallback
            // of 1.
            if (hex.size() < i * 2 + 2) return fallback;
            char* end = nullptr;
            std::string part = hex.substr(i * 2, 2);
            long v = std::strtol(part.c_str(), &end, 16);
            // strtol stops at the first character that is no hex digit. Unless it used both, this
            // channel alone takes its fallback and the others keep their values.
            if (end != part.c_str() + 2) return fallback;
            return float(v) / 255.f;
        };
        if (hex.size() != 6 && hex.size() != 8) {
            log("Skeleton %s: bad colour \"%s\", white used", src(), hex.c_str());
            return Color4F();
        }
        return Color4F(channel(0, 1.f), channel(1, 1.f), channel(2, 1.f), channel(3, 1.f));
    }

    // Accepts the string "stepped", an array of four numbers, or a single number with its
    // companions beside it. Anything else, such as another string or a shorter array, leaves the
    // curve as constructed.
    static Curve curve(const Json& key) {
        Curve c;
        auto it = key.find("curve");
        if (it == key.end()) return c;
        if (it->is_string()) {
            if (it->get<std::string>() == "stepped") c.type = Curve::Stepped;
        } else if (it->is_array()) {
            if (it->size() >= 4 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number() &&
                (*it)[3].is_number()) {
                c.type = Curve::Bezier;
                c.cx1 = asFloat((*it)[0]);
                c.cy1 = asFloat((*it)[1]);
                c.cx2 = asFloat((*it)[2]);
                c.cy2 = asFloat((*it)[3]);
            }
        } else if (it->is_number()) {
            // In this form curve itself holds cx1, and c2, c3 and c4 are separate keys of the same
            // object. Absent ones default to 0, 1 and 1.
            c.type = Curve::Bezier;
            c.cx1 = asFloat(*it);
            c.cy1 = number(key, "c2", 0.f);
            c.cx2 = number(key, "c3", 1.f);
            c.cy2 = number(key, "c4", 1.f);
        }
        return c;
    }

    void readBones(const Json& root) {
        auto it = root.find("bones");
        if (it == root.end() || !it->is_array()) return;
        for (const Json& b : *it) {
            if (!b.is_object()) continue;
            BoneData bone;
            bone.name = text(b, "name");
            if (bone.name.empty()) {
                log("Skeleton %s: bone without a name skipped", src());
                continue;
            }
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                // Only bones already read can be found, so a parent has to come before its
                // children in the file. A valid parent index is therefore smaller than the bone's
                // own, and one forward pass over the list meets parents first.
                bone.parent = _d.findBoneIndex(parent);
                if (bone.parent < 0)
                    log("Skeleton %s: bone %s has unknown parent %s, made a root", src(), bone.name.c_str(),
                        parent.c_str());
            }
            // Taken after the nameless ones are skipped, so the index equals the bone's position
            // in _bones.
            bone.index = int(_d._bones.size());
            bone.length = number(b, "length", 0.f) * _scale;
            bone.x = number(b, "x", 0.f) * _scale;
            bone.y = number(b, "y", 0.f) * _scale;
            bone.rotation = number(b, "rotation", 0.f);
            bone.scaleX = number(b, "scaleX", 1.f);
            bone.scaleY = number(b, "scaleY", 1.f);
            bone.shearX = number(b, "shearX", 0.f);
            bone.shearY = number(b, "shearY", 0.f);
            std::string mode = text(b, "transform", "normal");
            if (mode == "onlyTranslation") bone.transform = BoneTransformMode::OnlyTranslation;
            else if (mode == "noRotationOrReflection") bone.transform = BoneTransformMode::NoRotationOrReflection;
            else if (mode == "noScale") bone.transform = BoneTransformMode::NoScale;
            else if (mode == "noScaleOrReflection") bone.transform = BoneTransformMode::NoScaleOrReflection;
            // Older exports state inheritance as two flags instead.
            bool inheritRotation = boolean(b, "inheritRotation", true);
            bool inheritScale = boolean(b, "inheritScale", true);
            // A false flag overrides the mode read above. With both flags absent they default to
            // true and the mode stands.
            if (!inheritRotation && !inheritScale) bone.transform = BoneTransformMode::OnlyTranslation;
            else if (!inheritRotation) bone.transform = BoneTransformMode::NoRotationOrReflection;
            else if (!inheritScale) bone.transform = BoneTransformMode::NoScale;
            // emplace keeps the first index if a name repeats. The later bone still goes into the
            // list, but a lookup by name reaches the first.
            _d._boneIndex.emplace(bone.name, bone.index);
            _d._bones.push_back(bone);
        }
    }

    void readSlots(const Json& root) {
        auto it = root.find("slots");
        if (it == root.end() || !it->is_array()) return;
        for (const Json& s : *it) {
            if (!s.is_object()) continue;
            SlotData slot;
            slot.name = text(s, "name");
            std::string bone = text(s, "bone");
            slot.bone = _d.findBoneIndex(bone);
            // A slot without a known bone would have nothing to follow, so it is dropped before it
            // takes an index. Skins and animations that name it are then reported as naming an
            // unknown slot.
            if (slot.name.empty() || slot.bone < 0) {
                log("Skeleton %s: slot %s skipped, unknown bone \"%s\"", src(), slot.name.c_str(), bone.c_str());
                continue;
            }
            slot.index = int(_d._slots.size());
            slot.color = color(s, "color");
            slot.attachment = text(s, "attachment");
            std::string blend = text(s, "blend", "normal");
            if (blend == "additive") slot.blend = SlotBlendMode::Additive;
            else if (blend == "multiply") slot.blend = SlotBlendMode::Multiply;
            else if (blend == "screen") slot.blend = SlotBlendMode::Screen;
            _d._slotIndex.emplace(slot.name, slot.index);
            _d._slots.push_back(slot);
        }
    }

    // Fills one skin from an object of slots, each holding attachments by key. The skin's table
    // must already have one list per slot. Unknown slots are logged, and entries that are no
    // objects are passed over in silence.
    void readSkinAttachments(Skin& skin, const Json& slots) {
        if (!slots.is_object()) return;
        for (auto slotIt = slots.begin(); slotIt != slots.end(); ++slotIt) {
            int slot = _d.findSlotIndex(slotIt.key());
            if (slot < 0) {
                log("Skeleton %s: skin %s names unknown slot %s, skipped", src(), skin.name.c_str(),
                    slotIt.key().c_str());
                continue;
            }
            if (!slotIt->is_object()) continue;
            for (auto attIt = slotIt->begin(); attIt != slotIt->end(); ++attIt) {
                const Json& a = *attIt;
                if (!a.is_object()) continue;
                std::string type = text(a, "type", "region");
                if (type != "region") continue;  // meshes, bounding boxes, paths...: not drawn here
                RegionAttachment att;
                // The key is the name Skin::find compares. The name entry defaults to the key, and
                // the path defaults to that name: key "head" with name "head-blue" and no path
                // gives the path "head-blue".
                att.name = attIt.key();
                std::string name = text(a, "name", att.name);
                att.path = text(a, "path", name);
                att.x = number(a, "x", 0.f) * _scale;
                att.y = number(a, "y", 0.f) * _scale;
                att.rotation = number(a, "rotation", 0.f);
                att.scaleX = number(a, "scaleX", 1.f);
                att.scaleY = number(a, "scaleY", 1.f);
                att.color = color(a, "color");
                if (TextureAtlas* atlas = _d._atlas.get()) {
                    // Tried from the most specific name to the least: path, then name, then key.
                    // The first region found wins.
                    att.region = atlas->findRegion(att.path);
                    if (!att.region) att.region = atlas->findRegion(name);
                    if (!att.region) att.region = atlas->findRegion(att.name);
                }
                // Without a stated size the picture keeps its untrimmed size.
                float w = att.region ? float(att.region->originalWidth) : 0.f;
                float h = att.region ? float(att.region->originalHeight) : 0.f;
                // Stated and fallback sizes are both scaled: an original width of 64 at a scale of
                // 0.5 gives 32. With neither a stated size nor a region the width is 0.
                att.width = number(a, "width", w) * _scale;
                att.height = number(a, "height", h) * _scale;
                // The attachment is stored all the same, so find can return one whose region is
                // null, and code that draws has to check for that.
                if (!att.region)
                    log("Skeleton %s: region %s not found in the atlas, attachment %s draws nothing", src(),
                        att.path.c_str(), att.name.c_str());
                skin.attachments[size_t(slot)].push_back(att);
            }
        }
    }

    void readSkins(const Json& root) {
        auto it = root.find("skins");
        if (it == root.end()) return;
        auto addSkin = [&](const std::string& name, const Json& slots) {
            Skin skin;
            skin.name = name;
            // Gives each slot its list, even an empty one, because readSkinAttachments indexes the
            // table by slot without checking its size.
            skin.attachments.resize(_d._slots.size());
            readSkinAttachments(skin, slots);
            _d._skins.push_back(std::move(skin));
        };
        if (it->is_object()) {  // older exports: { skin: { slot: { key: {...} } } }
            for (auto s = it->begin(); s != it->end(); ++s) addSkin(s.key(), *s);
        } else if (it->is_array()) {  // newer: [ { "name", "attachments" } ]
            for (const Json& s : *it) {
                if (!s.is_object()) continue;
                auto att = s.find("attachments");
                // A skin without attachments is still added, so findSkin can return it; an unnamed
                // one is called "default".
                addSkin(text(s, "name", "default"), att != s.end() ? *att : Json::object());
            }
        }
    }

    void readEvents(const Json& root) {
        auto it = root.find("events");
        if (it == root.end() || !it->is_object()) return;
        // Only the names are kept here. The values of an event come from the keys inside each
        // animation.
        for (auto e = it->begin(); e != it->end(); ++e) _d._eventNames.push_back(e.key());
    }

    // The last key time anywhere in the animation, including timelines
    // this runtime does not play (shear, draw order, deform...).
    static float lastKeyTime(const Json& j) {
        // Starts at 0, so an animation without keys lasts 0 and negative times are ignored. A time
        // counts only on an object that sits directly in an array, which is how keys are stored.
        // The recursion goes one call deeper per nesting level, within the depth checked before
        // parsing.
        float t = 0.f;
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) t = std::max(t, lastKeyTime(*it));
        } else if (j.is_array()) {
            for (const Json& k : j) {
                if (k.is_object()) t = std::max(t, number(k, "time", 0.f));
                t = std::max(t, lastKeyTime(k));
            }
        }
        return t;
    }

    // Sorts indices and leaves the JSON as it is. Keys at 0.5, 0 and 0.5 give the order 1, 0, 2:
    // the sort is stable, so keys with equal times stay in file order. A missing time counts as 0.
    static std::vector<size_t> timeOrder(const Json& keys) {
        std::vector<size_t> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return number(keys[a], "time", 0.f) < number(keys[b], "time", 0.f); });
        return order;
    }

    // Fills times, values and curves in step. A Rotate key adds one value and the other types add
    // two, so the values of key i start at i or at 2 * i. Any change has to keep these lists
    // aligned.
    void readBoneTimeline(SkeletonAnimation& anim, int bone, BoneTimelineType type, const Json& keys) {
        if (!keys.is_array() || keys.empty()) return;
        BoneTimeline tl;
        tl.bone = bone;
        tl.type = type;
        for (size_t i : timeOrder(keys)) {
            const Json& k = keys[i];
            if (!k.is_object()) continue;
            tl.times.push_back(number(k, "time", 0.f));
            if (type == BoneTimelineType::Rotate) {
                // The angle entry wins, and value is read only if angle is missing or not a
                // number.
                tl.values.push_back(number(k, "angle", number(k, "value", 0.f)));
            } else if (type == BoneTimelineType::Translate) {
                tl.values.push_back(number(k, "x", 0.f) * _scale);
                tl.values.push_back(number(k, "y", 0.f) * _scale);
            } else {
                // Scale factors are ratios, so they default to 1 and are not multiplied by _scale
                // as the translation is.
                tl.values.push_back(number(k, "x", 1.f));
                tl.values.push_back(number(k, "y", 1.f));
            }
            tl.curves.push_back(curve(k));
        }
        // A list made only of non-objects leaves no keys and is dropped, so each stored timeline
        // has at least one key.
        if (!tl.times.empty()) anim.boneTimelines.push_back(std::move(tl));
    }

    // Reads bone timelines, slot timelines and events into one animation. An unknown bone or slot
    // costs only its own timelines, and the animation is added even if nothing in it could be
    // used.
    void readAnimation(const std::string& name, const Json& a) {
        SkeletonAnimation anim;
        anim.name = name;
        anim.duration = lastKeyTime(a);
        if (auto bones = a.find("bones"); bones != a.end() && bones->is_object()) {
            for (auto b = bones->begin(); b != bones->end(); ++b) {
                int bone = _d.findBoneIndex(b.key());
                if (bone < 0) {
                    log("Skeleton %s: animation %s names unknown bone %s, skipped", src(), name.c_str(),
                        b.key().c_str());
                    continue;
                }
                if (!b->is_object()) continue;
                for (auto t = b->begin(); t != b->end(); ++t) {
                    if (t.key() == "rotate") readBoneTimeline(anim, bone, BoneTimelineType::Rotate, *t);
                    else if (t.key() == "translate") readBoneTimeline(anim, bone, BoneTimelineType::Translate, *t);
                    else if (t.key() == "scale") readBoneTimeline(anim, bone, BoneTimelineType::Scale, *t);
                    // shear and anything else: not played
                }
            }
        }
        if (auto slots = a.find("slots"); slots != a.end() && slots->is_object()) {
            for (auto s = slots->begin(); s != slots->end(); ++s) {
                int slot = _d.findSlotIndex(s.key());
                if (slot < 0) {
                    log("Skeleton %s: animation %s names unknown slot %s, skipped", src(), name.c_str(),
                        s.key().c_str());
                    continue;
                }
                if (!s->is_object()) continue;
                for (auto t = s->begin(); t != s->end(); ++t) {
                    if (!t->is_array() || t->empty()) continue;
                    if (t.key() == "color") {
                        SlotColorTimeline tl;
                        tl.slot = slot;
                        for (size_t i : timeOrder(*t)) {
                            const Json& k = (*t)[i];
                            if (!k.is_object()) continue;
                            tl.times.push_back(number(k, "time", 0.f));
                            // A key without a readable colour still takes its place with the
                            // default colour, which keeps times, colours and curves the same
                            // length.
                            tl.colors.push_back(color(k, "color"));
                            tl.curves.push_back(curve(k));
                        }
                        if (!tl.times.empty()) anim.colorTimelines.push_back(std::move(tl));
                    } else if (t.key() == "attachment") {
                        SlotAttachmentTimeline tl;
                        tl.slot = slot;
                        for (size_t i : timeOrder(*t)) {
                            const Json& k = (*t)[i];
                            if (!k.is_object()) continue;
                            tl.times.push_back(number(k, "time", 0.f));
                            // A null or absent name is stored as an empty string and not skipped,
                            // so the change at that time is kept.
                            tl.names.push_back(text(k, "name"));
                        }
                        if (!tl.times.empty()) anim.attachmentTimelines.push_back(std::move(tl));
                    }
                }
            }
        }
        if (auto events = a.find("events"); events != a.end() && events->is_array()) {
            for (const Json& e : *events) {
                if (!e.is_object()) continue;
                EventKey key;
                // Events are appended in file order; timeOrder is not applied to them as it is to
                // the timelines.
                key.time = number(e, "time", 0.f);
                key.name = text(e, "name");
                key.intValue = wholeNumber(e, "int");
                key.floatValue = number(e, "float", 0.f);
                key.stringValue = text(e, "string");
                anim.events.push_back(key);
            }
        }
        _d._animations.push_back(std::move(anim));
    }

    void readAnimations(const Json& root) {
        auto it = root.find("animations");
        if (it == root.end() || !it->is_object()) return;
        for (auto a = it->begin(); a != it->end(); ++a) {
            if (!a->is_object()) {
                log("Skeleton %s: animation %s is not an object, skipped", src(), a.key().c_str());
                continue;
            }
            readAnimation(a.key(), *a);
        }
    }
};

// ---------------------------------------------------------------- data

SkeletonData* SkeletonData::createEmpty(const std::string& sourceName) {
    // The object belongs to the autorelease pool on return, so a caller that wants it beyond the
    // next drain has to retain it.
    auto* d = new SkeletonData();
    d->_sourceName = sourceName;
    d->autorelease();
    return d;
}

SkeletonData* SkeletonData::createFromJson(const std::string& jsonText, TextureAtlas* atlas, float scale,
                                           const std::string& sourceName, std::string* error) {
    SkeletonData* d = createEmpty(sourceName);
    // Set before reading, because readSkinAttachments looks up its regions there. A null atlas is
    // allowed and leaves the attachments without regions.
    d->_atlas = atlas;
    Json root;
    // Done on the raw text before the parse, since code that recurses per level, such as
    // lastKeyTime, could exhaust the stack on deeply nested input.
    if (jsonNestsDeeperThan(jsonText)) {
        std::string message = "Error reading skeleton data file. It nests deeper than " +
                              std::to_string(kMaxJsonDepth) + " levels.";
        log("Skeleton %s: %s", sourceName.c_str(), message.c_str());
        if (error) *error = message;
        return d;
    }
    try {
        root = Json::parse(jsonText);
    } catch (const std::exception& e) {
        std::string message = std::string("Error reading skeleton data file. ") + e.what();
        log("Skeleton %s: %s", sourceName.c_str(), message.c_str());
        if (error) *error = message;
        return d;
    }
    if (!root.is_object()) {
        std::string message = "Error reading skeleton data file. The top level is not an object.";
        log("Skeleton %s: %s", sourceName.c_str(), message.c_str());
        if (error) *error = message;
        return d;
    }
    try {
        // Sections read before an exception stay in the object, so a fault among the animations
        // still leaves bones, slots and skins in place.
        SkeletonJsonReader(*d, scale).read(root);
    } catch (const std::exception& e) {  // a value of an unexpected type deep inside
        std::string message = std::string("Error reading skeleton data file. ") + e.what();
        log("Skeleton %s: %s", sourceName.c_str(), message.c_str());
        if (error) *error = message;
    }
    return d;
}

// Gives -1 for an unknown name, which readBones stores as the parent of a root bone.
int SkeletonData::findBoneIndex(const std::string& name) const {
    auto it = _boneIndex.find(name);
    return it == _boneIndex.end() ? -1 : it->second;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    auto it = _slotIndex.find(name);
    return it == _slotIndex.end() ? -1 : it->second;
}

// Returns the first skin of that name. The pointer refers into _skins and must not outlive this
// object.
const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : _skins)
        if (s.name == name) return &s;
    return nullptr;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : _animations)
        if (a.name == name) return &a;
    return nullptr;
}

// An unknown name gives 0, just as an animation without keys does; findAnimation tells the two
// apart.
float SkeletonData::getAnimationDuration(const std::string& name) const {
    const SkeletonAnimation* a = findAnimation(name);
    return a ? a->duration : 0.f;
}

// The names come in file order, because ordered_json keeps keys as written.
std::vector<std::string> SkeletonData::getAnimationNames() const {
    std::vector<std::string> names;
    names.reserve(_animations.size());
    for (const auto& a : _animations) names.push_back(a.name);
    return names;
}

}  // namespace engine
