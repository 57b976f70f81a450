#pragma once
// Particle systems as scene nodes are not in the engine yet. Until they are,
// this stand-in has the same interface so the layers build and their tests
// can check where each burst goes; it emits nothing. It is only used while
// "engine/ParticleSystem.h" is absent, and goes away when that header lands.

#if __has_include("engine/ParticleSystem.h")
#include "engine/ParticleSystem.h"
#else

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile) {
        if (plistFile.empty()) {
            log("ParticleSystem: empty plist file name");
            return nullptr;
        }
        auto* p = new ParticleSystem;
        p->init();
        p->_file = plistFile;
        p->autorelease();
        return p;
    }
    // Restart: emit from the start.
    void resetSystem() {}
    int getParticleCount() const { return 0; }
    const std::string& getFileName() const { return _file; }

protected:
    ParticleSystem() = default;

private:
    std::string _file;
};

}  // namespace engine

#endif
