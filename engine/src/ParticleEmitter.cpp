/*
 * Turns a particle plist into a configuration, builds an emitter with its texture from it, and
 * moves the particles step by step. Creation goes from file to text, through a small cache of
 * parsed configs, and then to the texture, which comes from the embedded image or else from a
 * named file. A failed read or parse gives null, while a missing texture is only logged. From then
 * on update does the work: it emits at a rate derived from the config, then ages and moves the
 * live particles in one pass.
 */
#include "engine/ParticleEmitter.h"

#include <zlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <set>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Bursts create the same file again and again; say each thing once.
void logOnce(const std::string& line) {
    static std::set<std::string> said;
    // insert reports false for a line already in the set. The whole text is the key, so the same
    // fault in two differently named files is logged once for each.
    if (said.insert(line).second) logLine(line);
}

// Where each plist key lands in the config.
struct KeyTarget {
    // Each table entry sets one of these three and leaves the others null; parse tests them to
    // choose the conversion. They are functions because a pointer to member could not reach a
    // nested field such as sourcePosition.x.
    float& (*number)(ParticleConfig&) = nullptr;
    std::string& (*text)(ParticleConfig&) = nullptr;
    void (*whole)(ParticleConfig&, double) = nullptr;  // keys that need converting
};

// Built on the first call and then shared. Each COLOUR line expands to four entries: startColor
// gives startColorRed, startColorGreen, startColorBlue and startColorAlpha.
const std::unordered_map<std::string, KeyTarget>& keyTable() {
    static const std::unordered_map<std::string, KeyTarget> table = [] {
        std::unordered_map<std::string, KeyTarget> t;
#define NUMBER(key, member) t[key].number = [](ParticleConfig& c) -> float& { return c.member; }
#define TEXT(key, member) t[key].text = [](ParticleConfig& c) -> std::string& { return c.member; }
#define COLOUR(prefix, member)          \
    NUMBER(prefix "Red", member.r);     \
    NUMBER(prefix "Green", member.g);   \
    NUMBER(prefix "Blue", member.b);    \
    NUMBER(prefix "Alpha", member.a)
        NUMBER("duration", duration);
        NUMBER("sourcePositionx", sourcePosition.x);
        NUMBER("sourcePositiony", sourcePosition.y);
        NUMBER("sourcePositionVariancex", sourcePositionVariance.x);
        NUMBER("sourcePositionVariancey", sourcePositionVariance.y);
        NUMBER("angle", angle);
        NUMBER("angleVariance", angleVariance);
        NUMBER("speed", speed);
        NUMBER("speedVariance", speedVariance);
        NUMBER("gravityx", gravity.x);
        NUMBER("gravityy", gravity.y);
        NUMBER("radialAcceleration", radialAcceleration);
        NUMBER("radialAccelVariance", radialAccelVariance);
        NUMBER("tangentialAcceleration", tangentialAcceleration);
        NUMBER("tangentialAccelVariance", tangentialAccelVariance);
        NUMBER("maxRadius", maxRadius);
        NUMBER("maxRadiusVariance", maxRadiusVariance);
        NUMBER("minRadius", minRadius);
        NUMBER("minRadiusVariance", minRadiusVariance);
        NUMBER("rotatePerSecond", rotatePerSecond);
        NUMBER("rotatePerSecondVariance", rotatePerSecondVariance);
        NUMBER("particleLifespan", particleLifespan);
        NUMBER("particleLifespanVariance", particleLifespanVariance);
        NUMBER("startParticleSize", startParticleSize);
        NUMBER("startParticleSizeVariance", startParticleSizeVariance);
        NUMBER("finishParticleSize", finishParticleSize);
        NUMBER("finishParticleSizeVariance", finishParticleSizeVariance);
        NUMBER("rotationStart", rotationStart);
        NUMBER("rotationStartVariance", rotationStartVariance);
        NUMBER("rotationEnd", rotationEnd);
        NUMBER("rotationEndVariance", rotationEndVariance);
        COLOUR("startColor", startColor);
        COLOUR("startColorVariance", startColorVariance);
        COLOUR("finishColor", finishColor);
        COLOUR("finishColorVariance", finishColorVariance);
        TEXT("configName", configName);
        TEXT("textureFileName", textureFileName);
        TEXT("textureImageData", textureImageData);
#undef NUMBER
#undef TEXT
#undef COLOUR
        t["maxParticles"].whole = [](ParticleConfig& c, double v) {
            // Clamp before the cast, because converting a double outside the int range is
            // undefined. Negative counts are raised to 0 at the end of parse.
            c.maxParticles = int(std::clamp(v, -2147483648.0, 2147483647.0));
        };
        t["emitterType"].whole = [](ParticleConfig& c, double v) {
            // The fraction is dropped first, so 1.0 and 1.9 both choose Radius, while 0, 2 and
            // other values choose Gravity.
            c.mode = std::trunc(v) == 1.0 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
        };
        // The clamp keeps the cast to unsigned defined: -1 becomes 0 and 70000 becomes 65535.
        t["blendFuncSource"].whole = [](ParticleConfig& c, double v) { c.blendFunc.src = uint32_t(std::clamp(v, 0.0, 65535.0)); };
        t["blendFuncDestination"].whole = [](ParticleConfig& c, double v) { c.blendFunc.dst = uint32_t(std::clamp(v, 0.0, 65535.0)); };
        t["yCoordFlipped"].whole = [](ParticleConfig& c, double v) { c.yCoordFlipped = v != 0; };
        return t;
    }();
    return table;
}

// A number from <real>, <integer>, <string>, <true/> or <false/>; an empty
// element is 0.
bool numberOf(const pugi::xml_node& value, double& out) {
    std::string tag = value.name();
    if (tag == "true") return out = 1, true;
    if (tag == "false") return out = 0, true;
    // Any other element, such as an array or a nested dict, is no number, and parse then rejects
    // the file if the key is a known numeric one.
    if (tag != "real" && tag != "integer" && tag != "string") return false;
    std::string text = value.text().get();
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return out = 0, true;
    const char* begin = text.c_str() + first;
    char* end = nullptr;
    out = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')) ++end;
    // The whole text has to be one finite number. "12 " passes, "12px" leaves end on the p and
    // fails, and "inf" or "nan", which strtod accepts, are turned away by isfinite.
    return end != begin && end && *end == '\0' && std::isfinite(out);
}

}  // namespace

// Walks the dict as alternating key and value elements and writes each known value over a default
// config. The first fault ends the walk with nullopt and a message in error; on success error is
// left as it was. A repeated key overwrites the earlier value.
std::optional<ParticleConfig> ParticleConfig::parse(const std::string& text, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        error = std::string("not a plist: ") + result.description() + " at offset " + std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        error = "not a particle plist: no <plist><dict> at the top";
        return std::nullopt;
    }

    ParticleConfig config;
    const auto& table = keyTable();
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        if (std::string(node.name()) != "key") {
            error = std::string("<") + node.name() + "> where a <key> was expected";
            return std::nullopt;
        }
        std::string key = node.text().get();
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A second key element straight after a key means the value is missing. Taking it as the
        // value would shift all later pairs by one.
        if (!value || std::string(value.name()) == "key") {
            error = "key \"" + key + "\" has no value";
            return std::nullopt;
        }
        // Moves the loop onto the value, so that its next step lands on the following key.
        node = value;
        auto it = table.find(key);
        if (it == table.end()) continue;  // exporter extras
        const KeyTarget& target = it->second;
        if (target.text) {
            target.text(config) = value.text().get();
            continue;
        }
        double number = 0;
        if (!numberOf(value, number)) {
            error = "key \"" + key + "\": <" + value.name() + ">" + value.text().get() + " is not a number";
            return std::nullopt;
        }
        // A double beyond the float range has no defined conversion, so 1e300 is stored as
        // FLT_MAX. Entries without a number target convert the value themselves through whole.
        if (target.number)
            target.number(config) = float(std::clamp(number, -double(FLT_MAX), double(FLT_MAX)));
        else
            target.whole(config, number);
    }
    if (config.maxParticles < 0) config.maxParticles = 0;
    // The constructor reserves room for the whole count, so this check bounds that allocation. A
    // count equal to the limit passes; a larger one fails the file instead of being cut.
    if (config.maxParticles > kMaxParticlesLimit) {
        error = "maxParticles " + std::to_string(config.maxParticles) + " is more than " +
                std::to_string(kMaxParticlesLimit);
        return std::nullopt;
    }
    return config;
}

// Gathers six bits per character and writes three bytes for each group of four: "TWFu" is 19, 22,
// 5, 46, which gives the bytes 77, 97, 110. Whitespace is skipped, the first = ends the input, and
// padding is not required. On failure out may hold the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=') break;
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return false;
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character carries six bits, too few for a byte, so it is an error. Two carry 12
    // bits and the low 4 are dropped; three carry 18 and the low 2 are dropped. "TQ" gives 19 * 64
    // + 16 = 1232, and 1232 >> 4 is the byte 77.
    if (count == 1) return false;
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return true;
}

// Unpacks the stream chunk by chunk and succeeds only if zlib reports its end. The limit is tested
// after each append, so out can pass it by up to one chunk before the loop stops. On failure out
// keeps what was unpacked until then.
bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::size_t limit) {
    out.clear();
    // Zeroed because zlib reads the allocator fields during init, and null there selects its own
    // allocator.
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: gzip or zlib header
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        // avail_out is the unused tail of the chunk, so the difference is what this call wrote.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        // A completely filled chunk is not treated as the end even when the input is used up: zlib
        // may still hold output, so the loop goes round once more.
        if (status == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            status = Z_DATA_ERROR;  // input ended before the stream did
            break;
        }
    }
    // The breaks above all lead here, so zlib's state is released after an error as well, and
    // status alone decides the result.
    inflateEnd(&zs);
    return status == Z_STREAM_END;
}

// A null random selects the shared particle generator; a generator passed in is kept as a pointer
// and must outlive the emitter. The rate fills the whole count within one mean lifespan: 100
// particles living 2 seconds give 50 per second.
ParticleEmitter::ParticleEmitter(ParticleConfig config, Random* random)
    : _config(std::move(config)), _random(random ? random : &Random::particles()) {
    if (_config.maxParticles > 0 && _config.particleLifespan > 0.f)
        _emissionRate = float(_config.maxParticles) / _config.particleLifespan;
    // update stops emitting at maxParticles, so with this room reserved emitting does not need to
    // reallocate.
    _particles.reserve(std::size_t(std::max(0, _config.maxParticles)));
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::createFromFile(const std::string& plistFile) {
    std::string why;
    auto text = FileUtils::getInstance().getStringFromFile(plistFile, FileKind::Particles, &why);
    if (!text) {
        // why may come back empty, and the message then falls back to "not found".
        logOnce("particle file \"" + plistFile + "\" " + (why.empty() ? "not found" : why));
        return nullptr;
    }
    // The file path doubles as the key under which an embedded image is cached.
    return createFromText(*text, plistFile);
}

namespace {

// Parses by plist text: a burst creates its system from the same file again
// and again, and parsing is a pure function of the text.
struct ParsedPlist {
    std::string text;
    // Empty when the parse failed, with the message in error. Failures are remembered too, so an
    // unusable file is not parsed again for each burst.
    std::optional<ParticleConfig> config;
    std::string error;
};
constexpr std::size_t kParsedPlists = 32;
std::vector<ParsedPlist>& parsedPlists() {
    static std::vector<ParsedPlist> parsed;
    return parsed;
}
// Counts real parses only; a text found in the cache leaves it unchanged.
std::size_t g_plistParses = 0;

// Compares the full text with each entry and parses only if none matches. The caller gets a copy
// of the config, so it may change or move from it without touching the cache.
std::optional<ParticleConfig> parseRemembered(const std::string& text, std::string& error) {
    auto& parsed = parsedPlists();
    for (const ParsedPlist& p : parsed)
        if (p.text == text) {
            error = p.error;
            return p.config;
        }
    ++g_plistParses;
    auto config = ParticleConfig::parse(text, error);
    // Eviction goes by insertion, not by last use: a hit does not move its entry, so a text in
    // constant use is also dropped after 32 newer ones.
    if (parsed.size() >= kParsedPlists) parsed.erase(parsed.begin());  // the oldest
    parsed.push_back({text, config, error});
    return config;
}

}  // namespace

std::size_t ParticleEmitter::plistParseCount() { return g_plistParses; }

// Only a failed parse gives null; any texture fault is logged and the emitter is made without one.
// The name labels the log messages and is also the texture cache key, so it should identify the
// text.
std::unique_ptr<ParticleEmitter> ParticleEmitter::createFromText(const std::string& text, const std::string& name) {
    std::string error;
    auto config = parseRemembered(text, error);
    if (!config) {
        logOnce("particle file \"" + name + "\" unusable: " + error);
        return nullptr;
    }
    if (config->maxParticles > 0 && config->particleLifespan <= 0.f)
        logOnce("particle file \"" + name + "\" has no particleLifespan; it emits nothing");

    TextureCache& cache = TextureCache::getInstance();
    Texture* texture = cache.getTextureForKey(name);  // embedded image decoded before
    if (!texture && !config->textureImageData.empty()) {
        std::vector<uint8_t> packed, bytes;
        Image image;
        // Stays empty while each decoding stage succeeds; the first failure fills it, and that
        // decides below between adding the image and logging.
        std::string reason;
        if (!decodeBase64(config->textureImageData, packed)) {
            reason = "bad base64";
        } else {
            // The bytes 1f 8b open a gzip stream, and 78 is the usual first byte of a zlib one. A
            // plain PNG starts with 89, so it goes to the decoder without unpacking.
            bool compressed = packed.size() >= 2 && ((packed[0] == 0x1f && packed[1] == 0x8b) || packed[0] == 0x78);
            if (compressed && !inflateData(packed, bytes)) reason = "bad gzip data";
            else if (!compressed) bytes = std::move(packed);
            if (reason.empty() && !decodePng(bytes, image, reason)) reason = "embedded image: " + reason;
        }
        if (reason.empty())
            texture = cache.addImage(name, image);
        else
            logOnce("particle file \"" + name + "\": embedded texture unusable (" + reason + "); using \"" +
                    config->textureFileName + "\"");
    }
    // Reached with no texture both when nothing was embedded and when the embedded image failed,
    // which makes the named file the fallback.
    if (!texture && !config->textureFileName.empty()) {
        // The name comes from the file: it may not reach outside the assets.
        if (FileUtils::isNameInsideSearchPaths(config->textureFileName))
            texture = cache.addImage(config->textureFileName);
        else
            logOnce("particle file \"" + name + "\": texture \"" + config->textureFileName +
                    "\" lies outside the asset folders; not loaded");
    }
    if (!texture) logOnce("particle file \"" + name + "\" names no texture");

    // This has to follow the texture code, because moving the config takes away the strings read
    // there.
    auto emitter = std::make_unique<ParticleEmitter>(std::move(*config));
    emitter->setTexture(texture);
    return emitter;
}

// Drops the live particles and starts afresh. _elapsed has to be reset as well, or an emitter that
// ran out its duration would stop again in the next update.
void ParticleEmitter::restart() {
    _particles.clear();
    _emitted = 0;
    _accumulator = 0.f;
    _elapsed = 0.f;
    _emitting = true;
}

// Live particles are left alone; update keeps moving them until they die.
void ParticleEmitter::stopEmitting() { _emitting = false; }

// Appends one particle, drawing each property as base plus variance times a random factor: a
// lifespan of 1 with variance 0.5 and a draw of -0.4 gives 0.8. Reordering the draws changes what
// a given seed produces. The caller has to check maxParticles first.
void ParticleEmitter::emitOne() {
    const ParticleConfig& c = _config;
    Random& r = *_random;
    Particle& p = _particles.emplace_back();

    p.timeToLive = std::max(0.f, c.particleLifespan + c.particleLifespanVariance * r.nextSigned());
    // Only the variance goes in here, so positions are relative to the emitter's own origin, which
    // is also the centre for the radial pull in update.
    p.position = Vec2(c.sourcePositionVariance.x * r.nextSigned(), c.sourcePositionVariance.y * r.nextSigned());

    auto colour = [&](const Color4F& base, const Color4F& variance) {
        return Color4F(std::clamp(base.r + variance.r * r.nextSigned(), 0.f, 1.f),
                       std::clamp(base.g + variance.g * r.nextSigned(), 0.f, 1.f),
                       std::clamp(base.b + variance.b * r.nextSigned(), 0.f, 1.f),
                       std::clamp(base.a + variance.a * r.nextSigned(), 0.f, 1.f));
    };
    Color4F start = colour(c.startColor, c.startColorVariance);
    Color4F end = colour(c.finishColor, c.finishColorVariance);
    float startSize = std::max(0.f, c.startParticleSize + c.startParticleSizeVariance * r.nextSigned());
    float endSize = std::max(0.f, c.finishParticleSize + c.finishParticleSizeVariance * r.nextSigned());
    float startSpin = c.rotationStart + c.rotationStartVariance * r.nextSigned();
    float endSpin = c.rotationEnd + c.rotationEndVariance * r.nextSigned();

    // Linear over the life; a particle with no life dies at its first step.
    float invLife = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) * invLife, (end.g - start.g) * invLife, (end.b - start.b) * invLife,
                           (end.a - start.a) * invLife);
    p.size = startSize;
    // All deltas are changes per second: from size 10 to 30 over a life of 2 seconds is 10.
    p.deltaSize = (endSize - startSize) * invLife;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * invLife;

    float angle = (c.angle + c.angleVariance * r.nextSigned()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * r.nextSigned();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelVariance * r.nextSigned();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * r.nextSigned();
    } else {
        // The radius starts at maxRadius and heads for minRadius: 100 to 20 over 2 seconds gives a
        // deltaRadius of -40.
        float startRadius = c.maxRadius + c.maxRadiusVariance * r.nextSigned();
        float endRadius = c.minRadius + c.minRadiusVariance * r.nextSigned();
        // Kept apart because update recomputes the position from this offset, the angle and the
        // radius, and does not add to the old position.
        p.spawnOffset = p.position;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * invLife;
        p.angle = angle;
        // Holds radians per second after this conversion, matching p.angle, to which update adds
        // it.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * r.nextSigned()) * kDegToRad;
        p.position = p.spawnOffset + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
}

// Emits first, then advances the emission clock, then ages and moves everything. Particles emitted
// in this call are therefore aged by the full dt straight away.
void ParticleEmitter::update(float dt) {
    const auto max = std::size_t(std::max(0, _config.maxParticles));
    if (_emitting && _emissionRate > 0.f) {
        // A particle whose longest life is within this step dies in it
        // unseen: emitting it only costs time.
        const float longestLife = _config.particleLifespan + std::fabs(_config.particleLifespanVariance);
        if (longestLife <= dt) {
            // Dropping the saved fraction keeps overlong steps from adding to a later, shorter
            // one.
            _accumulator = 0.f;
        } else {
            // The accumulator carries fractions between steps: a rate of 50 and a dt of 0.03 add
            // 1.5, so one particle is emitted and 0.5 stays. While the emitter is full nothing is
            // added, and the cap at max keeps a long step from storing up more than one full set.
            if (_particles.size() < max) _accumulator = std::min(_accumulator + _emissionRate * dt, float(max));
            while (_particles.size() < max && _accumulator >= 1.f) {
                emitOne();
                ++_emitted;
                _accumulator -= 1.f;
            }
        }
    }
    if (_emitting) {
        _elapsed += dt;
        // A negative duration runs until stopEmitting. The test follows the emission, so the step
        // that passes the duration still emits.
        if (_config.duration >= 0.f && _elapsed > _config.duration) _emitting = false;
    }

    const bool gravityMode = _config.mode == ParticleConfig::Mode::Gravity;
    const Vec2 gravity = _config.gravity;
    std::size_t i = 0;
    while (i < _particles.size()) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap and i stays put, so that the moved one is handled
            // next. Removal is cheap this way, but particles do not keep their order.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            float lengthSquared = p.position.lengthSquared();
            // A particle exactly on the origin has no outward direction, and the test avoids
            // dividing by zero there.
            if (lengthSquared > 0.f) radial = p.position * (1.f / std::sqrt(lengthSquared));
            Vec2 tangential(-radial.y, radial.x);  // counter-clockwise
            Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
            p.velocity += acceleration * dt;
            // Uses the velocity just updated, so this step's acceleration already counts in the
            // movement.
            p.position += p.velocity * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = p.spawnOffset + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        // Rounding over many steps could take a shrinking size slightly below 0.
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

}  // namespace engine
