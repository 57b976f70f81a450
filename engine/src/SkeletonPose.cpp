/*
 * Holds the changeable state of one skeleton: local bone values, world transforms, slot colours
 * and attachments, all laid over shared setup data. Applying an animation writes local values and
 * slot state only; updateWorldTransform then has to run before world positions or quads are read.
 * Bones and slots sit in arrays with the same indices as the data, and they point into those
 * arrays and into the data, so neither may be resized while the pose lives. Attachments are
 * resolved by name through the current skin, with the default skin as fallback.
 */
#include "engine/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Index of the key in effect at `time` (times[i] <= time), -1 before the first.
int keyAt(const std::vector<float>& times, float time) {
    // Times must be sorted. With keys at 0, 1 and 2, time 1 finds the entry after it, index 2, and
    // gives 1: a key takes effect exactly at its own time. An empty list gives -1.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return int(it - times.begin()) - 1;
}

// Progress between key i and key i + 1 after the curve of key i.
float progress(const std::vector<float>& times, const std::vector<Curve>& curves, int i, float time) {
    // Reads key i + 1, so i must not be negative or the last key; the callers handle both ends
    // first.
    float span = times[size_t(i) + 1] - times[size_t(i)];
    // Two keys at the same time would divide by zero; the later one simply wins.
    float p = span > 0.f ? (time - times[size_t(i)]) / span : 1.f;
    return curves[size_t(i)].apply(p);
}

}  // namespace

// ---------------------------------------------------------------- bone

void SkeletonBone::setToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
}

// The first matrix column is the bone's x axis in world space, so its angle is the rotation and
// its length the scale. Lengths are not negative, so mirroring does not show in the scale getters.
float SkeletonBone::getWorldRotationX() const { return std::atan2(_world.b, _world.a) * kRadToDeg; }
// The y axis stands 90 degrees ahead of the x axis in an unskewed bone; taking that off makes both
// getters agree there, up to a full turn.
float SkeletonBone::getWorldRotationY() const { return std::atan2(_world.d, _world.c) * kRadToDeg - 90.f; }
float SkeletonBone::getWorldScaleX() const { return std::sqrt(_world.a * _world.a + _world.b * _world.b); }
float SkeletonBone::getWorldScaleY() const { return std::sqrt(_world.c * _world.c + _world.d * _world.d); }

Color4F SkeletonSlot::getClampedColor() const {
    return Color4F(clamp01(color.r), clamp01(color.g), clamp01(color.b), clamp01(color.a));
}

// ---------------------------------------------------------------- pose

SkeletonPose::SkeletonPose(SkeletonData* data) : _data(data ? data : SkeletonData::createEmpty()) {
    const auto& bones = _data->getBones();
    // Sized once, before any address is taken: the parent and bone pointers below would dangle if
    // the array grew later.
    _bones.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        _bones[i]._data = &bones[i];
        // A negative parent index marks a root. The pointer is valid even if the parent's own
        // entry has not been filled in yet.
        _bones[i]._parent = bones[i].parent >= 0 ? &_bones[size_t(bones[i].parent)] : nullptr;
    }
    const auto& slots = _data->getSlots();
    _slots.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        _slots[i]._data = &slots[i];
        _slots[i]._bone = &_bones[size_t(slots[i].bone)];
    }
    // The skin has to be chosen first, because the setup pose looks up attachments in it.
    _skin = _data->getDefaultSkin();
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
    updateWorldTransform();
}

void SkeletonPose::setBonesToSetupPose() {
    for (auto& b : _bones) b.setToSetupPose();
}

void SkeletonPose::setSlotsToSetupPose() {
    for (auto& s : _slots) {
        s.color = s._data->color;
        // Goes through the name look-up, so the setup attachment comes from the skin in use at
        // this moment.
        setAttachment(s, s._data->attachment);
    }
}

void SkeletonPose::setSkin(const std::string& name) {
    // An unknown name falls back to the default skin. Slots keep what they have already resolved:
    // setAttachment returns early for an unchanged name, so a slot uses the new skin only at its
    // next real look-up.
    _skin = _data->findSkin(name);
    if (!_skin) _skin = _data->getDefaultSkin();
}

const RegionAttachment* SkeletonPose::findAttachment(int slot, const std::string& name) const {
    if (_skin) {
        // A skin need only hold what differs from the default one; the rest is found in the
        // fallback below.
        if (const RegionAttachment* a = _skin->find(slot, name)) return a;
    }
    const Skin* fallback = _data->getDefaultSkin();
    if (fallback && fallback != _skin) return fallback->find(slot, name);
    return nullptr;
}

void SkeletonPose::setAttachment(SkeletonSlot& slot, const std::string& name) {
    // Saves a look-up when an animation names the same attachment each frame. A name that found
    // nothing is not skipped, so it is tried again on the next call and can succeed after a skin
    // change.
    if (slot._attachmentName == name && (slot._attachment || name.empty())) return;
    slot._attachmentName = name;
    slot._attachment = name.empty() ? nullptr : findAttachment(slot._data->index, name);
}

SkeletonBone* SkeletonPose::findBone(const std::string& name) {
    const int i = _data->findBoneIndex(name);
    return i >= 0 && size_t(i) < _bones.size() ? &_bones[size_t(i)] : nullptr;
}

SkeletonSlot* SkeletonPose::findSlot(const std::string& name) {
    const int i = _data->findSlotIndex(name);
    return i >= 0 && size_t(i) < _slots.size() ? &_slots[size_t(i)] : nullptr;
}

void SkeletonPose::applyAnimation(const SkeletonAnimation& animation, float time, bool loop) {
    if (loop && animation.duration > 0.f) {
        // With a duration of 2, time 5 becomes 1 and time 2 becomes 0, so the end of a loop shows
        // its start. fmod keeps the sign, so -0.5 stays negative and needs the addition to become
        // 1.5. Zero durations are excluded because fmod by zero gives NaN.
        time = std::fmod(time, animation.duration);
        if (time < 0.f) time += animation.duration;
    }
    for (const BoneTimeline& tl : animation.boneTimelines) {
        SkeletonBone& bone = _bones[size_t(tl.bone)];
        const BoneData& setup = *bone._data;
        int i = keyAt(tl.times, time);
        int last = int(tl.times.size()) - 1;
        if (tl.type == BoneTimelineType::Rotate) {
            float angle;
            if (i < 0) {
                angle = 0.f;  // before the first key the bone sits in its setup pose
            } else if (i >= last) {
                angle = tl.values[size_t(last)];
            } else {
                float from = tl.values[size_t(i)];
                float delta = tl.values[size_t(i) + 1] - from;
                // Brings the difference into the range from -180 up to but not including 180. From
                // 170 to -170 it is -340; the floor is -1, so 360 is added and the bone turns 20
                // degrees forward instead of 340 back.
                delta -= 360.f * std::floor((delta + 180.f) / 360.f);  // the short way round
                angle = from + delta * progress(tl.times, tl.curves, i, time);
            }
            // Keys are offsets from the setup pose and replace the old rotation, so applying the
            // same time twice gives the same result instead of adding up.
            bone.rotation = setup.rotation + angle;
            continue;
        }
        bool translate = tl.type == BoneTimelineType::Translate;
        float vx, vy;
        if (i < 0) {
            // The neutral value depends on the type: 0 for an added offset, 1 for a scale factor.
            // Both leave the setup value as it is.
            vx = translate ? 0.f : 1.f;
            vy = vx;
        } else if (i >= last) {
            vx = tl.values[size_t(last) * 2];
            vy = tl.values[size_t(last) * 2 + 1];
        } else {
            float p = progress(tl.times, tl.curves, i, time);
            // Values lie in x, y pairs, two per key: key 3 starts at index 6 and the next key's
            // pair follows at 8.
            size_t k = size_t(i) * 2;
            vx = tl.values[k] + (tl.values[k + 2] - tl.values[k]) * p;
            vy = tl.values[k + 1] + (tl.values[k + 3] - tl.values[k + 1]) * p;
        }
        if (translate) {
            bone.x = setup.x + vx;
            bone.y = setup.y + vy;
        } else {
            // Scale keys multiply the setup scale, so a bone set up at 2 with a key of 1.5 ends at
            // 3.
            bone.scaleX = setup.scaleX * vx;
            bone.scaleY = setup.scaleY * vy;
        }
    }
    // Slot keys write only once their first key is reached: colours the
    // game set stay until an animation keys that slot.
    for (const SlotColorTimeline& tl : animation.colorTimelines) {
        int i = keyAt(tl.times, time);
        if (i < 0) continue;
        SkeletonSlot& slot = _slots[size_t(tl.slot)];
        int last = int(tl.times.size()) - 1;
        if (i >= last) {
            slot.color = tl.colors[size_t(last)];
            continue;
        }
        float p = progress(tl.times, tl.curves, i, time);
        const Color4F& a = tl.colors[size_t(i)];
        const Color4F& b = tl.colors[size_t(i) + 1];
        slot.color = Color4F(a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p,
                             a.a + (b.a - a.a) * p);
    }
    for (const SlotAttachmentTimeline& tl : animation.attachmentTimelines) {
        int i = keyAt(tl.times, time);
        if (i < 0) continue;
        // Names cannot be blended, so a key's attachment holds until the next key's time, and the
        // last one holds from then on.
        setAttachment(_slots[size_t(tl.slot)], tl.names[size_t(i)]);
    }
}

void SkeletonPose::updateWorldTransform() {
    // Parents must come before their children in the array: a child reads its parent's world
    // transform as it stands, which would otherwise be left from the previous pass.
    for (auto& bone : _bones) {
        float r = bone.rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        // Rotation and scale in column form: the first pair is the scaled x axis, the second the
        // scaled y axis, the last the position in the parent's space.
        AffineTransform local{cs * bone.scaleX, sn * bone.scaleX, -sn * bone.scaleY, cs * bone.scaleY, bone.x, bone.y};
        const SkeletonBone* parent = bone._parent;
        if (!parent) {
            bone._world = local;
            continue;
        }
        const AffineTransform& p = parent->_world;
        switch (bone._data->transform) {
            case BoneTransformMode::Normal:
                bone._world = p * local;
                break;
            case BoneTransformMode::OnlyTranslation: {
                // The position still follows the full parent transform, while rotation and scale
                // are the bone's own.
                Vec2 origin = p.apply(Vec2(bone.x, bone.y));
                bone._world = local;
                bone._world.tx = origin.x;
                bone._world.ty = origin.y;
                break;
            }
            case BoneTransformMode::NoRotationOrReflection: {
                // Parent's scale, not its turn.
                float psx = std::sqrt(p.a * p.a + p.b * p.b), psy = std::sqrt(p.c * p.c + p.d * p.d);
                // Lengths are taken from the parent's axes, so its rotation and any mirroring drop
                // out of the child's shape.
                AffineTransform scaleOnly{psx, 0.f, 0.f, psy, p.tx, p.ty};
                bone._world = scaleOnly * local;
                // The product above placed the bone without the parent's rotation; its origin is
                // put back where the full parent transform carries it.
                bone._world.tx = p.apply(Vec2(bone.x, bone.y)).x;
                bone._world.ty = p.apply(Vec2(bone.x, bone.y)).y;
                break;
            }
            case BoneTransformMode::NoScale:
            case BoneTransformMode::NoScaleOrReflection: {
                // Parent's turn, not its scale.
                float pr = std::atan2(p.b, p.a);
                float pc = std::cos(pr), ps = std::sin(pr);
                AffineTransform turnOnly{pc, ps, -ps, pc, p.tx, p.ty};
                bone._world = turnOnly * local;
                Vec2 origin = p.apply(Vec2(bone.x, bone.y));
                bone._world.tx = origin.x;
                bone._world.ty = origin.y;
                break;
            }
        }
    }
}

bool SkeletonPose::computeRegionQuad(const SkeletonSlot& slot, RegionQuad& out) const {
    const RegionAttachment* att = slot._attachment;
    // Without a picture there is nothing to draw; the output is left untouched and the caller must
    // not use it.
    if (!att || !att->region) return false;
    const AtlasRegion& r = *att->region;
    // An atlas may store a picture with its empty borders cut off. The attachment's size refers to
    // the uncut picture, so scaling uses the original size, or the packed size where no original
    // is given.
    float ow = r.originalWidth > 0 ? float(r.originalWidth) : float(r.width);
    float oh = r.originalHeight > 0 ? float(r.originalHeight) : float(r.height);
    float sx = ow > 0.f ? att->width / ow : 0.f;
    float sy = oh > 0.f ? att->height / oh : 0.f;
    // The packed part of the picture inside the attachment's rectangle.
    float left = -att->width * 0.5f + float(r.offsetX) * sx;
    float bottom = -att->height * 0.5f + float(r.offsetY) * sy;
    // For example, an attachment 50 wide with an original width of 100 gives a scale of 0.5. A
    // packed width of 80 at offset 10 then runs from -25 + 5 = -20 to -20 + 40 = 20.
    float right = left + float(r.width) * sx;
    float top = bottom + float(r.height) * sy;
    Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    float ar = att->rotation * kDegToRad;
    float cs = std::cos(ar), sn = std::sin(ar);
    // Must be up to date: updateWorldTransform has to have run since the bones last changed.
    const AffineTransform& world = slot._bone->_world;
    for (int i = 0; i < 4; ++i) {
        // Scale, then rotation, then offset, all in the bone's space. Another order would skew the
        // picture or swing its offset round the bone.
        float px = corners[i].x * att->scaleX, py = corners[i].y * att->scaleY;
        Vec2 local(px * cs - py * sn + att->x, px * sn + py * cs + att->y);
        out.vertices[i] = world.apply(local);
    }
    float x0 = float(r.x), y0 = float(r.y);
    if (!r.rotated) {
        float x1 = x0 + float(r.width), y1 = y0 + float(r.height);
        // Page rows count downwards, so the bottom corners take the larger y.
        out.texCoords[0] = {x0, y1};
        out.texCoords[1] = {x1, y1};
        out.texCoords[2] = {x1, y0};
        out.texCoords[3] = {x0, y0};
    } else {
        // Turned a quarter counter-clockwise: the picture's bottom edge runs
        // up the right side of its page area.
        float x1 = x0 + float(r.height), y1 = y0 + float(r.width);
        out.texCoords[0] = {x1, y1};
        out.texCoords[1] = {x1, y0};
        out.texCoords[2] = {x0, y0};
        out.texCoords[3] = {x0, y1};
    }
    const TextureAtlas* atlas = _data->getAtlas();
    if (atlas && r.page >= 0 && r.page < int(atlas->getPages().size())) {
        const AtlasPage& page = atlas->getPages()[size_t(r.page)];
        // Pages without a size keep coordinates in pixels, and the drawing code has to scale them
        // by the texture's size.
        if (page.width > 0 && page.height > 0) {
            for (auto& t : out.texCoords) t = Vec2(t.x / float(page.width), t.y / float(page.height));
        }
    }
    Color4F c = slot.getClampedColor();
    const Color4F& ac = att->color;
    // Both colours are clamped before multiplying, so an overbright slot cannot make up for a dark
    // attachment and the product stays within 0 to 1.
    out.color = Color4F(c.r * clamp01(ac.r), c.g * clamp01(ac.g), c.b * clamp01(ac.b), c.a * clamp01(ac.a));
    // The quad borrows the region and its page name, so it must not be kept longer than the atlas
    // data behind them.
    out.region = &r;
    out.pageName = &r.pageName;
    out.blend = slot._data->blend;
    return true;
}

}  // namespace engine
